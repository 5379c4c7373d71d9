#pragma once

#include "game/tables/battle/IBattleSceneRandomEventCfg.h"

#include <unordered_map>

class BattleSceneRandomEventCfg final : public IBattleSceneRandomEventCfg
{
public:
    const BattleRandomEventRecord* getRandomEvent(int32_t id) const override;
    // Adds every row of the table at path, the last row of an id replacing the earlier; false for a null path
    // or a file that does not open.
    bool create(const char* path);

private:
    std::unordered_map<int32_t, BattleRandomEventRecord> events_;
};
