// The biology table: monsters and NPCs (Monster.dbc), the creators, spawn templates and paths of every map,
// the monsters' battle AI, the monster interaction records and the AI speech tables. Lookups hand out
// pointers into the table's stores, valid as long as the table.
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

struct BiologyModelEntry
{
    int32_t modelId = 0;
    float factor = 0;
    int32_t extra = 0;
};

// An id with a weight in ten-thousandths.
struct BiologyWeightedEntry
{
    int32_t id = 0;
    int32_t weight = 0;
};

struct BiologyIdPair
{
    int32_t first = 0;
    int32_t second = 0;
};

struct BiologyIdTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

struct BiologyIdGroup
{
    int32_t key = 0;
    std::vector<int32_t> values;
};

struct BiologyMonsterRecord
{
    int32_t monsterId = 0;
    Tavik::String name;
    Tavik::String title;
    int32_t interactionId = 0; // 0: none
    Tavik::String thirdText;
    std::vector<BiologyModelEntry> models; // the first selects the model and portrait
    int32_t numberA = 0;
    int32_t leadNumber = 0;
    std::vector<int32_t> numberList;
    int32_t nameKind = 0; // 0, 1, 2
    float factor = 0;
    std::vector<BiologyWeightedEntry> catchPets;
    int32_t deathRemoval = 0; // 1: removed from the scene after it dies
    int32_t mode = 0;         // 0, 1, 2
    int32_t numberB = 0;
    std::vector<BiologyIdPair> pairs;
    std::vector<BiologyIdGroup> groups;
    std::vector<int32_t> idList;
    int32_t displayKind = 0;
    int32_t numberC = 0;
    std::vector<BiologyIdTriple> triples;
    int32_t numberD = 0;
    Tavik::String fourthText;
    bool flagE = false;
    bool flagF = true;
    std::vector<Tavik::String> textList;
    Tavik::String zoneRule; // "开启#zones" / "关闭#zones"
    // The creature kind other parts read (2: a baby pet); no column fills it, so it stays 0.
    int32_t creatureKind = 0;
};

struct BiologyCreatorRecord
{
    int32_t creatorId = 0;
    int32_t spareA[3] = {};
    int32_t x = 0;
    int32_t y = 0;
    int32_t spareB[13] = {};
    int32_t mapId = 0;
    Tavik::String facing;
    int32_t biologyId = 0;
};

struct BiologyTemplateRecord
{
    int32_t templateId = 0;
    std::vector<BiologyWeightedEntry> biologies;
    int32_t refreshTime1 = 0;
    int32_t refreshTime2 = 0;
    int32_t mapId = 0;
};

struct BiologyPathPoint
{
    int16_t x = 0;
    int16_t y = 0;
};

struct BiologyPathRecord
{
    int32_t pathId = 0;
    int32_t numberB = 0;
    int32_t numberA = 0;
    std::vector<BiologyPathPoint> points;
    int32_t mapId = 0;
};

// The record of the spare stores, which nothing fills.
struct BiologySpareRecord
{
    int32_t id = 0;
    std::vector<int32_t> values;
};

// Records of one map (or one key), by id.
template <class Record>
struct BiologyGroup
{
    int32_t key = 0;
    std::unordered_map<int32_t, Record> records;
};

template <class Record>
using BiologyGroupList = std::vector<BiologyGroup<Record>>;

// A line said by the main player, an NPC, the target or the creature itself.
struct MonsterSpeechLine
{
    Tavik::String text;
    bool byMainPlayer = false;
    int32_t npcId = 0;
    int32_t missionId = 0;
    bool byTarget = false;
};

struct NpcFunctionCondition
{
    int32_t kind = 100; // a condition kind; 48 the closing condition; 100 unknown
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    std::vector<int32_t> numbers;
};

struct NpcFunctionAction
{
    Tavik::String text; // the whole entry
    Tavik::String argument;
    int32_t kind = 0; // 1 accept mission, 2 complete mission, 3 open the interaction window
};

struct NpcFunctionTrigger
{
    Tavik::String name;
    std::vector<int32_t> numbers;
};

// One option an NPC offers: icon, text, conditions, actions with their effects, triggers.
struct NpcFunctionRecord
{
    Tavik::String iconImage;
    Tavik::String text;
    std::vector<NpcFunctionCondition> conditions;
    std::vector<NpcFunctionAction> actions;
    std::vector<EffectCfgItem> effects;
    std::vector<NpcFunctionTrigger> triggers;
};

