// The monster AI skill groups by group id ("GameConfig/csv/Biology/AiSkillGroup.csv").
#pragma once

#include <cstdint>
#include <vector>

struct MonsterAISkillGroup
{
    int32_t groupId = 0;
    std::vector<int32_t> firstList;
    std::vector<int32_t> secondList;
};

class IMonsterAIMapCfg
{
public:
    virtual const MonsterAISkillGroup* getAiSkillGroup(int32_t groupId) const = 0;

protected:
    ~IMonsterAIMapCfg() = default;
};
