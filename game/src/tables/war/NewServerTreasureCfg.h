#pragma once

#include "game/tables/war/NewServerTreasure.h"
#include "war/WarCfgClass.h"

class CNewServerTreasureCfg final : public WarCfgBase<CNewServerTreasureCfg, 102>
{
public:
    void create() override { loadNewServerTreasureCfg(); }
    // Never null.
    const NewServerTreasureInfo* getTreasureInfo() const { return &info_; }

    bool loadNewServerTreasureCfg();

private:
    NewServerTreasureInfo info_;
};

WAR_CFG_CLASS(102, CNewServerTreasureCfg)
