// The animal-protection activity's tables (the five files of "GameConfig/csv/ProtectAnimal/"): main rows,
// monsters, guide paths, awards and battles.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

enum ProtectAnimalMonsterType : int32_t
{
    PROTECT_MONSTER_OTHER = 0,
    PROTECT_MONSTER_COMMON = 1, // "一般"
    PROTECT_MONSTER_GUIDE = 2,  // "引导怪"
    PROTECT_MONSTER_BOSS = 3,   // "Boss怪"
};

enum ProtectAnimalTargetKind : int32_t
{
    PROTECT_TARGET_OTHER = 0,
    PROTECT_TARGET_MONSTER = 2,  // "Monster"
    PROTECT_TARGET_LOGICOBJ = 4, // "LogicObj"
};

struct ProtectAnimalTarget
{
    int32_t id = 0;
    int32_t kind = PROTECT_TARGET_OTHER;
    std::vector<int32_t> params;
};

struct ProtectAnimalCfgRecord
{
    int32_t id = 0;
    int32_t column1 = 0;
    std::vector<int32_t> column2Values;
    int32_t column3First = 0; // a:b
    int32_t column3Second = 0;
    int32_t column4First = 0;
    int32_t column4Second = 0;
    int32_t column5 = 0;
    std::vector<int32_t> column6Values;
    std::vector<ProtectAnimalTarget> targets;
    float column8 = 0;
    int32_t column9 = 0;
    int32_t monsterType = PROTECT_MONSTER_OTHER;
};

struct ProtectAnimalMonsterRecord
{
    int32_t id = 0;
    int32_t column1 = 0;
    int32_t column2 = 0;
    Tavik::String column3;
    float column4 = 0;
    int32_t column5 = 0;
};

struct ProtectAnimalPoint
{
    int16_t x = 0;
    int16_t y = 0;
};

// Points of the odd columns 1, 3, 5 ... (firstPoints) and of the column after each (secondPoints), both keyed by
// the odd column's number.
struct ProtectAnimalGuidePath
{
    std::map<uint8_t, std::vector<ProtectAnimalPoint>> firstPoints;
    std::map<uint8_t, std::vector<ProtectAnimalPoint>> secondPoints;
};

struct ProtectAnimalAwardRecord
{
    int32_t id = 0;
    int32_t column1First = 0; // a#b, (0, 0) for another count
    int32_t column1Second = 0;
    int32_t column2First = 0;
    int32_t column2Second = 0;
    int32_t column3First = 0;
    int32_t column3Second = 0;
    int32_t column4First = 0;
    int32_t column4Second = 0;
    int32_t column5 = 0;
    int32_t column6 = 0;
};

struct ProtectAnimalBattleGroup
{
    int32_t head = 0;
    std::vector<int32_t> values;
};

struct ProtectAnimalBattleRecord
{
    int32_t id = 0;
    std::vector<ProtectAnimalBattleGroup> groups;
};

class IProtectAnimalCfg
{
public:
    virtual bool create() = 0;
    virtual const ProtectAnimalMonsterRecord* getMonster(int32_t id) const = 0;
    virtual const ProtectAnimalCfgRecord* getCfgRow(int32_t id) const = 0;
    // Only the low 8 bits of the path id count.
    virtual const ProtectAnimalGuidePath* getGuidePath(int32_t pathId) const = 0;
    // A monster id drawn with rand() among the ids in ascending order; -1 when there are none.
    virtual int32_t getRandomMonsterId() const = 0;
    virtual int32_t getCfgRowCount() const = 0;
    virtual const ProtectAnimalAwardRecord* getAward(int32_t id) const = 0;
    virtual const ProtectAnimalBattleRecord* getBattle(int32_t id) const = 0;

protected:
    ~IProtectAnimalCfg() = default;
};
