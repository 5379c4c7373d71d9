// The festival red envelopes (activity 39), under "GameConfig/csv/WarSystem/ChunJieHongBao/": the settings from
// the first row of "ChunJieHongBao.csv" and the level bands of "ChunJieHongBaoJinBiLevel.csv", both by
// position.
#pragma once

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <vector>

struct ChunJieHongBaoSetting
{
    int32_t column0First[3] = {0, 0, 0};  // a-b-c of the last entry whose first half is well formed
    int32_t column0Second[3] = {0, 0, 0}; // d-e-f of the last entry whose second half is well formed
    int32_t column1First[2] = {0, 0};     // a:b
    int32_t column1Second[2] = {0, 0};    // c:d
    int32_t column2 = 0;
    float column3Float = 0.0f;
    int32_t column3Int = 0;
    int32_t column4 = 0; // the window shows it less a number from the server
    int32_t column5 = 0;
    std::vector<Tavik::String> blessings; // shown with a grabbed envelope
};

struct ChunJieHongBaoJinBiLevel
{
    int32_t minLevel = 0; // inclusive
    int32_t maxLevel = 0; // inclusive
    std::vector<std::array<int32_t, 3>> entries;
};
