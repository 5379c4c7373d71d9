#pragma once

#include "game/tables/biology/IMonsterAIMapCfg.h"

#include <unordered_map>

class MonsterAIMapCfg final : public IMonsterAIMapCfg
{
public:
    const MonsterAISkillGroup* getAiSkillGroup(int32_t groupId) const override;
    // "GameConfig/csv/Biology/AiSkillGroup.csv": group id (column 0) and two "#" lists (columns 2 and 3); the
    // last row of a group id wins. False when the file does not open.
    bool loadAiSkillGroup();
    // The load the manager's full load sequence runs.
    bool create() { return loadAiSkillGroup(); }

private:
    std::unordered_map<int32_t, MonsterAISkillGroup> groups_;
};