struct MonsterMutualRecord
{
    static constexpr int kFunctionCount = 50;

    int32_t interactionId = 0;
    MonsterSpeechLine speeches[4];
    std::vector<MonsterSpeechLine> speechList;
    std::array<NpcFunctionRecord, kFunctionCount> functions;
    bool flagA = false;
    int32_t numberA = 0;
    bool flagB = false;
    int32_t numberB = 0;
};

// The property a battle AI condition tests: its number (-1 unknown), value kind (1 ten-thousandths, 2 fixed
// value) and bounds.
struct MonsterAIPropertyCond
{
    int32_t propertyId = 0;
    int32_t valueKind = 0;
    int32_t low = 0;
    int32_t high = 0;
};

struct MonsterAICareerCond
{
    std::vector<int32_t> values;
    int32_t lastValue = 0;
    int32_t secondLastValue = 0;
};

struct MonsterAIHpCond
{
    int32_t side = 0; // 0 enemy side, 1 any other
    float low = 0;
    float high = 0;
};

enum MonsterAIActionKind : int32_t
{
    AI_ACTION_CAST_SKILL = 0,
    AI_ACTION_TALK = 1,
    AI_ACTION_NORMAL_ATTACK = 2,
    AI_ACTION_REPLACE_CREATURE = 3,
};

struct MonsterAIAction
{
    int32_t kind = 0;
    int32_t probability = 0; // ten-thousandths, the same for a whole group
    int32_t value = 0;       // skill id or creature id
    Tavik::String text;      // what a talk says
    int32_t groupIndex = 0;
};

struct MonsterAIRecord
{
    int32_t aiId = 0;
    int32_t priority = 0;
    int32_t cooldown = 0;
    int32_t frontRowAttackProbability = 0;
    int32_t nRoundTime = 0;
    int32_t spareNumberA = 0;
    std::vector<int32_t> roundCondition;
    std::vector<int32_t> enemyTargetCount;
    std::vector<BiologyIdPair> sparePairsA;
    std::vector<BiologyIdPair> friendlyNpcIds;
    std::vector<BiologyIdPair> sparePairsB;
    std::vector<BiologyIdPair> sparePairsC;
    std::vector<int32_t> friendlyTargetCount;
    std::vector<int32_t> spareListD;
    std::vector<int32_t> selfBuffs;
    std::vector<int32_t> spareListE;
    std::vector<int32_t> selfMissingBuffs;
    MonsterAIPropertyCond selfProperty;
    int32_t spareNumberB = 0;
    std::vector<MonsterAICareerCond> careerConditions;
    int32_t enemyDeathsSecond = 0;
    int32_t enemyDeathsFirst = 0;
    int32_t spareNumberC = 0;
    std::vector<MonsterAIHpCond> hpConditions;
    int32_t spareNumberD = 2;
    Tavik::String spareTextA;
    int32_t relation = 0; // 0 enemy side, 1 friendly side, 2 itself
    std::vector<int32_t> targetBuffs;
    int32_t targetState = 0;
    std::vector<int32_t> biologyIds;
    MonsterAIPropertyCond propertyRequirement;
    std::vector<int32_t> carriedSkills;
    Tavik::String spareTextB;
    std::vector<EffectCfgItem> targetFilterEffects;
    std::unordered_map<int32_t, std::vector<MonsterAIAction>> actionGroups; // by group index 0..7
    int32_t targetWithoutBuff = 0;
    std::vector<int32_t> targetCareers; // career ids; 100 pets
    int32_t maxExecutions = 0;
    int32_t friendsWithBuff[2] = {};
    int32_t enemiesWithBuff[2] = {};
    int32_t hpBand[3] = {};
    int32_t emptyPositionCheck = 0;
    int32_t topAttribute = 0; // 1 attack, 2 rage, 3 speed, 4 melee defence, 5 ranged, 6 HP max
    int32_t topCount = 0;
    int32_t requiredLevel = 0;
    int32_t timing = 0;
    int32_t energy = 0;
    int32_t spareNumberE = 0;
};

// One row of AISpeek.csv: four speech situations, each with ";"-separated alternative lines and a chance in
// ten-thousandths.
struct AISpeekRecord
{
    int32_t creatureId = 0;
    Tavik::String texts[4];
    int32_t chances[4] = {};
};

