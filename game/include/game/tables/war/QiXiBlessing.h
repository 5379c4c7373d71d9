// The blessing activity (activity 67): one settings row of "GameConfig/csv/WarSystem/QiXiBlessing/
// QiXiBlessing.csv", read by position from column 1, kept only when the whole row passes its checks.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct QiXiDate
{
    int32_t year = 0;
    int32_t month = 0; // 1 to 12
    int32_t day = 0;
};

struct QiXiTime
{
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
};

struct QiXiBlessingSettings
{
    QiXiDate dateColumn1;
    Tavik::String openDateText;
    QiXiDate openDate; // its local midnight opens the progress sharing
    int32_t timeColumn4[6] = {0, 0, 0, 0, 0, 0};
    QiXiDate endDate; // the activity ends at 23:59:59 local time of this day
    QiXiTime timeColumn5;
    QiXiTime timeColumn6;
    std::vector<int32_t> blessingItems;
    int32_t column11 = 0;
    int32_t column10 = 0;
    std::vector<int32_t> listColumn8;
    std::vector<int32_t> listColumn9;
    std::vector<int32_t> progressLevels; // the last entry is full progress
    std::vector<int32_t> listColumn13;
    std::vector<int32_t> listColumn14;
    std::vector<int32_t> itemGroupValues; // one group per blessing item, all appended in order
    int32_t column16 = 0;
    int32_t column17 = 0;
    int32_t blessLimit = 0; // bound on the main player's property 637
    int32_t column19 = 0;
    int32_t shareLimit = 0; // daily shares; bound on property 639
};
