// The skills used outside battle (activity 20): "GameConfig/csv/XianMoBattle/NoBattleSkill.csv".
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct NoBattleSkillItem
{
    int32_t id = 0;
    Tavik::String text;
    Tavik::String icon;
    int32_t tipSkillId = 0;
    Tavik::String casterAction;
    std::vector<Tavik::String> castEffects;
    std::vector<Tavik::String> hitEffects;
    int32_t range = 0;    // map cells along each coordinate
    int32_t coolDown = 0; // seconds
    int32_t targetSelf = 0;
    EffectCfgItem effect;
};
