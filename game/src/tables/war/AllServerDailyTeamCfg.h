#pragma once

#include "game/tables/war/AllServerDailyTeam.h"
#include "war/WarCfgClass.h"

#include <map>

class CAllServerDailyTeamCfg final : public WarCfgBase<CAllServerDailyTeamCfg, 85>
{
public:
    void create() override
    {
        loadMatchCfg();
        loadCommonCfg();
    }
    virtual bool isNotListed(int32_t value) const { return settings_.listedValues.count(value) == 0; }

    const AllServerDailyTeamMatchCfg* getMatchCfg(int32_t id) const;
    const AllServerDailyTeamCommonCfg* getCommonCfg() const { return &settings_; }
    int32_t getColumn0() const { return settings_.column0; }
    // Entry 0 to 2; 0 for any other index.
    int32_t getValue(int32_t index) const;
    int32_t getPairFirst(int32_t index) const;
    int32_t getPairSecond(int32_t index) const;
    int32_t getFlaggedValue(bool flag) const { return flag ? settings_.column10 : settings_.column11; }
    int32_t getColumn13() const { return settings_.column13; }
    int32_t getColumn18() const { return settings_.column18; }
    // Whether the local time of day lies from the first time to the second, both included.
    bool isInTimeWindow() const;
    // Entry 0 to 3 into out; any other index leaves it.
    void getTime(int32_t index, ActivityTime& out) const;

    void loadMatchCfg();
    void loadCommonCfg();

private:
    std::map<int32_t, AllServerDailyTeamMatchCfg> matches_;
    AllServerDailyTeamCommonCfg settings_;
};

WAR_CFG_CLASS(85, CAllServerDailyTeamCfg)
