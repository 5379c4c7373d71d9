#include "tables/war/CuttingedgeSprintCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

const SprintAwardList* CuttingedgeSprintInfo::getGroupAwards(uint8_t group) const
{
    if (group == 0)
        return &baseAwards;
    return static_cast<size_t>(group - 1) < tiers.size() ? &tiers[static_cast<size_t>(group - 1)].awards : nullptr;
}

SprintAwardList CuttingedgeSprintCfg::parseAwards(const String& cell)
{
    const std::vector<int32_t> v = intList(cell, "#");
    SprintAwardList out;
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        out.emplace_back(v[i], v[i + 1]);
    return out;
}

void CuttingedgeSprintCfg::loadCuttingedgeSprintCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/NewServerActv/CuttingedgeSprint.csv"))
    {
        TABLE_ERROR("..\\..\\..\\Common\\WarSystem\\NewServerActv\\CuttingedgeSprint\\CuttingedgeSprintCfg", 42,
                    "NewServerActv/CuttingedgeSprint.csv [%s]文件打开失败",
                    "CuttingedgeSprintCfg::loadCuttingedgeSprintCfg");
        return;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CuttingedgeSprintInfo r;
        r.sprintIndex = low8(cellInt(csv, row, 0));
        r.column1Value = cellInt(csv, row, 1);
        r.column2Value = cellInt(csv, row, 2);
        r.text = cellText(csv, row, 3);
        r.column4Value = cellInt(csv, row, 4);
        r.baseAwards = parseAwards(cellText(csv, row, 5));
        int32_t col = 6;
        while (r.tiers.size() < 3)
        {
            const std::vector<int32_t> bounds = intList(cellText(csv, row, col++), "#");
            if (bounds.size() != 1 && bounds.size() != 2)
                break; // the tiers end, and no further column of the row is read
            CuttingedgeSprintTier tier;
            tier.low = bounds.front();
            tier.high = bounds.back();
            tier.awards = parseAwards(cellText(csv, row, col++));
            r.tiers.push_back(std::move(tier));
        }
        sprints_[r.sprintIndex] = std::move(r);
    }
}

const CuttingedgeSprintInfo* CuttingedgeSprintCfg::getSprintInfo(uint8_t index) const
{
    return findIn(sprints_, index);
}
