// The levels of the guild skills that players learn ("GameConfig/csv/Uinon/UnionSkillLearn.csv"), grouped by
// skill.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct UnionSkillLearnCfgRecord
{
    int32_t id = 0;
    int32_t level = 0;
    Tavik::String text;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
};

struct UnionSkillLearnGroup
{
    int32_t id = 0;
    int32_t maxLevel = 0;
    std::vector<UnionSkillLearnCfgRecord> levels; // in file order
};

class IUnionSkillLearnCfg
{
public:
    virtual bool create() = 0;
    // The groups in the order in which each skill id first occurs.
    virtual const std::vector<UnionSkillLearnGroup>& getSkillGroups() const = 0;

protected:
    ~IUnionSkillLearnCfg() = default;
};
