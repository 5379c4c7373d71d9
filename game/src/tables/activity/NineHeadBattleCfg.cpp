#include "tables/activity/NineHeadBattleCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

using namespace tables;

bool CNineHeadBattleCfg::LoadBattleData()
{
    constexpr const char* kPath = "GameConfig/csv/NineHead/NineHeadBattle.csv";
    battles_.clear();
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/NineHead/NineHeadBattleCfg", __LINE__,
                    "CNineHeadBattleCfg::LoadBattleData [%s]文件打开失败", kPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        if (id <= 0)
            continue;
        NineHeadBattleRecord& r = battles_[id];
        r.id = id;
        r.linkId = cellInt(csv, row, 1);
        for (int32_t i = 0; i < 4; ++i)
            r.numbers[i] = cellInt(csv, row, 2 + i);
    }
    return true;
}

const NineHeadBattleRecord* CNineHeadBattleCfg::getBattle(int32_t id) const
{
    const auto it = battles_.find(id);
    return it == battles_.end() ? nullptr : &it->second;
}

int32_t CNineHeadBattleCfg::getLinkedBattle(int32_t value) const
{
    if (value <= 0)
        return 0;
    if (const NineHeadBattleRecord* battle = getBattle(value))
        return battle->linkId;
    for (const auto& [id, battle] : battles_)
        if (battle.linkId == value)
            return id;
    return 0;
}
