// The team dungeons (activity 38), under "GameConfig/csv/WarSystem/TeamGroupFB/": the dungeons by id
// ("TeamGroupFB.csv") and the scripted NPC actions by action id ("TeamGroupFBAction.csv"), both by position.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct TeamGroupFBRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t level = 0;
    int32_t column3 = 0;
    int32_t memberLimit = 0;
    int32_t timeLimit = 0; // seconds a run lasts
    int32_t column6 = 0;
    int32_t column7A = 0; // the four "#" parts of column 7, all 0 unless there are exactly four
    int32_t column7B = 0;
    int16_t column7C = 0;
    int16_t column7D = 0;
    int32_t column8A = 0; // the three parts of column 8, all 0 unless there are exactly three
    int16_t column8B = 0;
    int16_t column8C = 0;
    Tavik::String tipText;
    std::vector<int32_t> column10List; // every part
    std::vector<int32_t> column11List; // the distinct parts, in order of first appearance
    int32_t rangeLow = 0;              // an inclusive range, compared unsigned
    int32_t rangeHigh = 0;
};
