// What the battle commands need of an entity's skill subsystem (type id 12): its skills and their target
// checks.
#pragma once

#include "game/entity/IEntitySystem.h"

#include "tavik/String.h"

#include <cstdint>

class ISkill
{
public:
    virtual ~ISkill() = default;
    // 1 when the target is allowed; otherwise the reason is set (and, with report, shown).
    virtual int checkTarget(uint32_t target, Tavik::String& reason, int report) = 0;
    // The skill's row asks for no target check.
    virtual bool hasNoTargetCheck() const = 0;
};

class ISkillSystem : public IEntitySystem
{
public:
    static constexpr int kType = 12;

    virtual ISkill* getSkill(int32_t skillId) = 0;
    // The built-in skill of an instruction type (1, 7, 10).
    virtual ISkill* getTypeSkill(uint8_t insType) = 0;
    virtual void onBoutBegin() {}
};
