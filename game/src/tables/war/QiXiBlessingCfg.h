#pragma once

#include "game/tables/war/QiXiBlessing.h"
#include "war/WarCfgClass.h"

class CQiXiBlessingCfg final : public WarCfgBase<CQiXiBlessingCfg, 67>
{
public:
    void create() override;
    const QiXiBlessingSettings* getQiXiBlessingSettings() const { return &settings_; }
    const std::vector<int32_t>* getBlessingItems() const { return &settings_.blessingItems; }

private:
    QiXiBlessingSettings settings_;
};

WAR_CFG_CLASS(67, CQiXiBlessingCfg)
