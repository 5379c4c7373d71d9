// The fly-up skills (activity 53), under "GameConfig/csv/WarSystem/FlyUp/", both by position: eighteen skills
// per school ("FlyUpSkill.csv", at least 198 rows) and one row of settings ("FlyUpSkillEX.csv").
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

struct FlyUpSkillLevelCfg
{
    std::vector<EffectCfgItem> effects;
    Tavik::String text; // the level's effect as the skill window describes it
};

struct FlyUpSkillCfgRecord
{
    Tavik::String name;
    int32_t silverCost = 0; // per level learned
    int32_t pillCost = 0;   // pills per level learned
    std::array<FlyUpSkillLevelCfg, 5> levels;
    Tavik::String icon;
    Tavik::String greyIcon; // while the player's level of the skill is 0
};

struct FlyUpMaterialCfg
{
    int32_t itemId = 0;
    int32_t count = 0;
};

struct FlyUpPointRange
{
    int32_t hi = 0;
    int32_t lo = 0;
    uint8_t points = 0; // every level from lo to hi grants these
};

struct FlyUpSkillExCfg
{
    int32_t pillItemId = 0;
    int32_t craftLimit = 0;
    std::vector<FlyUpMaterialCfg> materials; // at most three
    float pillRate = 0.0f;
    float silverRate = 0.0f;
    std::map<int32_t, int32_t> unlockLevels; // column 1 to 6 -> the character level that unlocks it
    std::vector<FlyUpPointRange> pointRanges;
};
