#include "tables/prize/PrizeHolidayCfg.h"

#include "tables/TableOpen.h"
#include "tables/TableTime.h"
#include "tables/prize/AwardList.h"

using Tavik::String;
using namespace tables;

namespace
{

// A local time of the day, daylight saving not applied.
int64_t localTimeOf(const int32_t (&ymd)[3], int hour, int minute, int second)
{
    std::tm calendar{};
    calendar.tm_year = calendarYear(ymd[0]);
    calendar.tm_mon = calendarMonth(ymd[1]);
    calendar.tm_mday = ymd[2];
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    calendar.tm_isdst = 0;
    return makeLocalTime(calendar);
}

} // namespace

int64_t PrizeSpringFestivalLoginCfg::parseDateTime(const String& text)
{
    const std::vector<String> halves = split(text, " ");
    int32_t ymd[3], hms[3];
    if (halves.size() != 2 || !readInts(halves[0], "-", 3, ymd) || !readInts(halves[1], ":", 3, hms))
        return 0;
    return localTimeOf(ymd, hms[0], hms[1], hms[2]);
}

const PrizeSpringFestivalLoginCfgRecord* PrizeSpringFestivalLoginCfg::getDayPrize(int32_t index) const
{
    if (index < 0 || index >= getDayCount())
        return nullptr;
    return &days_[static_cast<size_t>(index)];
}

bool PrizeSpringFestivalLoginCfg::initCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/ActivePrize/SpringFestivalLoginCfg.csv", "Common/7DayPrizeCfg/7DayPrizeCfg",
                   __LINE__, "Prize7DayCfg::create [%s]文件打开失败", "SpringFestivalLoginCfg.csv"))
        return false;
    days_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PrizeSpringFestivalLoginCfgRecord r;
        r.value0 = cellInt(csv, row, 0);
        const std::vector<String> window = split(cellText(csv, row, 1), "#");
        if (window.size() >= 1)
            r.startTime = parseDateTime(window[0]);
        if (window.size() >= 2)
            r.endTime = parseDateTime(window[1]);
        r.awards = awardList(cellText(csv, row, 2));
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        r.value6 = cellInt(csv, row, 6);
        r.text7 = cellText(csv, row, 7);
        days_.push_back(std::move(r));
    }
    return true;
}

bool PrizeHolidayCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/7DayPrizeCfg/PrizeUpGradeCfg", __LINE__,
                   "PrizeHolidayCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    data_ = PrizeHolidayCfgData{};
    const int32_t rows = csv.rowCount();
    for (int32_t row = 0; row < rows; ++row)
    {
        (void)cellInt(csv, row, 0); // read and not kept
        int32_t ymd[3];
        const bool dated = readInts(cellText(csv, row, 1), "/", 3, ymd);
        if (dated)
            data_.dayLabels.push_back(Tavik::FormatString("%d月%d日", ymd[1], ymd[2]));
        if (row == 0 && dated)
            data_.startTime = localTimeOf(ymd, 0, 0, 0);
        // A holiday of one row ends on its first day.
        if (row == rows - 1)
        {
            if (dated)
                data_.endTime = localTimeOf(ymd, 23, 59, 59);
            data_.dayCount = rows;
        }
        int32_t item[2];
        if (readInts(cellText(csv, row, 2), "#", 2, item))
            data_.awards.push_back({item[0], item[1]});
    }
    return true;
}
