// The skills that mounts carry ("GameConfig/csv/Mount/MountSkill.csv", columns found by their header names).
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

enum MountSkillType : int32_t
{
    MOUNT_SKILL_NONE = 0,
    MOUNT_SKILL_PASSIVE = 1, // "被动"
    MOUNT_SKILL_ACTIVE = 2,  // "主动"
};

struct MountSkillCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t type = MOUNT_SKILL_NONE;
    Tavik::String resource;
    std::vector<EffectCfgItem> effects; // one per "技能效果" column that parses, in column order
    Tavik::String description;
};

class IMountSkillCfg
{
public:
    virtual bool load() = 0;
    virtual const MountSkillCfgRecord* getMountSkillCfg(int32_t id) const = 0;

protected:
    ~IMountSkillCfg() = default;
};
