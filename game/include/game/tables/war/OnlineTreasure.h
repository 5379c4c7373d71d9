// The online treasure (activity 87), under "GameConfig/csv/WarSystem/OnlineTreasure/", both by position: the
// settings of row 0 ("OnlineTreasureConf.csv") and the treasure types by id ("OnlineTreasureType.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <utility>
#include <vector>

struct OnlineTreasureBaseCfg
{
    int32_t column0First = 0;
    int32_t column0Second = 0;
    int32_t column0Third = 0;
    int32_t endYear = 0;
    int32_t endMonth = 0;
    int32_t endDay = 0;
    int32_t column2 = 0;
    int32_t slotWaitMinutes = 0;
    int32_t minSpeedUpSeconds = 0;
    int32_t column5 = 0;
    int32_t column6First = 0;
    int32_t column6Second = 0;
    int32_t column7First = 0;
    int32_t column7Second = 0;
    int32_t column8 = 0;
    int32_t bonusTarget = 0;
    int32_t column10 = 0;
};

struct OnlineTreasureTypeCfg
{
    int32_t id = 0;
    Tavik::String typeName;
    Tavik::String image;
    int32_t weight = 0; // share of 10000 in the draw
    int32_t openMinutes = 0;
    int32_t column5 = 0;
    Tavik::String column6Text;
    std::vector<std::pair<int32_t, int32_t>> rewardItems; // (item id, count)
};
