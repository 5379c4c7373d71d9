#pragma once

#include "game/tables/activity/IDailyFuZhanCfg.h"

class DailyFuZhanCfg final : public IDailyFuZhanCfg
{
public:
    const DailyFuZhanCfgData* getDailyFuZhanCfg() const override { return &data_; }
    Tavik::String getServerName(int32_t serverId) const override;
    int32_t getServerId(const Tavik::String& name) const override;
    bool create() override;

private:
    DailyFuZhanCfgData data_;
};
