// The new-server rush lists (activity 101), under "GameConfig/csv/WarSystem/NewServerActv/NewServerRushList/",
// both by position: the shared rank awards ("CommonRankAward.csv") and the races, row k for tab k
// ("NewServerRushListRank.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <utility>
#include <vector>

using RushListAwardList = std::vector<std::pair<int32_t, int32_t>>; // (item id, count)

struct CommonRankAwardInfo
{
    int32_t awardId = 0;
    RushListAwardList awards;
    RushListAwardList extraAwards; // shown after awards
};

struct RushListRankRange
{
    int32_t low = 0;  // inclusive
    int32_t high = 0; // inclusive
    int32_t awardId = 0;
};

struct NewServerRushListRankInfo
{
    int32_t column0Value = 0;
    int32_t dayOffset = 0; // added to the page's start day: the day the race closes
    std::vector<RushListRankRange> rankRanges;
    Tavik::String column4Text;
    Tavik::String column5Text;
    Tavik::String tipText;
};
