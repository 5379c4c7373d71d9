#pragma once

#include "game/tables/activity/IMasqueradeCfg.h"

class MasqueradeCfg final : public IMasqueradeCfg
{
public:
    bool initCfg() override;
    const HzwhCfgRecord* getCfg() const override { return &record_; }
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    HzwhCfgRecord record_;
};
