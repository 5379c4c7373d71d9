// The wooden-man game (activity 63): one settings row of "GameConfig/csv/WarSystem/HappyWoodenMan/
// HappyWoodenMan.csv", read by position from column 1.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct WoodenManPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

struct WoodenManTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

struct HappyWoodenManSceneCfg
{
    int32_t firstMapId = 0;
    int32_t secondMapId = 0;
    int32_t column36 = 0;
    int32_t column37 = 0;
    int8_t pointCount = 0; // the least number of points of column 14 and of ids of column 16
    int32_t column2 = 0;
    int32_t column3 = 0;
    int8_t column1 = 0;
    int32_t pairColumn20[2] = {0, 0};
    int32_t column21 = 0;
    int32_t column22 = 0;
    int8_t column24 = 0;
    int32_t column25 = 0;
    float column17 = 0.0f;
    int32_t column23 = 0;
    WoodenManTriple tripleColumn33;
    WoodenManTriple tripleColumn34;
    WoodenManPoint pointColumn30;
    int32_t column8 = 0;
    int32_t column9 = 0;
    int32_t column10 = 0;
    std::map<int32_t, WoodenManTriple> weightedEntries; // by the triple's first; third is a weight in 1/10000
    std::map<int32_t, int32_t> scoreRateSteps;          // consecutive collections -> multiplier in percent
    std::vector<WoodenManPoint> pointsColumn11;
    std::vector<WoodenManPoint> pointsColumn5;
    std::vector<WoodenManPoint> pointsColumn14;
    std::vector<int32_t> idsColumn16;
    std::vector<WoodenManPoint> pointsColumn15;
    Tavik::String faceDirectionState1; // the direction for turn state 1
    Tavik::String faceDirectionOther;  // for any other turn state
    std::map<int32_t, int32_t> mapColumn19;
    std::map<int32_t, int32_t> mapColumn18;
    std::map<int32_t, int32_t> mapColumn35;
    std::map<int32_t, std::vector<Tavik::String>> talkLines; // speech kinds 1 to 4
};
