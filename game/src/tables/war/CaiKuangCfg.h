#pragma once

#include "game/tables/war/LianJinMiFang.h"
#include "war/WarCfgClass.h"

#include <map>
#include <utility>

class CCaiKuangCfg final : public WarCfgBase<CCaiKuangCfg, 14>
{
public:
    void create() override { loadLianJinMiFangCfg(); }
    virtual const std::map<int32_t, LianJinMiFangRecord>* getLianJinMiFangMap() const { return &recipes_; }
    virtual const LianJinMiFangRecord* getLianJinMiFang(int32_t id) const;
    // Nothing fills the list.
    virtual std::vector<std::pair<int32_t, int32_t>> getLianJinPairList() const { return pairs_; }

    void loadLianJinMiFangCfg();

private:
    std::map<int32_t, LianJinMiFangRecord> recipes_;
    std::vector<std::pair<int32_t, int32_t>> pairs_;
};

WAR_CFG_CLASS(14, CCaiKuangCfg)
