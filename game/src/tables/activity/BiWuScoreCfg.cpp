#include "tables/activity/BiWuScoreCfg.h"

#include "tables/TableRead.h"

using namespace tables;

bool CBiWuScoreCfg::create()
{
    scoreById_.clear();
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/ScoreMgr/BiWuScore.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        BiWuScoreRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        for (int32_t i = 0; i < 5; ++i)
            r.values[i] = cellInt(csv, row, 2 + i);
        r.param1 = cellInt(csv, row, 7);
        r.param2 = cellInt(csv, row, 8);
        r.param3 = cellInt(csv, row, 9);
        r.param4 = cellInt(csv, row, 10);
        scoreById_[r.id] = std::move(r);
    }
    return true;
}

const BiWuScoreRecord* CBiWuScoreCfg::getBiWuScore(int32_t id) const
{
    const auto it = scoreById_.find(id);
    return it == scoreById_.end() ? nullptr : &it->second;
}
