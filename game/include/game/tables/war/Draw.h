// The star-prayer draw (activity 89), under "GameConfig/csv/WarSystem/Draw/": the settings of
// "StarPrayConf.csv" (row 0) and the prize wheels of "StarPrayIntegralConf.csv" (groups of exactly 20).
#pragma once

#include "game/tables/war/PrizeWheel.h"

#include <cstdint>

struct DrawSettings
{
    int32_t column0Values[3] = {0, 0, 0};
    int32_t column1Values[3] = {0, 0, 0};
    int32_t column2Value = 0;
    int32_t pointsItemId = 0; // the item whose count the draw window shows
    int32_t pointsNeeded = 0; // the count a draw needs
};
