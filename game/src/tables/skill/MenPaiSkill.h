#pragma once

#include "game/tables/skill/IMenPaiSkill.h"

#include "tavik/Csv.h"

#include <map>
#include <set>

class MenPaiSkill final : public IMenPaiSkill
{
public:
    bool create(const char* path) override;
    void init() override;
    const MenPaiSkillCfgRecord* getSkillCfg(int32_t menPai, int32_t xi, int32_t level) const override;
    bool hasSkillId(int32_t id) const override { return ids_.count(id) != 0; }
    std::vector<int32_t> getSkillIds(int32_t menPai, int32_t xi) const override;

private:
    using Series = std::map<int32_t, MenPaiSkillCfgRecord>;
    // Entries of columns first .. first + 2 (a#b each), every one with the given level.
    void readIds(const Tavik::Csv& csv, int32_t row, int32_t first, MenPaiSkillCfgRecord& record);

    std::map<int32_t, std::map<int32_t, Series>> schools_;
    std::set<int32_t> ids_;
};
