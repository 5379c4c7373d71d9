#pragma once

#include "game/tables/war/Draw.h"
#include "war/WarCfgClass.h"

class CDrawCfg final : public WarCfgBase<CDrawCfg, 89>
{
public:
    void create() override
    {
        loadDrawItemInfo();
        loadConf();
    }

    // The group's prizes; null when the group is absent.
    const std::vector<DrawItemInfo>* getGroupItems(int32_t group) const;
    const DrawSettings* getSettings() const { return &settings_; }

    void loadDrawItemInfo(); // "StarPrayConf.csv"
    void loadConf();         // "StarPrayIntegralConf.csv"

private:
    PrizeWheelGroups drawGroups_;
    DrawSettings settings_;
};

WAR_CFG_CLASS(89, CDrawCfg)
