// Calendar times of the tables: dates in the files are local times, held as seconds since 1970. "Now" comes
// from the platform's replaceable wall clock, so that tests can set the day a date-range lookup sees.
#pragma once

#include "plat/clock.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>

namespace tables
{

// Seconds since 1970-01-01 00:00 UTC.
inline int64_t now()
{
    return plat::wallTime();
}

// The local calendar time of a time; false when the time cannot be converted.
bool localCalendar(int64_t time, std::tm& out);
// The time of a local calendar time, as mktime makes it (out-of-range fields are carried over and the
// calendar is normalised in place); -1 when it cannot be represented.
int64_t makeLocalTime(std::tm& calendar);
// year * 10000 + month * 100 + day of the local date of a time; false when the time cannot be converted.
bool localDateNumber(int64_t time, int32_t& out);

// The tm fields of a year and a month (1..12) of a file: year - 1900 and month - 1, kept inside int so that
// no number of a file overflows.
inline int calendarYear(int32_t year)
{
    return static_cast<int>(std::max<int64_t>(int64_t{year} - 1900, std::numeric_limits<int>::min()));
}
inline int calendarMonth(int32_t month)
{
    return static_cast<int>(std::max<int64_t>(int64_t{month} - 1, std::numeric_limits<int>::min()));
}

} // namespace tables
