// The spring-festival fortune charm (activity 56): "GameConfig/csv/WarSystem/SpringFestivalKaiYunFu/
// SpringFestivalKaiYunFu.csv" by position: tasks and envelope slots per row, and from the first row the
// activity date, the step table and the grand envelope's icons.
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct KaiYunFuTaskCfg
{
    int32_t id = 0;
    Tavik::String condition; // as in the file
    int32_t kind = 0;        // 0 to 9 by the condition's keyword
    int32_t target = 0;      // the count or amount that completes the task
    int32_t param = 0;       // the first number of an online-time condition
    Tavik::String missionText;
    Tavik::String desc;
    int32_t extraValue = 0;
    int32_t extraPairA[2] = {0, 0};
    int32_t extraPairB[2] = {0, 0};
};

struct KaiYunFuHongBaoCfg
{
    int32_t slot = 0; // above 0
    int32_t needScore = 0;
    int32_t extra = 0;
    Tavik::String icon;
};
