#include "tables/war/CatchRunningAnimalsCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr int64_t kDay = 86400;

// year * 10000 + month * 100 + day, in 64 bits so that no file number overflows it.
int64_t dayNumber(int64_t year, int64_t month, int64_t day)
{
    return year * 10000 + month * 100 + day;
}

int64_t dayNumber(const ActivityDate& d)
{
    return dayNumber(d.year, d.month, d.day);
}

int64_t secondsOf(const ActivityTime& t)
{
    return int64_t{t.hour} * 3600 + int64_t{t.minute} * 60;
}

// The local time value of a calendar day at a time of day (second 0); the fields are carried over as mktime
// carries them.
int64_t localTimeOf(int64_t year, int64_t month, int64_t day, const ActivityTime& t)
{
    std::tm c{};
    c.tm_year = static_cast<int>(clampToInt(year - 1900));
    c.tm_mon = static_cast<int>(clampToInt(month - 1));
    c.tm_mday = static_cast<int>(clampToInt(day));
    c.tm_hour = t.hour;
    c.tm_min = t.minute;
    c.tm_isdst = -1;
    return makeLocalTime(c);
}

// Today's local calendar from the replaceable wall clock.
bool today(std::tm& out)
{
    return localCalendar(now(), out);
}

} // namespace

void CatchRunningAnimalsCfg::loadCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/CatchRunningAnimals/CatchRunningAnimals.csv"))
    {
        TABLE_ERROR("..\\..\\..\\Common\\WarSystem\\CatchRunningAnimals\\CatchRunningAnimalsCfg", 30,
                    "CatchRunningAnimals/CatchRunningAnimals.csv [%s]文件打开失败", "CatchRunningAnimalsCfg::loadCfg");
        return;
    }
    (void)cellInt(csv, 0, 0); // read and dropped
    if (const std::vector<String> dates = split(cellText(csv, 0, 1), "#"); dates.size() == 2)
    {
        ActivityDate* const targets[] = {&info_.startDate, &info_.endDate};
        for (size_t i = 0; i < 2; ++i)
            if (int32_t v[3]; readInts(dates[i], "-", 3, v))
                *targets[i] = {v[0], v[1], v[2]};
    }
    if (const std::vector<String> times = split(cellText(csv, 0, 2), "#"); times.size() == 2)
    {
        ActivityTime* const targets[] = {&info_.startTime, &info_.endTime};
        for (size_t i = 0; i < 2; ++i)
            exactPair(times[i], ":", targets[i]->hour, targets[i]->minute);
    }
    info_.column3Value = cellInt(csv, 0, 3);
    info_.dailyCatchLimit = cellInt(csv, 0, 4);
    info_.column5Value = cellInt(csv, 0, 5);
    info_.column6Value = cellInt(csv, 0, 6);
    info_.column7Value = cellInt(csv, 0, 7);
    if (int32_t v[4]; readInts(cellText(csv, 0, 8), "#", 4, v))
        info_.column8Numbers.insert(info_.column8Numbers.end(), v, v + 4);
    readNumberMap(cellText(csv, 0, 9), info_.animalValues);
    readNumberMap(cellText(csv, 0, 10), info_.extraAnimalValues);
    if (const std::vector<String> p = split(cellText(csv, 0, 11), "#"); p.size() == 3)
    {
        info_.column11Float = p[0].toFloat();
        info_.column11Int1 = p[1].toInt();
        info_.column11Int2 = p[2].toInt();
    }
    for (const std::array<int32_t, 2>& e : intEntries<2>(cellText(csv, 0, 12), ";", "#"))
        info_.column12Pairs.push_back({e[0], e[1]});
    readInts(cellText(csv, 0, 13), "#", 4, info_.column13Numbers);
    if (const std::vector<String> p = split(cellText(csv, 0, 14), "#"); p.size() == 5)
    {
        readInts(p, 4, info_.column14Numbers, Count::AtLeast);
        info_.column14Text = p[4];
    }
    for (int32_t col = 15; col <= 17; ++col)
        if (const std::vector<String> halves = split(cellText(csv, 0, col), ";"); halves.size() == 2)
            for (size_t g = 0; g < 2; ++g)
            {
                int32_t(&pair)[2] = col == 15   ? info_.groups[g].column15Pair
                                    : col == 16 ? info_.groups[g].column16Pair
                                                : info_.groups[g].column17Pair;
                exactPair(halves[g], "#", pair[0], pair[1]);
            }
    if (const std::vector<String> p = split(cellText(csv, 0, 18), ";"); p.size() == 2)
    {
        info_.groups[0].column18Value = p[0].toInt();
        info_.groups[1].column18Value = p[1].toInt();
    }
}

int32_t CatchRunningAnimalsCfg::getAnimalValue(int32_t id, bool extra) const
{
    if (const int32_t* v = findIn(info_.animalValues, id))
        return *v;
    if (extra)
        if (const int32_t* v = findIn(info_.extraAnimalValues, id))
            return *v;
    return 0;
}

bool CatchRunningAnimalsCfg::isRunningAnimal(int32_t id) const
{
    for (const auto& [key, value] : info_.animalValues)
        if (key == id || value == id)
            return true;
    return false;
}

bool CatchRunningAnimalsCfg::isOpenNow() const
{
    std::tm t{};
    if (!today(t))
        return false;
    const int64_t day = dayNumber(t.tm_year + int64_t{1900}, t.tm_mon + 1, t.tm_mday);
    const int64_t second = int64_t{t.tm_hour} * 3600 + t.tm_min * 60 + t.tm_sec;
    return dayNumber(info_.startDate) <= day && day <= dayNumber(info_.endDate) &&
           secondsOf(info_.startTime) <= second && second < secondsOf(info_.endTime);
}

int32_t CatchRunningAnimalsCfg::getNextOpenTime() const
{
    std::tm t{};
    if (!today(t))
        return 0;
    const int64_t year = t.tm_year + int64_t{1900};
    const int64_t day = dayNumber(year, t.tm_mon + 1, t.tm_mday);
    const int64_t second = int64_t{t.tm_hour} * 3600 + t.tm_min * 60 + t.tm_sec;
    if (day > dayNumber(info_.endDate))
        return 0;
    if (day < dayNumber(info_.startDate))
        return clampToInt(
            localTimeOf(info_.startDate.year, info_.startDate.month, info_.startDate.day, info_.startTime));
    const int64_t todayOpening = localTimeOf(year, t.tm_mon + 1, t.tm_mday, info_.startTime);
    if (second <= secondsOf(info_.startTime))
        return clampToInt(todayOpening);
    if (day == dayNumber(info_.endDate))
        return 0;
    return clampToInt(todayOpening + kDay);
}

int64_t CatchRunningAnimalsCfg::getTodayCloseTime() const
{
    std::tm t{};
    if (!today(t))
        return 0;
    return localTimeOf(t.tm_year + int64_t{1900}, t.tm_mon + 1, t.tm_mday, info_.endTime);
}
