// The candy combining (activity 62): "GameConfig\csv\Item\CandyCombine.csv" (written with backslashes) by
// position: the combinations, the material sets of both slots and the first row's settings.
#pragma once

#include <cstdint>
#include <map>

struct CandyCombineRecord
{
    int32_t materialA = 0;
    int32_t materialB = 0;
    std::map<int32_t, int32_t> column2Map;
    int32_t column3 = 0;
};
