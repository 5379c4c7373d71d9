// The alchemy recipes of the mining activity (activity 14): "GameConfig/csv/WarSystem/CaiKuang/LianJinMiFang.csv".
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct LianJinMaterial
{
    int32_t itemId = 0;
    int32_t count = 0;
};

struct LianJinMiFangRecord
{
    int32_t id = 0;
    Tavik::String tip;
    Tavik::String text2;
    Tavik::String needLevelName; // a level of fame type 478
    Tavik::String introduction;
    Tavik::String extraText; // never read from the file
    int32_t value5 = 0;
    std::vector<LianJinMaterial> materials; // at most four
    int32_t mainItemId = 0;
};
