#include "tables/war/OnlineTreasureCfg.h"

#include "tables/Lookup.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

#include <algorithm>
#include <cstdlib>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\OnlineTreasure\\OnlineTreasureCfg";

} // namespace

void COnlineTreasureCfg::parseIntPair(String text, String separator, int32_t* first, int32_t* second)
{
    int32_t v[2] = {0, 0};
    readInts(text, separator.c_str(), 2, v, Count::AtLeast);
    *first = v[0];
    *second = v[1];
}

void COnlineTreasureCfg::parseIntTriple(String text, String separator, int32_t* first, int32_t* second, int32_t* third)
{
    int32_t v[3] = {0, 0, 0};
    readInts(text, separator.c_str(), 3, v, Count::AtLeast);
    *first = v[0];
    *second = v[1];
    *third = v[2];
}

void COnlineTreasureCfg::loadBaseCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/OnlineTreasure/OnlineTreasureConf.csv", kSource, 113,
                    "COnlineTreasureCfg::loadBaseCfg"))
        return;
    if (csv.rowCount() < 1)
        return; // only row 0 is acted on
    OnlineTreasureBaseCfg& b = baseCfg_;
    parseIntTriple(cellText(csv, 0, 0), "#", &b.column0First, &b.column0Second, &b.column0Third);
    parseIntTriple(cellText(csv, 0, 1), "#", &b.endYear, &b.endMonth, &b.endDay);
    b.column2 = cellInt(csv, 0, 2);
    b.slotWaitMinutes = cellInt(csv, 0, 3);
    b.minSpeedUpSeconds = cellInt(csv, 0, 4);
    b.column5 = cellInt(csv, 0, 5);
    parseIntPair(cellText(csv, 0, 6), ":", &b.column6First, &b.column6Second);
    parseIntPair(cellText(csv, 0, 7), ":", &b.column7First, &b.column7Second);
    b.column8 = cellInt(csv, 0, 8);
    b.bonusTarget = cellInt(csv, 0, 9);
    b.column10 = cellInt(csv, 0, 10);
}

void COnlineTreasureCfg::loadTreasureCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/OnlineTreasure/OnlineTreasureType.csv", kSource, 68,
                    "COnlineTreasureCfg::loadTreasureCfg"))
        return;
    typeMap_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        OnlineTreasureTypeCfg r;
        r.id = cellInt(csv, row, 0);
        r.typeName = cellText(csv, row, 1);
        r.image = cellText(csv, row, 2);
        r.weight = cellInt(csv, row, 3);
        r.openMinutes = cellInt(csv, row, 4);
        r.column5 = cellInt(csv, row, 5);
        r.column6Text = cellText(csv, row, 6);
        for (const std::array<int32_t, 2>& e : intEntries<2>(cellText(csv, row, 7), ";", "#"))
            r.rewardItems.emplace_back(e[0], e[1]);
        typeMap_[r.id] = std::move(r);
    }
}

const OnlineTreasureTypeCfg* COnlineTreasureCfg::getTreasureTypeCfg(int32_t id) const
{
    return findIn(typeMap_, id);
}

int32_t COnlineTreasureCfg::drawTreasureType() const
{
    const int32_t draw = std::rand() % 10000;
    const auto it =
        firstAboveDraw(typeMap_.begin(), typeMap_.end(), draw, [](const auto& entry) { return entry.second.weight; });
    return it == typeMap_.end() ? 1 : it->first;
}

bool COnlineTreasureCfg::isLastTreasureType(int32_t id) const
{
    const int32_t last = typeMap_.empty() ? -1 : std::max(-1, typeMap_.rbegin()->first);
    return id == last;
}
