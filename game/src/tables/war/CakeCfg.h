#pragma once

#include "game/tables/war/Cake.h"
#include "war/WarCfgClass.h"

class CCakeCfg final : public WarCfgBase<CCakeCfg, 66, ICakeCfg>
{
public:
    void create() override { loaded_ = LoadCakeCfg(); }
    CakeCalendarCfg getCakeCalendarCfg() const override { return calendar_; }
    CakeClockCfg getCakeClockCfg() const override { return clock_; }
    const CakeStageCfg* getCakeStageCfg(int32_t id) const override;
    int32_t findRangeValue(int32_t value) const override;

    bool isLoaded() const { return loaded_; }
    // False only when the file does not open.
    bool LoadCakeCfg();

private:
    bool loaded_ = true;
    CakeCalendarCfg calendar_;
    std::map<int32_t, CakeStageCfg> stages_;
    CakeClockCfg clock_;
};

WAR_CFG_CLASS(66, CCakeCfg)
