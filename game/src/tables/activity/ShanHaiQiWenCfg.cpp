#include "tables/activity/ShanHaiQiWenCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <cstring>

using Tavik::String;
using namespace tables;

namespace
{

// The twelve earthly branches, the names of the two-hour periods.
const char* const kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

} // namespace

const ShanHaiQiWenCfgRecord* ShanHaiQiWenCfg::getShanHaiQiWenCfg(int32_t id) const
{
    return findIn(records_, id);
}

bool ShanHaiQiWenCfg::create()
{
    constexpr const char* path = "GameConfig/csv/ShanHaiQiWen/ShanHaiQiWenCfg.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/WarSystem/ShanHaiQiWen/ShanHaiQiWenCfg", __LINE__,
                   "ShanHaiQiWenCfg::create [%s]文件打开失败", path))
        return true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ShanHaiQiWenCfgRecord r;
        r.id = static_cast<int16_t>(cellInt(csv, row, 0));
        r.name = cellText(csv, row, 1);
        r.value2 = static_cast<int16_t>(cellInt(csv, row, 2));
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        for (const String& piece : split(cellText(csv, row, 5), "#"))
            for (int8_t i = 0; i < 12; ++i)
                if (std::strcmp(piece.c_str(), kBranches[i]) == 0)
                {
                    r.hours.push_back(i);
                    break;
                }
        const std::vector<String> window = split(cellText(csv, row, 6), "-");
        if (window.size() == 2)
        {
            readClock(window[0], r.startTime, Count::AtLeast);
            readClock(window[1], r.endTime, Count::AtLeast);
        }
        r.value7 = cellInt(csv, row, 7);
        r.value8 = static_cast<int16_t>(cellInt(csv, row, 8));
        r.playName = cellText(csv, row, 9);
        r.value10 = cellInt(csv, row, 10);
        for (const std::vector<int32_t>& g : entryLists(cellText(csv, row, 11)))
            if (g.size() == 4)
                r.entries.push_back({g[0], g[1] > 0, g[2], g[3], 0});
        r.value12 = cellInt(csv, row, 12);
        r.value13 = cellInt(csv, row, 13);
        r.flag14 = cellInt(csv, row, 14) > 0;
        for (const std::vector<int32_t>& g : entryLists(cellText(csv, row, 15)))
            if (g.size() == 2)
                r.pairs.emplace_back(static_cast<int16_t>(g[0]), static_cast<int16_t>(g[1]));
        for (const std::vector<int32_t>& g : entryLists(cellText(csv, row, 16)))
        {
            if (g.size() != 2)
                continue;
            for (ShanHaiQiWenEntry& entry : r.entries)
                if (entry.id == g[0])
                {
                    entry.extra = g[1];
                    break;
                }
        }
        r.value17 = cellInt(csv, row, 17);
        for (const std::vector<int32_t>& g : entryLists(cellText(csv, row, 18)))
            if (g.size() == 3)
                r.triples.push_back({g[0], g[1], g[2]});
        r.value19 = cellInt(csv, row, 19);
        records_[r.id] = std::move(r);
    }
    return true;
}
