#include "tables/prize/HolidayGiftCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/HolidayGiftCfg/HolidayGiftCfg";

// A non-empty cell must be exactly two pieces; an empty cell is fine and gives nothing.
enum class PairCell
{
    Empty,
    Pair,
    Malformed,
};

PairCell readPairCell(const String& text, int32_t (&pair)[2])
{
    if (text.empty())
        return PairCell::Empty;
    return readInts(text, "#", 2, pair) ? PairCell::Pair : PairCell::Malformed;
}

} // namespace

bool HolidayGiftCfg::isActiveOn(const HolidayGiftRecord& record, int32_t date)
{
    const std::vector<int32_t>& dates = record.activeDates;
    if (dates.size() == 1)
        return dates[0] == date;
    return dates.size() == 2 && dates[0] <= date && date <= dates[1];
}

const HolidayGiftRecord* HolidayGiftCfg::getActiveGift(int64_t time, int32_t index) const
{
    int32_t date = 0;
    if (!localDateNumber(time, date))
        return nullptr;
    int32_t seen = 0;
    for (const auto& [id, gift] : gifts_)
        if (isActiveOn(gift, date) && seen++ == index)
            return &gift;
    return nullptr;
}

int32_t HolidayGiftCfg::countActive(int64_t time) const
{
    int32_t date = 0;
    if (!localDateNumber(time, date))
        return 0;
    int32_t count = 0;
    for (const auto& [id, gift] : gifts_)
        count += isActiveOn(gift, date) ? 1 : 0;
    return count;
}

bool HolidayGiftCfg::hasFlaggedActive(int64_t time) const
{
    int32_t date = 0;
    if (!localDateNumber(time, date))
        return false;
    for (const auto& [id, gift] : gifts_)
        if (gift.flag && isActiveOn(gift, date))
            return true;
    return false;
}

bool HolidayGiftCfg::isIndulgeHoliday(int32_t key, int32_t value) const
{
    const std::vector<Range>* ranges = findIn(holidayLists_, key);
    if (ranges == nullptr)
        return false;
    for (const Range& range : *ranges)
        if (range.first <= value && value <= range.last)
            return true;
    return false;
}

int32_t HolidayGiftCfg::getIdByDate(int32_t date) const
{
    for (const auto& [id, gift] : gifts_)
        if (gift.date == date)
            return id;
    return 0;
}

const HolidayGiftRecord* HolidayGiftCfg::getGift(int32_t id) const
{
    return findIn(gifts_, id);
}

bool HolidayGiftCfg::load()
{
    return loadHolidayGift() && loadIndulgeHoliday();
}

bool HolidayGiftCfg::loadHolidayGift()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/HolidayGift/HolidayGift.csv", kSourceFile, 179,
                   "HolidayGiftCfg::loadHolidayGift [HolidayGift.csv]文件打开失败"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        HolidayGiftRecord r;
        r.id = cellInt(csv, row, 0);
        int32_t ymd[3];
        if (!readInts(cellText(csv, row, 1), "#", 3, ymd))
            return false;
        r.year = ymd[0];
        r.month = ymd[1];
        r.day = ymd[2];
        // Kept in 32 bits as the field is; worked out wide so that no number of the file can overflow.
        r.date = static_cast<int32_t>(int64_t{r.year} * 10000 + int64_t{r.month} * 100 + r.day);
        r.activeDates = intList(cellText(csv, row, 2), "#");
        if (r.activeDates.size() >= 3)
            return false;
        r.name = cellText(csv, row, 3);
        r.text = cellText(csv, row, 4);
        int32_t pair[2] = {0, 0};
        for (int32_t col = 5; col <= 6; ++col)
        {
            const PairCell cell = readPairCell(cellText(csv, row, col), pair);
            if (cell == PairCell::Malformed)
                return false;
            if (cell == PairCell::Pair)
            {
                (col == 5 ? r.param5a : r.param6a) = pair[0];
                (col == 5 ? r.param5b : r.param6b) = pair[1];
            }
        }
        for (int32_t col = 7; col <= 11; ++col)
        {
            const PairCell cell = readPairCell(cellText(csv, row, col), pair);
            if (cell == PairCell::Malformed && col != 11)
                return false;
            if (cell == PairCell::Pair)
                r.pairs.emplace_back(pair[0], pair[1]);
        }
        r.flag = cellText(csv, row, 12).compareNoCase("是") == 0;
        gifts_[r.id] = std::move(r);
    }
    return true;
}

bool HolidayGiftCfg::loadIndulgeHoliday()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/HolidayGift/IndulgeHoliday.csv", kSourceFile, 350,
                   "HolidayGiftCfg::loadIndulgeHoliday [IndulgeHoliday.csv]文件打开失败"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        std::vector<Range>& list = holidayLists_[cellInt(csv, row, 0)];
        forEachEntry(cellText(csv, row, 1), ";", "#",
                     [&](const std::vector<String>& pieces)
                     {
                         if (pieces.size() >= 2)
                         {
                             const int32_t a = pieces[0].toInt(), b = pieces[1].toInt();
                             if (a <= b)
                                 list.push_back({a, b});
                         }
                         else if (pieces.size() == 1)
                         {
                             const int32_t v = pieces[0].toInt();
                             list.push_back({v, v});
                         }
                     });
    }
    return true;
}
