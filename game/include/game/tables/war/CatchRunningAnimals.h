// The running-animal catch (activity 95): the first row of "GameConfig/csv/WarSystem/CatchRunningAnimals/
// CatchRunningAnimals.csv", by position.
#pragma once

#include "game/tables/war/ActivityTime.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct CatchNumberPair
{
    int32_t first = 0;
    int32_t second = 0;
};

struct CatchRunningAnimalsGroup
{
    int32_t column18Value = 0;
    int32_t column16Pair[2] = {0, 0};
    int32_t column17Pair[2] = {0, 0};
    int32_t column15Pair[2] = {0, 0};
};

struct CatchRunningAnimalsInfo
{
    ActivityDate startDate;
    ActivityDate endDate;
    ActivityTime startTime; // daily opening
    ActivityTime endTime;   // daily closing
    int32_t column3Value = 0;
    int32_t dailyCatchLimit = 0; // catch rewards a player can get per day
    int32_t column5Value = 0;
    int32_t column6Value = 0;
    int32_t column7Value = 0;
    std::vector<int32_t> column8Numbers;          // four numbers or none
    std::map<int32_t, int32_t> animalValues;      // running animal id -> its value
    std::map<int32_t, int32_t> extraAnimalValues; // a second map of the same kind
    float column11Float = 0.0f;
    int32_t column11Int1 = 0;
    int32_t column11Int2 = 0;
    std::vector<CatchNumberPair> column12Pairs;
    int32_t column13Numbers[4] = {0, 0, 0, 0};
    int32_t column14Numbers[4] = {0, 0, 0, 0};
    Tavik::String column14Text;
    CatchRunningAnimalsGroup groups[2];
};
