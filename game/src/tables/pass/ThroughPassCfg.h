#pragma once

#include "game/tables/pass/IThroughPassCfg.h"

class ThroughPassCfg final : public IThroughPassCfg
{
public:
    const ThroughPassConfig* getConfig() const override { return &config_; }
    const std::vector<ThroughPassPeriod>* getPeriods() const override { return &periods_; }
    // True also when the file is missing (logged).
    virtual bool initCfg();
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    ThroughPassConfig config_;
    std::vector<ThroughPassPeriod> periods_;
};
