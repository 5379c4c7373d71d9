// The festival lucky bags (activity 55): "GameConfig/csv/WarSystem/SpringFestivalLuckyBag/SpringFestivalLuckyBag.csv"
// by position, bags by id, checked as they are read.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>

struct LuckyBagRecord
{
    int32_t id = 0;
    int32_t itemId = 0; // the reward item
    int32_t column2 = 0;
    int32_t lockedScore = 0;                 // shown while the bag is locked
    int32_t fortuneCost = 0;                 // the least fortune for unlocking and for redrawing
    std::map<int32_t, int32_t> countWeights; // quantity -> chance in parts of 10000
    std::tm activityDate{};                  // year - 1900, month - 1, day; the rest 0
    Tavik::String timeDescription;
};
