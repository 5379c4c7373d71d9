#include "tables/activity/ActiveSystemCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Active/ActiveCfg";

// h:m#h:m; false for any other shape.
bool readTimeWindow(const std::vector<String>& halves, ActiveTimeWindow& w)
{
    int32_t start[2] = {}, end[2] = {};
    if (halves.size() != 2 || !readInts(halves[0], ":", 2, start) || !readInts(halves[1], ":", 2, end))
        return false;
    w = {start[0], start[1], end[0], end[1]};
    return true;
}

// year#month#day into the date members (the rest 0); another count leaves every member 0.
void readDate(const String& text, std::tm& date)
{
    date = std::tm{};
    int32_t ymd[3];
    if (!readInts(text, "#", 3, ymd))
        return;
    date.tm_year = std::max(calendarYear(ymd[0]), 0);
    date.tm_mon = std::max(calendarMonth(ymd[1]), 0);
    date.tm_mday = ymd[2];
}

} // namespace

const ActiveRecord* ActiveSystemCfg::getActive(int32_t activeId) const
{
    for (const ActiveRecord& r : actives_)
        if (r.activeId == activeId)
            return &r;
    return nullptr;
}

bool ActiveSystemCfg::create()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/Active/Active.csv"))
    {
        TABLE_LOG(2, kSourceFile, __LINE__, "active.csv 打开失败!");
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ActiveRecord r;
        r.activeId = cellInt(csv, row, 0);
        r.param2 = cellInt(csv, row, 2);
        r.intList3 = intList(cellText(csv, row, 3), "#");
        forEachEntry(cellText(csv, row, 4), ";", "#",
                     [&](const std::vector<String>& halves)
                     {
                         ActiveTimeWindow w;
                         if (readTimeWindow(halves, w))
                             r.timeWindows.push_back(w);
                     });
        r.name = cellText(csv, row, 5);
        r.minLevel = cellInt(csv, row, 6);
        // One number gives the first of the pair and 0 for the second.
        const std::vector<int32_t> pair = intList(cellText(csv, row, 7), "#");
        if (!pair.empty())
        {
            r.pair7a = pair[0];
            r.pair7b = pair.size() >= 2 ? pair[1] : 0;
        }
        // A piece of fewer than three numbers makes no triple.
        for (const std::array<int32_t, 3>& t : intEntries<3>(cellText(csv, row, 8), "-", "#", Count::AtLeast))
            r.triples8.push_back({t[0], t[1], t[2]});
        r.param9 = cellInt(csv, row, 9);
        actives_.push_back(std::move(r));
    }
    csv.clear();
    initSgdhCfg();
    InitHolidayFireFliesCfg();
    return true;
}

void ActiveSystemCfg::initSgdhCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig\\csv\\sgdh\\SgdhConnection.csv", kSourceFile, __LINE__,
                   "SgdhCfg::initCfg [GameConfig\\csv\\Sgsh\\SgdhConnection.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SgdhConnectionEntry& entry = connections_[cellInt(csv, row, 0)];
        entry.numbers.clear();
        entry.texts.clear();
        for (int32_t k = 0; k < 5; ++k)
        {
            entry.numbers.push_back(cellInt(csv, row, 1 + 2 * k));
            entry.texts.push_back(cellText(csv, row, 2 + 2 * k));
        }
    }
}

void ActiveSystemCfg::InitHolidayFireFliesCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/HolidayFireFlies/HolidayFireFlies.csv", kSourceFile, __LINE__,
                   "ActiveSystemCfg::InitHolidayFireFliesCfg "
                   "[GameConfig/csv/HolidayFIreFlies/HolidayFireFlies.csv]文件打开失败"))
        return;
    fireFlies_.param1 = cellInt(csv, 0, 1);
    readDate(cellText(csv, 0, 2), fireFlies_.startDate);
    readDate(cellText(csv, 0, 3), fireFlies_.endDate);
    fireFlies_.startTime = {};
    readClock(cellText(csv, 0, 4), fireFlies_.startTime);
    fireFlies_.endTime = {};
    readClock(cellText(csv, 0, 5), fireFlies_.endTime);
    forEachEntry(cellText(csv, 0, 6), ";", "#",
                 [&](const std::vector<String>& parts)
                 {
                     if (parts.size() == 2)
                         fireFlies_.texts[parts[0].toInt()] = parts[1];
                 });
    csv.clear();
}

bool LanternActiveRefreshMonsterCfg::create()
{
    constexpr const char* kPath = "GameConfig/csv/LanternActive/AutumnPuzzle.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, kSourceFile, __LINE__, "LanternActive::create %s 文件打开失败", kPath))
        return false;
    LanternRefreshSettings& s = settings_;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        int32_t* const first[] = {&s.param0, &s.param1, &s.param2, &s.param3, &s.param4, &s.param5};
        for (int32_t i = 0; i < 6; ++i)
            *first[i] = cellInt(csv, row, i);
        for (int32_t v : intList(cellText(csv, row, 6), "#"))
            s.intList6.push_back(v);
        for (LanternKeyedList& list : keyedEntries<LanternKeyedList>(cellText(csv, row, 7), ";", "#"))
            s.keyedLists7.push_back(std::move(list));
        const std::vector<String> ratio = split(cellText(csv, row, 8), "#");
        if (ratio.size() != 2)
        {
            TABLE_ERROR(kSourceFile, __LINE__, "LanternActive::create %s 文件配置错误", kPath);
            return false;
        }
        s.ratio8 = ratio[0].toFloat();
        s.value8 = ratio[1].toInt();
        s.param9 = cellInt(csv, row, 9);
        s.param10 = cellInt(csv, row, 10);
        s.param11 = cellInt(csv, row, 11);
        int32_t triple[3];
        if (!readInts(cellText(csv, row, 12), "#", 3, triple))
        {
            TABLE_ERROR(kSourceFile, __LINE__, "LanternActive::create %s 文件配置错误", kPath);
            return false;
        }
        s.triple12a = triple[0];
        s.triple12b = triple[1];
        s.triple12c = triple[2];
        if (!readInts(cellText(csv, row, 13), "#", 3, triple))
        {
            TABLE_ERROR(kSourceFile, __LINE__, "LanternActive::create %s 文件配置错误", kPath);
            return false;
        }
        s.triple13a = triple[0];
        s.triple13b = triple[1];
        s.triple13c = triple[2];
        s.param14 = cellInt(csv, row, 14);
        s.param15 = cellInt(csv, row, 15);
        for (int32_t v : intList(cellText(csv, row, 16), "#"))
            s.intList16.push_back(v);
        s.param17 = cellInt(csv, row, 17);
        s.param18 = cellInt(csv, row, 18);
        for (int32_t v : intList(cellText(csv, row, 19), "#"))
            s.intList19.push_back(v);
    }
    return true;
}
