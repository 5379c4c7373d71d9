#include "tables/TableTime.h"

namespace tables
{

bool localCalendar(int64_t time, std::tm& out)
{
    const std::time_t t = static_cast<std::time_t>(time);
    return ::localtime_r(&t, &out) != nullptr;
}

int64_t makeLocalTime(std::tm& calendar)
{
    return static_cast<int64_t>(std::mktime(&calendar));
}

bool localDateNumber(int64_t time, int32_t& out)
{
    std::tm calendar{};
    if (!localCalendar(time, calendar))
        return false;
    out = (calendar.tm_year + 1900) * 10000 + (calendar.tm_mon + 1) * 100 + calendar.tm_mday;
    return true;
}

} // namespace tables
