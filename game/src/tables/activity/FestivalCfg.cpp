#include "tables/activity/FestivalCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <cmath>
#include <ctime>
#include <limits>

using Tavik::String;
using namespace tables;

namespace
{

// Seconds since 1970 of a local time (fields out of range are normalised); -1 when it cannot be represented.
int64_t localTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute)
{
    std::tm t{};
    t.tm_year = static_cast<int>(int64_t{year} - 1900);
    t.tm_mon = static_cast<int>(int64_t{month} - 1);
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = 0;
    return static_cast<int64_t>(std::mktime(&t));
}

// "year/month/day hour:minute" (seconds ignored); 0 for a cell of another form.
int64_t dateTime(const String& cell)
{
    const std::vector<String> halves = split(cell, " ");
    if (halves.size() < 2)
        return 0;
    const std::vector<int32_t> date = intList(halves[0], "/");
    const std::vector<int32_t> time = intList(halves[1], ":");
    if (date.size() < 3 || time.size() < 2)
        return 0;
    return localTime(date[0], date[1], date[2], time[0], time[1]);
}

// "year#month#day" at local midnight; nothing for another count.
void readDate(const String& cell, int64_t& out)
{
    const std::vector<int32_t> v = intList(cell, "#");
    if (v.size() == 3)
        out = localTime(v[0], v[1], v[2], 0, 0);
}

// "hour:minute" as seconds after midnight; nothing for another count.
void readDaySeconds(const String& cell, int32_t& out)
{
    const std::vector<int32_t> v = intList(cell, ":");
    if (v.size() == 2)
        out = static_cast<int32_t>(int64_t{v[0]} * 3600 + int64_t{v[1]} * 60);
}

// The decimal number at the front of the text cut toward zero, held at the int32 limits (0 for no number).
int32_t wholePart(const String& text)
{
    const double value = text.toDouble();
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// real#number into the two fields; nothing for another count.
void readRealPair(const String& cell, float& real, int32_t& number)
{
    const std::vector<String> p = split(cell, "#");
    if (p.size() != 2)
        return;
    real = p[0].toFloat();
    number = p[1].toInt();
}

// The rows' columns come in blocks of 13, of which the first 12 are read into one record; a later block
// replaces what the block before it set.
template <class Record, class ReadBlock>
void readBlocks(const Tavik::Csv& csv, std::vector<Record>& out, ReadBlock readBlock)
{
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        Record r;
        for (int32_t c = 0; c < csv.getFieldCount(); c += 13)
            readBlock(row, c, r);
        out.push_back(std::move(r));
    }
}

template <class Record>
const Record* at(const std::vector<Record>& records, uint32_t index)
{
    return index < records.size() ? &records[index] : nullptr;
}

} // namespace

bool QiXiFlowersCfg::init()
{
    constexpr const char* path = "GameConfig/csv/Active/QiXiFlowers.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/Active/QiXiFlowersCfg", __LINE__, "QiXiFlowersCfg::init %s 打开失败", path))
        return false;
    readBlocks(csv, records_,
               [&](int32_t row, int32_t c, QiXiFlowersCfgRecord& r)
               {
                   r.name = cellText(csv, row, c);
                   r.startTime = dateTime(cellText(csv, row, c + 1));
                   r.endTime = dateTime(cellText(csv, row, c + 2));
                   r.value3 = cellInt(csv, row, c + 3);
                   readRealPair(cellText(csv, row, c + 4), r.pairAFloat, r.pairAInt);
                   readRealPair(cellText(csv, row, c + 5), r.pairBFloat, r.pairBInt);
                   r.itemId = cellInt(csv, row, c + 6);
                   r.value7 = cellInt(csv, row, c + 7);
                   const std::vector<int32_t> three = intList(cellText(csv, row, c + 8), "#");
                   if (three.size() == 3)
                       r.numbers.insert(r.numbers.end(), three.begin(), three.end());
                   r.text9 = cellText(csv, row, c + 9);
                   r.text10 = cellText(csv, row, c + 10);
                   r.displayName = cellText(csv, row, c + 11);
               });
    return true;
}

const QiXiFlowersCfgRecord* QiXiFlowersCfg::getQiXiFlowersCfg(uint32_t index) const
{
    return at(records_, index);
}

bool MidAutumnFestivalCfg::init()
{
    constexpr const char* path = "GameConfig/csv/Active/MidAutumnFestival.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/Active/MidAutumnFestivalCfg", __LINE__, "MidAutumnFestivalCfg::init %s 打开失败",
                   path))
        return false;
    readBlocks(csv, records_,
               [&](int32_t row, int32_t c, MidAutumnFestivalCfgRecord& r)
               {
                   r.name = cellText(csv, row, c);
                   readDate(cellText(csv, row, c + 1), r.startDate);
                   readDate(cellText(csv, row, c + 2), r.endDate);
                   const std::vector<String> halves = split(cellText(csv, row, c + 3), "-");
                   if (halves.size() == 2)
                   {
                       readDaySeconds(halves[0], r.dailyFrom);
                       readDaySeconds(halves[1], r.dailyTo);
                   }
                   r.value4 = cellInt(csv, row, c + 4);
                   r.value5 = cellInt(csv, row, c + 5);
                   readRealPair(cellText(csv, row, c + 6), r.pair6Float, r.pair6Int);
                   readRealPair(cellText(csv, row, c + 7), r.pair7Float, r.pair7Int);
                   const std::vector<String> eight = split(cellText(csv, row, c + 8), "#");
                   if (eight.size() == 2)
                   {
                       r.pair8Whole = wholePart(eight[0]);
                       r.pair8Int = eight[1].toInt();
                   }
                   r.value9 = cellInt(csv, row, c + 9);
                   r.value10 = cellInt(csv, row, c + 10);
                   r.value11 = cellInt(csv, row, c + 11);
               });
    return true;
}

const MidAutumnFestivalCfgRecord* MidAutumnFestivalCfg::getMidAutumnFestivalCfg(uint32_t index) const
{
    return at(records_, index);
}

bool NewYearMonsterCfg::create()
{
    constexpr const char* path = "GameConfig/csv/NewYearMonster/NewYearMonsterConf.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/NewYearMonster/NewYearMonsterCfg", __LINE__,
                   "NewYearMonsterCfg::create [%s]文件打开失败", path))
        return false;
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 0)))
        if (e.size() == 3)
            data_.pairs[static_cast<uint8_t>(e[0])] = {e[1], e[2]};
    for (const std::vector<int32_t>& e : entryLists(cellText(csv, 0, 1)))
        for (size_t i = 1; i < e.size(); ++i)
        {
            NewYearMonsterIdInfo& info = data_.idInfos[e[i]];
            info.id = e[i];
            info.group = static_cast<uint8_t>(e[0]);
        }
    for (const String& piece : split(cellText(csv, 0, 2), ";"))
    {
        const std::vector<String> parts = split(piece, "#");
        if (parts.size() < 2)
            continue;
        const auto key = static_cast<uint8_t>(parts[0].toInt());
        data_.texts[key] = parts[1];
        for (size_t i = 2; i < parts.size(); ++i)
        {
            const int32_t n = parts[i].toInt();
            NewYearMonsterIdInfo& info = data_.idInfos[n];
            info.id = n;
            info.textKey = key;
        }
    }
    return true;
}
