#include "tables/activity/ChiYouWarCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

int32_t valueOf(const std::map<int, int>& map, int32_t key)
{
    const auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

} // namespace

void ChiYouWarCfg::readStageRows(const Tavik::Csv& csv, int32_t first, std::vector<ChiYouWarStageRow>& rows,
                                 ChiYouWarStageSettings& settings)
{
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ChiYouWarStageRow entry;
        entry.id = static_cast<int16_t>(cellInt(csv, row, first));
        const std::vector<String> range = split(cellText(csv, row, first + 1), "-");
        if (range.size() == 2)
        {
            readClock(range[0], entry.startTime, Count::AtLeast);
            readClock(range[1], entry.endTime, Count::AtLeast);
        }
        entry.stageValue = cellInt(csv, row, first + 2);
        if (entry.stageValue > 0)
            settings.lastStageValue = entry.stageValue;
        for (const std::vector<int32_t>& g : entryLists(cellText(csv, row, first + 3)))
            if (g.size() >= 3)
            {
                entry.values.push_back(g[0]);
                entry.pairs.emplace_back(static_cast<int16_t>(g[1]), static_cast<int16_t>(g[2]));
            }
        if (entry.stageValue <= 0)
            return;
        rows.push_back(std::move(entry));
    }
}

void ChiYouWarCfg::readStageSettings(const Tavik::Csv& csv, int32_t first, ChiYouWarStageSettings& settings)
{
    settings.firstValue = static_cast<int16_t>(cellInt(csv, 0, first));
    const std::vector<String> timed = split(cellText(csv, 0, first + 1), "#");
    if (timed.size() == 2)
    {
        readClock(timed[0], settings.time1, Count::AtLeast);
        settings.time1Value = timed[1].toInt();
    }
    readClock(cellText(csv, 0, first + 2), settings.time2);
    settings.secondValue = static_cast<int16_t>(cellInt(csv, 0, first + 3));
}

void ChiYouWarCfg::readStageMap(const Tavik::Csv& csv, int32_t col, std::map<int, int>& map)
{
    for (const std::vector<int32_t>& g : entryLists(cellText(csv, 0, col)))
        if (g.size() >= 2)
            map[g[0]] = g[1];
}

bool ChiYouWarCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv", "Common/WarSystem/ChiYouWar/ChiYouWarCfg",
                   __LINE__, "ChiYouWarCfg::create [GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv]文件打开失败"))
        return true;
    readStageRows(csv, 1, record_.firstStageRows, record_.firstStageSettings);
    readStageSettings(csv, 5, record_.firstStageSettings);
    readStageMap(csv, 9, record_.firstStageMap);
    readStageRows(csv, 10, record_.secondStageRows, record_.secondStageSettings);
    readStageSettings(csv, 14, record_.secondStageSettings);
    for (int32_t n : intList(cellText(csv, 0, 18), "#"))
        if (n > 0)
            record_.sequence.push_back(n);
    readStageMap(csv, 19, record_.secondStageMap);
    return true;
}

int32_t ChiYouWarCfg::getSequenceIndex(int32_t value) const
{
    const auto& s = record_.sequence;
    const auto it = std::find(s.begin(), s.end(), value);
    return it == s.end() ? -1 : static_cast<int32_t>(it - s.begin()) + 1;
}

int32_t ChiYouWarCfg::getFirstStageValue(int32_t key) const
{
    return valueOf(record_.firstStageMap, key);
}

int32_t ChiYouWarCfg::getSecondStageValue(int32_t key) const
{
    return valueOf(record_.secondStageMap, key);
}

int32_t ChiYouWarCfg::getNextInSequence(int32_t value) const
{
    const auto& s = record_.sequence;
    const auto it = std::find(s.begin(), s.end(), value);
    return it == s.end() || it + 1 == s.end() ? -1 : *(it + 1);
}
