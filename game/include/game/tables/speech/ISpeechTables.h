// Speech rules of players, monsters and pets ("GameConfig/csv/AI/SkillSpeak.csv", "monsterSpeak.csv",
// "petSpeakIndex.csv") and two tables of special monsters: HP division ("monsterDivideHp.csv") and model
// changes ("monsterChangeModel.csv").
#pragma once

#include <cstdint>
#include <vector>

// Who speaks (0: the cell named none).
enum SpeakerKind : int32_t
{
    SPEAKER_NONE = 0,
    SPEAKER_PLAYER = 1,  // "玩家"
    SPEAKER_MONSTER = 2, // "怪物"
    SPEAKER_PET = 3,     // "宠物"
    SPEAKER_ALL = 4,     // "所有"
};

// In which state of the speaker a rule applies (-1: the cell named none).
enum SpeakLifeState : int32_t
{
    SPEAK_STATE_NONE = -1,
    SPEAK_ALIVE = 0,         // "生存状态"
    SPEAK_DEAD = 1,          // "死亡状态"
    SPEAK_ALIVE_OR_DEAD = 2, // "生存死亡状态"
};

struct SkillSpeakCfgRecord
{
    int32_t id = 0;
    int32_t speakerKind = SPEAKER_NONE;
    int32_t value2 = 0;
    float value3 = 0;
    int32_t lifeState = SPEAK_STATE_NONE;
    int32_t value5 = 0;
    int32_t value6 = 0;
};

struct MonsterSpeakCfgRecord
{
    int32_t id = 0;
    float value1 = 0;
    int32_t lifeState = SPEAK_STATE_NONE;
    int32_t value3 = 0;
};

struct PetSpeakIndexCfgRecord
{
    int32_t id = 0;
    int32_t speakIndex1 = 0;
    int32_t speakIndex2 = 0;
    int32_t speakIndex3 = 0;
    int32_t speakIndex4 = 0;
};

struct MonsterDivideHpCfgRecord
{
    int32_t id = 0;
    bool divideHp = false; // the HP amount is split among the action's entities
    std::vector<int32_t> values;
};

struct MonsterChangeModelsCfgRecord
{
    int32_t id = 0;
    std::vector<int32_t> modelIds;
    bool changeFlag = false;
};

// Each loads with create(path): false (logged, table kept) for a null path or a file that does not open;
// a later row of an id replaces the record.
class ISkillSpeakCfg
{
public:
    virtual const SkillSpeakCfgRecord* getSkillSpeak(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~ISkillSpeakCfg() = default;
};

class IMonsterSpeakCfg
{
public:
    virtual const MonsterSpeakCfgRecord* getMonsterSpeak(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IMonsterSpeakCfg() = default;
};

class IPetSpeakIndexCfg
{
public:
    virtual const PetSpeakIndexCfgRecord* getPetSpeakIndex(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IPetSpeakIndexCfg() = default;
};

class IMonsterDivideHpCfg
{
public:
    virtual const MonsterDivideHpCfgRecord* getMonsterDivideHp(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IMonsterDivideHpCfg() = default;
};

class IMonsterChangeModelsCfg
{
public:
    virtual const MonsterChangeModelsCfgRecord* getMonsterChangeModels(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IMonsterChangeModelsCfg() = default;
};
