// The stamina items (activity 12): "GameConfig/csv/WarSystem/UI/TiLiUse.csv".
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct TiLiUseItem
{
    int32_t id = 0;
    Tavik::String name;
    Tavik::String buttonText;
    int32_t tiLi = 0;   // stamina of an entry without an item
    int32_t itemId = 0; // 0: none
};
