#pragma once

#include "game/tables/activity/ISpecialMechaismCfg.h"

class SpecialMechaismCfg final : public ISpecialMechaismCfg
{
public:
    SpecialMechaismSettings getSettings() const override { return settings_; }
    std::map<int32_t, SpecialMechaismCfgRecord> getAllCfgs() const override { return records_; }
    bool create() override;

private:
    std::map<int32_t, SpecialMechaismCfgRecord> records_;
    SpecialMechaismSettings settings_;
};
