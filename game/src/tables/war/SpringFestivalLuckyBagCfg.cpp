#include "tables/war/SpringFestivalLuckyBagCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/TableTime.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "Common/WarSystem/SpringFestivalLuckyBag/SpringFestivalLuckyBagCfg";

} // namespace

void CSpringFestivalLuckyBagCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/SpringFestivalLuckyBag/SpringFestivalLuckyBag.csv", kSource,
                    __LINE__, "CSpringFestivalLuckyBagCfg::create"))
        return;
    bags_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        LuckyBagRecord r;
        r.id = cellInt(csv, row, 0);
        r.itemId = cellInt(csv, row, 1);
        r.column2 = cellInt(csv, row, 2);
        r.lockedScore = cellInt(csv, row, 3);
        r.fortuneCost = cellInt(csv, row, 4);
        for (const std::vector<String>& p : groups(cellText(csv, row, 5), ";", "#"))
        {
            if (p.size() != 2)
                continue;
            const int32_t quantity = p[0].toInt();
            const int32_t chance = p[1].toInt();
            if (quantity <= 0 || chance <= 0 || chance > 10000)
            {
                TABLE_ERROR(kSource, __LINE__, "春节福袋概率配置错误！ id = %d", r.id);
                return;
            }
            r.countWeights[quantity] = chance;
        }
        const std::vector<int32_t> date = intList(cellText(csv, row, 6), "#");
        if (date.size() != 3)
        {
            TABLE_ERROR(kSource, __LINE__, "春节福袋活动时间配置错误！ id = %d", r.id);
            return;
        }
        r.activityDate.tm_year = calendarYear(date[0]);
        r.activityDate.tm_mon = calendarMonth(date[1]);
        r.activityDate.tm_mday = date[2];
        r.timeDescription = cellText(csv, row, 7);
        bags_[r.id] = std::move(r);
    }
}

const LuckyBagRecord* CSpringFestivalLuckyBagCfg::getLuckyBagCfg(int32_t id) const
{
    return findIn(bags_, id);
}

int32_t CSpringFestivalLuckyBagCfg::drawCount(int32_t id) const
{
    const LuckyBagRecord* bag = getLuckyBagCfg(id);
    if (bag == nullptr)
        return 0;
    const int32_t draw = std::rand() % 10000;
    const auto it = firstAboveDraw(bag->countWeights.begin(), bag->countWeights.end(), draw,
                                   [](const auto& entry) { return entry.second; });
    return it == bag->countWeights.end() ? 0 : it->first;
}
