#include "tables/gift/FirstPunchCfg.h"

#include "tables/TableCells.h"
#include "tables/TableOpen.h"

using Tavik::String;
using namespace tables;

bool FirstPunchCfg::load(std::FILE* errorFile)
{
    constexpr const char* kPath = "GameConfig/csv/FirstPunch/FirstPunch.csv";
    Tavik::Csv csv(',');
    if (!openReported(csv, kPath, kPath, "Common/FirstPunch/FirstPunchCfg", 32, errorFile))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FirstPunchInfo r;
        r.id = cellInt(csv, row, 0);
        // Every piece uses up its place, valid or not.
        const std::vector<std::vector<String>> pairs = groups(cellText(csv, row, 1), ";", "#");
        for (size_t i = 0; i < pairs.size() && i < 3; ++i)
            if (pairs[i].size() == 2)
                r.pairList.emplace_back(pairs[i][0].toInt(), pairs[i][1].toInt());
        const std::vector<String> fixed = split(cellText(csv, row, 2), ";");
        if (!fixed.empty())
            exactPair(fixed[0], "#", r.fixedPair.first, r.fixedPair.second);
        const std::vector<std::vector<String>> counts = groups(cellText(csv, row, 3), ";", "#");
        for (size_t i = 0; i < counts.size() && i < 7; ++i)
        {
            if (counts[i].size() == 1)
                r.countList.emplace_back(counts[i][0].toInt(), 1);
            else if (counts[i].size() == 2)
                r.countList.emplace_back(counts[i][0].toInt(), counts[i][1].toInt());
        }
        r.number = cellInt(csv, row, 4);
        records_.push_back(std::move(r));
    }
    return true;
}

const FirstPunchInfo* FirstPunchCfg::getFirstPunch(int32_t id) const
{
    for (const FirstPunchInfo& r : records_)
        if (r.id == id)
            return &r;
    return nullptr;
}
