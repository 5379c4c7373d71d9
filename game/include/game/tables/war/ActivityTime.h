// The calendar date and the time of day of the activity tables; a loader sets the fields a cell names, the
// rest stay 0.
#pragma once

#include <cstdint>

struct ActivityDate
{
    int32_t year = 0;
    int32_t month = 0; // 1 to 12
    int32_t day = 0;
};

struct ActivityTime
{
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0; // never set by a loader
};
