#include "tables/prize/PrizeQianDaoCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/7DayPrizeCfg/PrizeQianDaoCfg";

} // namespace

const PrizeQianDaoRecord* PrizeQianDaoCfg::getMonthPrizes(uint32_t monthIndex) const
{
    return monthIndex < kMonths ? months_[monthIndex] : nullptr;
}

bool PrizeQianDaoCfg::create()
{
    const char* const path = "GameConfig/csv/ActivePrize/PrizeQianDao.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, 24, "PrizeQianDaoCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t month = cellInt(csv, row, 0);
        PrizeQianDaoRecord r;
        r.day = static_cast<uint8_t>(cellInt(csv, row, 1));
        int32_t item[2];
        if (readInts(cellText(csv, row, 2), "#", 2, item))
        {
            r.itemId = item[0];
            r.itemCount = item[1];
        }
        r.param3 = cellInt(csv, row, 3);
        r.count4 = cellInt(csv, row, 4);
        r.count5 = cellInt(csv, row, 5);
        if (month >= 1 && month <= kMonths && r.day >= 1 && r.day <= kDays)
            months_[month - 1][r.day - 1] = r;
    }
    return true;
}

const PrizeNewServerRecord* PrizeNewServerCfg::getPrize(int32_t id) const
{
    return findIn(prizes_, id);
}

bool PrizeNewServerCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/ActivePrize/PrizeNewServer.csv", kSourceFile, 76,
                   "PrizeNewServerCfg::create [%s]文件打开失败", "PrizeNewServer.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PrizeNewServerRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        const std::vector<String> dates = split(cellText(csv, row, 2), "-");
        int32_t start[3], end[3];
        if (dates.size() == 2 && readInts(dates[0], "#", 3, start) && readInts(dates[1], "#", 3, end))
        {
            r.startYear = start[0];
            r.startMonth = start[1];
            r.startDay = start[2];
            r.endYear = end[0];
            r.endMonth = end[1];
            r.endDay = end[2];
        }
        for (const std::array<int32_t, 2>& reward : intEntries<2>(cellText(csv, row, 3), ";", "#"))
            r.rewards.emplace_back(reward[0], reward[1]);
        r.param4 = cellInt(csv, row, 4);
        r.requiredAmount = cellInt(csv, row, 5);
        r.param6 = cellInt(csv, row, 6);
        prizes_[r.id] = std::move(r);
    }
    return true;
}

bool PrizeNewServerCfg::isInDateRange(int32_t id) const
{
    const PrizeNewServerRecord* r = getPrize(id);
    int32_t today = 0;
    if (r == nullptr || !localDateNumber(now(), today))
        return false;
    // In 64 bits: the file's numbers may be of any size.
    const int64_t start = int64_t{r->startYear} * 10000 + int64_t{r->startMonth} * 100 + r->startDay;
    const int64_t end = int64_t{r->endYear} * 10000 + int64_t{r->endMonth} * 100 + r->endDay;
    return start <= today && today <= end;
}
