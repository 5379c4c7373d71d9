// The skill table: the static definition of every skill by id (from the binary table "GameConfig/csv/Skill.dbc")
// and the per-skill coefficients (from "GameConfig/csv/SkillXiShu.csv").
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

// One piece of a rate list: one number n reads (10000, n, 0).
struct SkillRateTriple
{
    int32_t rate = 0;
    int32_t value = 0;
    int32_t extra = 0;
};

struct SkillIntIntFloat
{
    int32_t first = 0;
    int32_t second = 0;
    float factor = 0;
};

struct SkillIntPair
{
    int32_t first = 0;
    int32_t second = 0;
};

struct SkillKindValues
{
    int32_t kind = 0; // 0..3
    std::vector<int32_t> values;
};

// The skill's special mechanic: its code (0: none) and its numbers.
struct SkillTeShuParam
{
    int32_t kind = 0;
    std::vector<float> values;
};

// One skill. Members named after their column keep what the battle and window code reads from them; the
// reserved ones are not in the table and keep the values the loader gives them.
struct SkillCfgRecord
{
    int32_t skillId = 0;
    Tavik::String name;
    Tavik::String iconName; // in the image set "DynamicalIconImageSet"
    Tavik::String description;
    uint8_t column5 = 0;
    uint8_t column12 = 0;
    uint8_t canCombineAttack = 0;
    uint8_t skillClass = 0; // 11: the special-skill class
    Tavik::String text13;
    int32_t column6 = 0;
    int32_t category = 0;
    int32_t level = 0;
    int32_t reservedInt1 = 0;
    uint8_t reservedByte1 = 0;
    uint8_t column15 = 0;
    bool column8Flag = false;
    uint8_t damageType = 0; // 1 physical, any other magic
    uint8_t isArea = 0;
    uint8_t reservedByte2 = 1;
    Tavik::String attackStyle = "近战";
    int32_t isMagic = 0;
    int32_t performanceId = 0;
    int32_t performanceId2 = 0;
    int32_t reservedInt2 = 0;
    int32_t reservedInt3 = 0;
    uint8_t skillKind = 0; // 3: a proficiency skill
    int32_t reservedInt4 = 0;
    int32_t targetArea = 0;
    int32_t reservedInt5 = 0;
    int32_t mpCostPercent = 0;
    float mpCostFactor = 0;
    int32_t hpCostPercentOfMax = 0;
    int32_t hpCost = 0;
    int32_t hpCostPercent = 0;
    int32_t rageCostPercent = 0;
    int32_t rageCost = 0;
    std::vector<SkillIntPair> reservedPairs;
    int32_t maxHpPercentToUse = 0; // 0: no limit
    int32_t minHpPercentToUse = 0; // 0: no limit
    int8_t weaponLimit = 0;
    uint8_t isActive = 0;
    uint8_t column24 = 0;
    uint8_t targetSide = 0;
    uint8_t targetLifeState = 0; // 0 alive, 1 dead, 2 either
    uint8_t column27 = 0;
    uint8_t targetShape = 0; // 13, 14, 15: self-defined shapes
    uint8_t reservedByte3 = 0;
    uint8_t reservedByte4 = 0;
    uint8_t attackCounts[2] = {0, 0};
    uint8_t reservedByte5 = 0;
    std::vector<int32_t> reservedInts;
    int32_t column30 = 0;
    float reservedFactor1 = 1.0f;
    int32_t reservedInts8[8] = {};
    uint8_t reservedByte6 = 0;
    std::vector<SkillRateTriple> rateTriples31;
    int32_t reservedInt6 = 0;
    float reservedFactor2 = 2.0f;
    int32_t reservedInt7 = 0;
    int32_t reservedInt8 = 0;
    std::vector<EffectCfgItem> effects;    // columns 32 to 35
    std::vector<EffectCfgItem> effectList; // column 36
    uint8_t reservedByte7 = 1;
    uint8_t reservedByte8 = 0;
    std::vector<int32_t> targetIdList; // empty: any target
    std::vector<int32_t> secondTargetIdList;
    Tavik::String reservedText;
    uint8_t reservedByte9 = 0;
    float reservedFloat1 = 0;
    int32_t reservedInt9 = 0;
    float reservedFloat2 = 0;
    std::vector<float> reservedFloats;
    std::vector<SkillIntIntFloat> intIntFloats38;
    std::vector<SkillRateTriple> rateTriples39;
    std::vector<SkillKindValues> kindValues40;
    std::vector<int32_t> intList41;
    int32_t reservedInt10 = 0;
    float reservedFloat3 = 0;
    std::vector<int32_t> intList42;
    uint8_t reservedByte10 = 0;
    std::vector<EffectCfgItem> reservedEffects;
    int32_t reservedInt11 = 0;
    std::vector<SkillRateTriple> reservedRateTriples;
    std::vector<SkillIntPair> pairs43;
    std::vector<SkillIntPair> pairs44;
    std::vector<EffectCfgItem> extraEffects; // columns 45 and 46
    bool column47Flag = false;
    std::vector<int32_t> intList48;
    int32_t column49 = 0;
    int32_t column50 = 0;
    int32_t reservedInt12 = 0;
    float reservedFloat4 = 0;
    int32_t targetPick = 0; // 1 fastest, 2 lowest physical defence, 3 lowest magic defence, 4 least HP, 5 lowest HP %
    SkillTeShuParam teShuParam;
    bool column53Flag = false;
    int32_t column54 = 0;
    int32_t ratingPoints = 0;
    bool column56Flag = true;
    std::vector<int32_t> activateOn; // 0 combo, 1 pursuit, 2 dodge
};

struct SkillXiShuSet
{
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
};

struct SkillXiShuRecord
{
    int32_t skillId = 0;
    Tavik::String name;
    float column2A = 0;
    float column2B = 0;
    SkillXiShuSet set3, set4, set5, set6, set7;
    int32_t column8 = 0;
    SkillXiShuSet set9, set10, set11;
    int32_t column12 = 0;
    float column13 = 0;
    std::vector<float> list14;
    SkillXiShuSet set15;
    float column16 = 0;
    SkillXiShuSet set17;
    float column18 = 0;
    int32_t column19 = 0;
    int32_t column20 = 0;
    int32_t column21 = 0;
    SkillXiShuSet set22;
    int32_t column23 = 0;
    SkillXiShuSet set24;
    float column25 = 0;
    SkillXiShuSet set26, set27, set28;
};

class ISkillCfg
{
public:
    // The record of a skill id, or null.
    virtual const SkillCfgRecord* getSkillCfg(int32_t skillId) const = 0;
    // The coefficients of a skill id, or null.
    virtual const SkillXiShuRecord* getSkillXiShuCfg(int32_t skillId) const = 0;

protected:
    ~ISkillCfg() = default;
};