struct TalkingRecord
{
    int32_t firstNumber = 0;
    std::vector<int32_t> firstIds;
    int32_t firstRange[2] = {};
    int32_t secondNumber = 0;
    int32_t thirdNumber = 0;
    std::vector<int32_t> secondIds;
    int32_t secondRange[2] = {};
    int32_t fourthNumber = 0;
    int32_t fifthNumber = 0;
    int32_t sixthNumber = 0;
};

class IBiologySystemCfg
{
public:
    using CreatorStore = std::map<int32_t, std::unordered_map<int32_t, BiologyCreatorRecord>>;
    using MonsterStore = std::unordered_map<int32_t, BiologyMonsterRecord>;

    // Runs every loader with the report file (may be null); always true.
    virtual bool create(std::FILE* report) = 0;
    virtual const CreatorStore& getBiologyCreators() const = 0;
    virtual const BiologyGroupList<BiologyTemplateRecord>& getBiologyTemplates() const = 0;
    virtual const MonsterStore& getMonsters() const = 0;
    virtual const BiologyGroupList<BiologyPathRecord>& getBiologyPaths() const = 0;
    virtual const BiologyPathRecord* getBiologyPath(int32_t mapId, int32_t pathId) const = 0;
    virtual const BiologyGroupList<BiologySpareRecord>& getSpareGroupsD() const = 0;
    virtual const BiologyGroupList<BiologySpareRecord>& getSpareGroupsE() const = 0;
    virtual const BiologyTemplateRecord* getBiologyTemplate(int32_t mapId, int32_t templateId) const = 0;
    // A template of the map whose biology list names the biology id, or null.
    virtual const BiologyTemplateRecord* findBiologyTemplate(int32_t mapId, int32_t biologyId) const = 0;
    virtual const BiologyMonsterRecord* getMonster(int32_t monsterId) const = 0;
    virtual const BiologyCreatorRecord* getBiologyCreator(int32_t mapId, int32_t creatorId) const = 0;
    virtual int32_t getSpareValue(int32_t a, int32_t b) const = 0;
    virtual const BiologySpareRecord* getSpareEntryC(int32_t key, int32_t id) const = 0;
    virtual BiologySpareRecord getSpareRecord(int32_t a, int32_t b, int32_t c) const = 0;
    virtual const BiologyGroupList<BiologySpareRecord>& getSpareGroupsC() const = 0;
    virtual const BiologySpareRecord* getSpareEntryA(int32_t key, int32_t id) const = 0;
    virtual const BiologySpareRecord* getSpareEntryB(int32_t key, int32_t id) const = 0;
    virtual const BiologySpareRecord* getSpareEntryD(int32_t key, int32_t id) const = 0;
    virtual const BiologySpareRecord* getSpareEntryE(int32_t key, int32_t id) const = 0;
    virtual const std::unordered_map<int32_t, MonsterAIRecord>& getMonsterAIs() const = 0;
    virtual const MonsterAIRecord* getMonsterAI(int32_t aiId) const = 0;
    virtual const std::unordered_map<int32_t, AISpeekRecord>& getAISpeeks() const = 0;
    virtual const AISpeekRecord* getAISpeek(int32_t id) const = 0;
    // A pet id drawn by weight (rand() % 10000 + 1) from the monster's catch pets; 0 when none is reached.
    virtual int32_t drawPetId(int32_t monsterId) const = 0;
    virtual const std::unordered_map<int32_t, TalkingRecord>& getTalkings() const = 0;
    virtual Tavik::String getContextText(int32_t id) const = 0;
    virtual Tavik::String getPetTalkingText(int32_t id) const = 0;
    virtual const std::unordered_map<int32_t, MonsterMutualRecord>& getMonsterMutuals() const = 0;
    virtual const MonsterMutualRecord* getMonsterMutual(int32_t interactionId) const = 0;
    virtual const BiologyGroupList<BiologySpareRecord>& getSpareGroupsA() const = 0;
    virtual const BiologyGroupList<BiologySpareRecord>& getSpareGroupsB() const = 0;
    virtual const BiologyGroupList<BiologySpareRecord>& getSpareGroupsDAlt() const = 0;
    virtual const BiologyGroupList<BiologySpareRecord>& getSpareGroupsEAlt() const = 0;
    virtual void spareAction() = 0;

protected:
    ~IBiologySystemCfg() = default;
};
