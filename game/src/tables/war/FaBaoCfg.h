#pragma once

#include "game/tables/war/IFaBaoCfg.h"
#include "war/WarCfgClass.h"

#include <map>

class CFaBaoCfg final : public WarCfgBase<CFaBaoCfg, 6>, public IFaBaoCfg
{
public:
    void create() override;
    bool getFaBao(uint8_t id, FaBaoItem* out) const override;
    // The experience of a level 1 to 10; 0 otherwise.
    int32_t getFaBaoExp(uint8_t level) const;
    std::map<uint8_t, FaBaoItem> getFaBaoMap() const { return treasures_; }

    void loadFaBaoCfg();
    void loadFaBaoExpCfg();

private:
    std::map<uint8_t, FaBaoItem> treasures_;
    std::vector<int32_t> experience_;
};

WAR_CFG_CLASS(6, CFaBaoCfg)
