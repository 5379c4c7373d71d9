#include "game/climgr/BattleTables.h"

#include <mutex>
#include <unordered_map>

const BattleSceneRow* BattleSceneCfg::getScene(int32_t id)
{
    if (id <= 0)
        return nullptr;
    static std::mutex lock;
    static std::unordered_map<int32_t, BattleSceneRow> rows;
    std::lock_guard<std::mutex> guard(lock);
    BattleSceneRow& row = rows[id];
    row.id = id;
    return &row;
}

const FormationRow* FormationCfg::getFormation(int32_t)
{
    return nullptr;
}

LineupPos LineupMgr::getPosition(int, int, int)
{
    return LineupPos{512.0f, 384.0f, 1};
}
