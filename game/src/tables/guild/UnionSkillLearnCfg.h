#pragma once

#include "game/tables/guild/IUnionSkillLearnCfg.h"

#include <unordered_map>

class UnionSkillLearnCfg final : public IUnionSkillLearnCfg
{
public:
    // Appends the rows to their groups; false when the file does not open.
    bool create() override;
    const std::vector<UnionSkillLearnGroup>& getSkillGroups() const override { return groups_; }

private:
    std::vector<UnionSkillLearnGroup> groups_;
    std::unordered_map<int32_t, size_t> index_; // skill id -> position in groups_
};
