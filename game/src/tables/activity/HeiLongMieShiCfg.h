#pragma once

#include "game/tables/activity/IHeiLongMieShiCfg.h"

class HeiLongMieShiCfg final : public IHeiLongMieShiCfg
{
public:
    bool initCfg() override;
    const HeiLongMieShiCfgData* getData() const override { return &data_; }

private:
    HeiLongMieShiCfgData data_;
};
