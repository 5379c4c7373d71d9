// How a skill plays out in battle, by performance id ("GameConfig/csv/SkillPerformance.csv"), and the attack
// effects per model and action ("GameConfig/csv/ModelAttackEffectEx.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Where an attack effect is placed.
enum AttackEffectAnchor : int32_t
{
    ANCHOR_ATTACKER = 0,
    ANCHOR_SCREEN_CENTER = 1,
    ANCHOR_ENEMY_CENTER = 2,
    ANCHOR_FRIEND_CENTER = 3,
    ANCHOR_ENEMY_FRIEND_CENTER = 4,
};

struct AttackEffectEntry
{
    Tavik::String name;
    int32_t anchor = ANCHOR_ATTACKER;
};

struct SkillEffectGroup
{
    int32_t number = 0; // 1-based position in the cell
    std::vector<Tavik::String> names;
    std::vector<AttackEffectEntry> effects;
};

using TextList = std::vector<Tavik::String>;

struct SkillPerformanceCfgRecord
{
    int32_t id = 0;
    int32_t preActionType = 0;
    TextList preAction;
    int32_t moveType = 0;                // 0: the move to the target does not move
    std::vector<float> moveTargetOffset; // at least two entries
    TextList moveTargetAction;
    float moveTargetValue = 0;
    TextList attackActionPre;
    TextList attackAction;
    TextList attackActionFin;
    bool attackFlag = false;
    std::vector<AttackEffectEntry> attackActionPreEffect;
    std::vector<AttackEffectEntry> attackActionEffect;
    std::vector<AttackEffectEntry> attackActionFinEffect;
    int32_t moveBackType = 0;
    TextList moveBackAction;
    float moveBackValue = 0;
    TextList actionLists[4][8];       // only positions 0 and 1 are filled
    std::vector<int32_t> timeOffsets; // no column fills it
    bool attackEffectFlag = false;
    float value12 = 0;
    std::map<int32_t, SkillEffectGroup> effectGroups;
    int32_t direction = 0; // 0 none, 1 left, 2 right, 3 front, 4 back
    float distance = 0;
    std::vector<std::pair<int32_t, float>> directionSteps;
    TextList extraNames;
    int32_t pairFirst = 0;
    int32_t pairSecond = 0;
};

class ISkillPerformanceCfg
{
public:
    virtual const SkillPerformanceCfgRecord* getSkillPerformance(int32_t id) const = 0;

protected:
    ~ISkillPerformanceCfg() = default;
};

struct ModelAttackEffectCfgRecord
{
    int32_t modelId = 0;
    Tavik::String actionName;
    Tavik::String effectName; // empty: no effect
};

class IModelAttackEffectCfg
{
public:
    virtual const ModelAttackEffectCfgRecord* getModelAttackEffect(int32_t modelId,
                                                                   const Tavik::String& actionName) const = 0;

protected:
    ~IModelAttackEffectCfg() = default;
};
