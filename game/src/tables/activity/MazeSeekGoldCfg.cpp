#include "tables/activity/MazeSeekGoldCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/MazeSeekGold/MazeSeekGoldCfg";

} // namespace

const MazeSeekGoldCfgRecord* MazeSeekGoldCfg::getMazeSeekGoldCfg(int32_t id) const
{
    return findIn(records_, id);
}

bool MazeSeekGoldCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "MazeSeekGoldCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MazeSeekGoldCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.value1 = cellInt(csv, row, 1);
        for (int32_t k = 0; k < 3; ++k)
            readClockHourMinute(cellText(csv, row, 2 + k), r.clockPairs[k]);
        readNumbersAndText(cellText(csv, row, 5), r.entryA);
        for (int32_t col = 6; col <= 7; ++col)
        {
            MazeSeekGoldEntry entry;
            if (readNumbersAndText(cellText(csv, row, col), entry))
                r.entries.push_back(std::move(entry));
        }
        readNumbersAndText(cellText(csv, row, 8), r.entryB);
        readInts(cellText(csv, row, 9), "#", 2, r.pairs[0], Count::AtLeast);
        readInts(cellText(csv, row, 10), "#", 2, r.pairs[1], Count::AtLeast);
        for (int32_t i = 0; i < 3; ++i)
            r.values11[i] = cellInt(csv, row, 11 + i);
        r.list1 = intList(cellText(csv, row, 14), "#");
        r.values15[0] = cellInt(csv, row, 15);
        r.values15[1] = cellInt(csv, row, 16);
        readInts(cellText(csv, row, 17), "#", 4, r.values17, Count::AtLeast);
        r.list2 = intList(cellText(csv, row, 18), "#");
        r.list3 = intList(cellText(csv, row, 19), "#");
        r.list4 = intList(cellText(csv, row, 20), "#");
        records_[r.id] = std::move(r);
    }
    return true;
}

const MazeSeekGoldMonsterCfgRecord* MazeSeekGoldMonsterCfg::getMazeSeekGoldMonsterCfg(int32_t value) const
{
    for (const auto& [row, r] : records_)
        if (r.rangeMin <= value && value <= r.rangeMax)
            return &r;
    return nullptr;
}

bool MazeSeekGoldMonsterCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "MazeSeekGoldMonsterCfg::create [%s]文件打开失败",
                   path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MazeSeekGoldMonsterCfgRecord r;
        const std::vector<int32_t> range = intList(cellText(csv, row, 0), "#");
        if (range.size() >= 2)
        {
            r.rangeMin = range[0];
            r.rangeMax = range[1];
        }
        r.value = cellInt(csv, row, 1);
        const std::vector<float> factors = floatList(cellText(csv, row, 2), "#");
        if (factors.size() >= 2)
        {
            r.factors[0] = factors[0];
            r.factors[1] = factors[1];
        }
        // Pieces two at a time within each group; an unpaired last piece is dropped.
        for (const std::vector<int32_t>& group : entryLists(cellText(csv, row, 3)))
            for (size_t i = 0; i + 1 < group.size(); i += 2)
            {
                r.firstOfPairs.push_back(group[i]);
                r.secondOfPairs.push_back(group[i + 1]);
            }
        for (int32_t col = 4; col <= 7; ++col)
        {
            const std::vector<float> v = floatList(cellText(csv, row, col), "#");
            if (v.size() >= 2)
            {
                r.firstFloats.push_back(v[0]);
                r.secondFloats.push_back(v[1]);
            }
        }
        r.list1 = intList(cellText(csv, row, 8), "#");
        r.list2 = intList(cellText(csv, row, 9), "#");
        records_[row] = std::move(r);
    }
    return true;
}
