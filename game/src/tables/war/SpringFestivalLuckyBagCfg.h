#pragma once

#include "game/tables/war/SpringFestivalLuckyBag.h"
#include "war/WarCfgClass.h"

class CSpringFestivalLuckyBagCfg final : public WarCfgBase<CSpringFestivalLuckyBagCfg, 55>
{
public:
    // A bad chance or date logs the bag's id and ends the load; the bags stored before stay.
    void create() override;

    const LuckyBagRecord* getLuckyBagCfg(int32_t id) const;
    // A quantity drawn by the bag's chances with one rand(); 0 for an absent bag or a draw above their sum.
    int32_t drawCount(int32_t id) const;

private:
    std::map<int32_t, LuckyBagRecord> bags_;
};

WAR_CFG_CLASS(55, CSpringFestivalLuckyBagCfg)
