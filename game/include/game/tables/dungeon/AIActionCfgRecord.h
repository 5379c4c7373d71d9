// One scripted dungeon action, as the dungeon AI action table ("GameConfig/csv/FB/FBControl.csv") and the
// common dungeon action table ("GameConfig/csv/FB/CommonFBControl.csv") hold it.
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

// Action codes of column 5.
enum AIActionKind : int32_t
{
    AI_ACTION_NONE = 0,
    AI_ACTION_IDLE = 1,   // "休闲"
    AI_ACTION_ATTACK = 2, // "攻击"
    AI_ACTION_RUN = 3,    // "跑步"
    AI_ACTION_DIE = 4,    // "死亡"
};

struct AIActionPoint
{
    int16_t x = 0;
    int16_t y = 0;
};

// The actor of an action: 1..5 a team position, 10 nobody (the dungeon-control window speaks), any other
// value a scene entity.
inline constexpr int32_t AI_ACTOR_NOBODY = 10;

struct AIActionCfgRecord
{
    int32_t id = 0;
    int32_t param1 = 0; // kept
    int32_t actor = 0;
    Tavik::String speech;
    std::vector<AIActionPoint> points; // the actor moves to the last one
    int32_t action = AI_ACTION_NONE;
    int32_t param6 = 0; // kept
    int32_t param7 = 0; // kept
    EffectCfgItem effect;
    int32_t point9Flag = 0; // not 0 and no points: the actor moves to (point9X, point9Y)
    int32_t point9X = 0;
    int32_t point9Y = 0;
    Tavik::String point9Text; // kept
    Tavik::String text10;
    Tavik::String text11;
};
