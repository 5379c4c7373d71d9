#include "tables/activity/MakeSnowManCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

const MakeSnowManCfgRecord* MakeSnowManCfg::getMakeSnowManCfg(int32_t id) const
{
    return findIn(records_, id);
}

std::vector<int32_t> MakeSnowManCfg::getColumn1List() const
{
    std::vector<int32_t> out;
    for (const auto& [id, r] : records_)
        out.push_back(r.column1);
    return out;
}

bool MakeSnowManCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/MakeSnowMan/makeSnowManCfg", __LINE__, "MakeSnowManCfg::create [%s]文件打开失败",
                   path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto list = [&](int32_t col) { return intList(cellText(csv, row, col), "#"); };
        MakeSnowManCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.column1 = cellInt(csv, row, 1);
        r.listA = list(2);
        r.listB = list(3);
        readClockHourMinute(cellText(csv, row, 4), r.clock1);
        readClockHourMinute(cellText(csv, row, 5), r.clock2);
        r.value6 = cellInt(csv, row, 6);
        readInts(cellText(csv, row, 7), "#", 4, r.values7, Count::AtLeast);
        r.listC = list(8);
        for (int32_t k = 0; k < 9; ++k)
            readInts(cellText(csv, row, 9 + k), "#", 2, r.pairs[k], Count::AtLeast);
        r.value18 = cellInt(csv, row, 18);
        readFloats(cellText(csv, row, 19), "#", 2, r.floatPair, Count::AtLeast);
        r.listD = list(20);
        r.values21[0] = cellInt(csv, row, 21);
        r.values21[1] = cellInt(csv, row, 22);
        readInts(cellText(csv, row, 23), "#", 5, r.values23, Count::AtLeast);
        r.listE = list(24);
        const std::vector<std::vector<int32_t>> groups = entryLists(cellText(csv, row, 25));
        for (size_t g = 0; g < groups.size() && g < 4; ++g)
            r.groupLists[g] = groups[g];
        r.listF = list(26);
        records_[r.id] = std::move(r);
    }
    return true;
}
