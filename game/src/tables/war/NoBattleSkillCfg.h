#pragma once

#include "game/tables/war/NoBattleSkill.h"
#include "war/WarCfgClass.h"

#include <map>

class NoBattleSkillCfg final : public WarCfgBase<NoBattleSkillCfg, 20>
{
public:
    void create() override { loadSkillCfg(); }
    virtual const NoBattleSkillItem* getSkill(int32_t id) const;

    void loadSkillCfg();

private:
    std::map<int32_t, NoBattleSkillItem> skills_;
};

WAR_CFG_CLASS(20, NoBattleSkillCfg)
