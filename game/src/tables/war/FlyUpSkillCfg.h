#pragma once

#include "game/tables/war/FlyUpSkill.h"
#include "war/WarCfgClass.h"

class CFlyUpSkillCfg final : public WarCfgBase<CFlyUpSkillCfg, 53>
{
public:
    virtual ~CFlyUpSkillCfg() = default;
    void create() override;

    // The skill at (column - 1) * 3 + (position - 1) of the school's eighteen; null for a school the file does
    // not name, a column outside 1 to 6 or a position outside 1 to 3.
    const FlyUpSkillCfgRecord* getSkillCfg(int32_t school, int32_t column, int32_t position) const;
    // 0 when the column has no unlock level.
    int32_t getUnlockLevel(int32_t column) const;
    // The skill points that every level up to this one grants in all.
    int32_t getLearnablePoints(int32_t level) const;
    const FlyUpSkillExCfg* getFlyUpSkillExCfg() const { return &settings_; }

    void LoadFlyUpSkillExCfg();
    // The effects of one cell at ";"; false for a malformed gem bonus. Effects the parser refuses are dropped.
    static bool ParseEffect(const Tavik::String& cell, std::vector<EffectCfgItem>& out);

private:
    std::map<int32_t, std::array<FlyUpSkillCfgRecord, 18>> skills_;
    FlyUpSkillExCfg settings_;
};

WAR_CFG_CLASS(53, CFlyUpSkillCfg)
