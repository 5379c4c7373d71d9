// The all-server daily team (activity 85), under "GameConfig/csv/WarSystem/AllServerDailyTeam/", both by
// position and both silent: the matches ("AllServerDailyTeamMatch.csv") and one row of settings
// ("AllServerDailyTeamCommon.csv").
#pragma once

#include "game/tables/war/ActivityTime.h"

#include "tavik/String.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

struct AllServerDailyTeamMatchCfg
{
    int32_t id = 0;
    int32_t column1 = 0;
    int32_t column2 = 0;
    Tavik::String column3Text;
    int32_t minLevel = 0; // inclusive
    int32_t maxLevel = 0; // inclusive
    int32_t column5First = 0;
    int32_t column5Second = 0;
    std::vector<std::pair<int32_t, int32_t>> column6Pairs;
    Tavik::String name;
    int32_t column8 = 0;
    std::vector<std::pair<int32_t, int32_t>> column9Pairs;
};

struct AllServerDailyTeamCommonCfg
{
    int32_t column0 = 0;
    int32_t values[3] = {0, 0, 0};
    int32_t pairFirst[3] = {0, 0, 0};
    int32_t pairSecond[3] = {0, 0, 0};
    int32_t column10 = 0;
    int32_t column11 = 0;
    std::set<int32_t> listedValues;
    int32_t column13 = 0;
    ActivityTime times[4]; // the first two bound the daily window
    int32_t column18 = 0;
};
