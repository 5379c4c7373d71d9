// The random-target table set: the tables from which the mission system draws the targets of its random
// missions, the world positions they point at, and a few settings blocks (files under GameConfig/csv/Mission/
// and GameConfig/csv/MissionChain/).
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

// The elements of keyed-list, triple and pair cells.
struct KeyedIntList
{
    int32_t key = 0;
    std::vector<int32_t> values;
};

struct IntTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

struct IntPair
{
    int32_t first = 0;
    int32_t second = 0;
};

struct GeneralTargetRecord
{
    int32_t id = 0;
    int32_t kind = 0;
    int32_t low = 0;
    int32_t high = 0;
    int32_t flag = 0;
};

// One weighted group of candidate ids; the weight is in ten-thousandths.
struct RandomTargetGroup
{
    int32_t weight = 0;
    std::vector<int32_t> ids;
};

// A target rule: for the values of its range, the chances (in ten-thousandths) of an item, pet, monster or NPC
// target and the candidates of each.
struct RandomTargetRule
{
    int32_t number = 0; // the career row id, or the mission-chain step 1 or 2
    int32_t rangeLow = 0;
    int32_t rangeHigh = 0;
    int32_t itemChance = 0;
    std::vector<RandomTargetGroup> itemGroups;
    int32_t petChance = 0;
    std::vector<RandomTargetGroup> petGroups;
    int32_t monsterChance = 0;
    std::vector<int32_t> monsterIds;
    int32_t npcChance = 0;
    std::vector<int32_t> npcIds;
};

// A row of RandomCareerMission.csv: its rule (columns 0 to 10) and the columns 11 to 32, carried as read.
struct CareerRandomTargetRecord : RandomTargetRule
{
    int32_t column11 = 0;
    std::map<int32_t, int32_t> column12Map;
    int32_t column13 = 0;
    std::vector<IntTriple> column14Triples;
    int32_t column15 = 0;
    std::vector<IntTriple> column16Triples;
    int32_t column17 = 0;
    std::vector<int32_t> column18List;
    std::map<int32_t, std::vector<int32_t>> column19Lists;
    int32_t column20 = 0;
    std::map<int32_t, int32_t> column21Map;
    int32_t column22 = 0;
    std::vector<int32_t> column23List;
    std::vector<int32_t> column24List;
    int32_t column25 = 0;
    std::vector<int32_t> column26List;
    std::vector<int32_t> column27List;
    int32_t column28 = 0;
    std::vector<int32_t> column29List;
    std::vector<int32_t> column30List;
    std::vector<int32_t> column31List;
    std::map<int32_t, int32_t> column32Map;
};

// Ids under 1000 are found by range, ids of 1000 and more by their match key.
struct GhostKillRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    std::vector<int32_t> listA;
    std::vector<int32_t> listB;
    int32_t numberA = 0;
    int32_t matchKey = 0;
};

struct TreasureFindRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    std::vector<std::vector<int32_t>> listsA;
    std::vector<std::vector<int32_t>> listsB;
};

// Columns 3 and 4 bound the lookup's first number, columns 1 and 2 its second.
struct RunExerciseRecord
{
    int32_t id = 0;
    int32_t firstLow = 0;
    int32_t firstHigh = 0;
    int32_t secondLow = 0;
    int32_t secondHigh = 0;
    int32_t column5 = 0;
    std::vector<int32_t> column6;
    int32_t column7 = 0;
    std::vector<KeyedIntList> column8;
    std::vector<int32_t> column9;
    int32_t column10 = 0;
    std::vector<KeyedIntList> column11;
    std::vector<int32_t> column12;
    int32_t column13 = 0;
    std::vector<int32_t> column14;
    int32_t column15 = 0;
    std::vector<KeyedIntList> column16;
};

struct QingHuaRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    int32_t column6A = 0;
    std::vector<KeyedIntList> column3;
    int32_t column4A = 0;
    int32_t column4B = 0;
    int32_t column5A = 0;
    int32_t column5B = 0;
    int32_t column5C = 0;
    int32_t column6B = 0;
    std::vector<int32_t> column7;
    int32_t column8First = 0;
    std::vector<int32_t> column8Rest;
    int32_t column10First = 0;
    std::vector<int32_t> column10Rest;
    int32_t column9First = 0;
    std::vector<int32_t> column9Rest;
    int32_t column11First = 0;
    std::vector<int32_t> column11Rest;
    int32_t column12A = 0;
    uint8_t column12B = 0; // the low 8 bits of the cell's second number
    int32_t column13 = 0;
    std::vector<int32_t> column14;
    int32_t column15 = 0;
    int32_t column16First = 0;
    std::vector<int32_t> column16Rest;
    int32_t column17 = 0;
    float column18A = 0;
    float column18B = 0;
    float column19A = 0;
    float column19B = 0;
    float column20A = 0;
    float column20B = 0;
    int32_t column21 = 0;
};

struct NewYearCycleRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    int32_t column3 = 0;
    std::vector<int32_t> column4;
    int32_t column5 = 0;
    std::vector<KeyedIntList> column6;
    std::vector<int32_t> column7;
    int32_t column8 = 0;
    std::vector<KeyedIntList> column9;
    std::vector<int32_t> column10;
    int32_t column11 = 0;
    std::vector<int32_t> column12;
    std::vector<int32_t> column13;
    int32_t column14 = 0;
    std::vector<int32_t> column15;
    std::vector<int32_t> column16;
    int32_t column17 = 0;
    std::vector<IntTriple> column18;
    int32_t column19 = 0;
    std::vector<int32_t> column20;
    std::vector<int32_t> column21;
    int32_t column22A = 0;
    int32_t column22B = 0;
    int32_t column23A = 0;
    int32_t column23B = 0;
    int32_t column24 = 0;
    int32_t column25A = 0;
    int32_t column25B = 0;
    int32_t column26A = 0;
    int32_t column26B = 0;
    int32_t column27 = 0;
};

// A support row: creatures and maps for odd selectors (kind 32, or kind 51 with a second target by weight)
// and for the others.
struct ZhiYuanRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    std::vector<int32_t> monsterIds;
    std::vector<int32_t> secondIds;
    std::vector<int32_t> mapIds;
    int32_t plainWeight = 0;
    int32_t pairWeight = 0;
    std::vector<int32_t> evenMonsterIds;
    std::vector<int32_t> evenMapIds;
};

struct BanPaiShangYeRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    int32_t column3 = 0;
    std::vector<KeyedIntList> column4;
    int32_t column5 = 0;
    std::vector<int32_t> column6;
    int32_t column7 = 0;
    std::vector<int32_t> column8;
    std::vector<int32_t> column9;
};

struct BanPaiDailyRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    int32_t column3 = 0;
    std::vector<KeyedIntList> column4;
    int32_t column5 = 0;
    std::vector<int32_t> column6;
    std::vector<int32_t> column7;
    int32_t column8 = 0;
    std::vector<int32_t> column9;
    std::vector<int32_t> column10;
    int32_t column11 = 0;
    std::vector<int32_t> column12;
    std::vector<int32_t> column13;
    int32_t column14 = 0;
    std::vector<int32_t> column15;
    int32_t column16 = 0;
    std::vector<int32_t> column17;
    std::vector<int32_t> column18;
    int32_t column19 = 0;
    std::vector<int32_t> column20;
    std::vector<int32_t> column21;
    int32_t column22 = 0;
    std::vector<IntTriple> column23;
    int32_t column24 = 0;
    std::vector<IntPair> targetPairs; // drawn from by the guild daily target draw
    std::vector<int32_t> targetMaps;  // map ids drawn from by the same draw
};

struct RunBusinessRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t otherValue = 0; // no column fills it
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
};

struct XunChengMissionRecord
{
    int32_t column2 = 0;
    int32_t outerKey = 0;
    int32_t innerKey = 0;
    int32_t column3 = 0;
    std::vector<int32_t> column4List;
    std::vector<int32_t> column5List;
    std::vector<int32_t> column6List;
    int32_t column7 = 0;
};

struct MissionChainRecord
{
    int32_t id = 0;
    int32_t rangeHigh = 0;
    int32_t rangeLow = 0;
    std::vector<RandomTargetRule> steps; // step 1, then step 2
};

// A mission NPC position; stored under its position id.
struct MissionNpcPositionRecord
{
    int32_t npcId = 0;
    int32_t mapId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t randomPick = 0; // 1: the position may be drawn at random
};

struct WorldPositionRecord
{
    int32_t id = 0;
    int32_t mapId = 0;
    int32_t npcId = 0; // 0: none
    int32_t showX = 0;
    int32_t showY = 0;
    int32_t destX = 0;
    int32_t destY = 0;
    bool flagged = false;
};

struct ConvoyMissionRecord
{
    int32_t id = 0;
    int32_t firstNumber = 0;
    int32_t pairFirst = 0;
    int32_t pairSecond = 0;
    int32_t secondNumber = 0;
    std::vector<int32_t> firstList;
    int32_t thirdNumber = 0;
    std::vector<int32_t> secondList;
    std::vector<EffectCfgItem> effects;
};

struct QiYuGroup
{
    int32_t key = 0;
    std::vector<int32_t> numbers;
};

// The one-row settings of the encounter missions; only hours and minutes of the two times are read.
struct QiYuMissionSettings
{
    std::tm startTime{};
    std::tm endTime{};
    int32_t numberA = 0;
    int32_t pairFirst = 0;
    int32_t pairSecond = 0;
    int32_t numberB = 0;
    std::vector<QiYuGroup> groups;
    std::vector<int32_t> numberList;
    std::map<int32_t, int32_t> keyValues;
    int32_t numberC = 0;
};

// One weighted entry of a level band: its weight in ten-thousandths and the numbers it draws from.
struct QiYuWeightedIds
{
    int32_t weight = 0;
    std::vector<int32_t> ids;
};

struct QiYuLevelBand
{
    int32_t low = 0;
    int32_t high = 0;
    std::vector<QiYuWeightedIds> entries;
};

struct QiYuAwardRecord
{
    int32_t id = 0;
    Tavik::String text;
    std::vector<int32_t> awardPairA; // two numbers, or none
    std::vector<int32_t> awardPairB;
    std::vector<int32_t> awardPairC;
};

struct ZhuMoRecord
{
    int32_t low = 0;
    int32_t high = 0;
    std::vector<int32_t> numbers;
};

struct ZhuMoFactors
{
    float factorA = 0;
    float factorB = 0;
    float factorC = 0;
    float factorD = 0;
    float factorE = 0;
    float factorF = 0;
};

struct ChiefMissionEntry
{
    int32_t valueA = 0;
    int32_t valueB = 0;
    std::vector<int32_t> listA;
    std::vector<int32_t> listB; // eight numbers per column-3 entry
};

struct ChiefMissionSettings
{
    std::map<int32_t, int32_t> keyValuesA;
    std::map<int32_t, ChiefMissionEntry> entries;
    std::map<int32_t, int32_t> keyValuesB;
    int32_t numberA = 0;
    int32_t numberB = 0;
    int32_t pairAFirst = 0;
    int32_t pairASecond = 0;
    std::vector<IntPair> pairList;
    std::vector<IntPair> weightedList; // (value, running weight)
    int32_t pairBFirst = 0;
    int32_t pairBSecond = 0;
};

struct FenQiZhiZhuiRecord
{
    int32_t id = 0;
    int32_t column1A = 0;
    int32_t column1B = 0;
    int32_t column2 = 0;
    int32_t column3A = 0;
    int32_t column3B = 0;
    int32_t column4A = 0;
    int32_t column4B = 0;
};

struct FenQiChainBand
{
    int32_t low = 0;
    int32_t high = 0;
    std::vector<int32_t> npcIds;
};

struct FenQiChainRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
    std::vector<FenQiChainBand> bands; // always three
};

struct FenQiNpcPositionRecord
{
    int32_t rowId = 0;
    int32_t npcId = 0;
    int32_t position = 0;
};

struct FenQiZhiZhuiSettings
{
    std::vector<FenQiZhiZhuiRecord> rows;
    std::vector<FenQiChainRecord> chains;
    std::map<int32_t, FenQiNpcPositionRecord> npcPositions;
};

struct SpareTargetRecord
{
    int32_t id = 0;
};

#pragma pack(push, 1)
// What the target draws write; packed, the caller's. Kind 51 uses the second form of the fields after
// targetId.
struct RandomTargetResult
{
    int32_t kind;
    int32_t sourceId;
    int32_t targetId;
    union
    {
        struct
        {
            int16_t positionId;
            int32_t extra; // kind 30: deadline in seconds; kind 56: the second number of the drawn pair
        };
        struct
        {
            int32_t secondTargetId;
            int16_t secondPositionId;
        };
    };
};
#pragma pack(pop)

class IRandomTargetCfg
{
public:
    using WorldPositions = std::vector<WorldPositionRecord>;

    virtual bool load() = 0;
    virtual const GeneralTargetRecord* getGeneralTarget(int32_t id) const = 0;
    virtual const std::map<int32_t, GeneralTargetRecord>* getGeneralTargets() const = 0;
    virtual const GeneralTargetRecord* randomGeneralTarget(int32_t value, int32_t kind, bool flag) const = 0;
    virtual bool makeTarget(int32_t a1, int32_t value, int32_t kind, RandomTargetResult& result, int32_t a5, int32_t a6,
                            int32_t a7) const = 0;
    virtual bool makeBanPaiDailyTarget(int32_t a1, int32_t value, int32_t kind, RandomTargetResult& result, int32_t a5,
                                       int32_t a6, int32_t a7, int32_t mode) const = 0;
    virtual const WorldPositionRecord* randomMapPosition(int32_t mapId, bool flagged, int32_t excludedId) const = 0;
    virtual const WorldPositionRecord* getRandomTarget(int32_t positionId) const = 0;
    virtual bool collectMapPositions(int32_t mapId, WorldPositions& out) const = 0;
    virtual const WorldPositionRecord* getNpcPosition(int32_t npcId) const = 0;
    virtual bool randomMapPositions(int32_t mapId, int32_t count, WorldPositions& out) const = 0;
    virtual const ConvoyMissionRecord* getConvoyMission(int32_t id) const = 0;
    // A pet, item, NPC or monster target of the chain whose range holds chainValue, from the step whose range
    // holds stepValue, sent to a mission NPC position other than the excluded one.
    virtual bool makeMissionChainTarget(RandomTargetResult& result, int32_t stepValue, int32_t chainValue,
                                        int32_t excludedPositionId) const = 0;
    virtual bool makeFenQiZhiZhuiTarget(RandomTargetResult& result, int32_t band, int32_t chain,
                                        int32_t previousId) const = 0;
    virtual bool makeZhiYuanTarget(RandomTargetResult& result, int32_t mapId, int32_t value,
                                   int32_t selector) const = 0;
    virtual const MissionNpcPositionRecord* getMissionNpcPosition(int32_t positionId) const = 0;
    virtual int32_t getMissionNpcValue(int32_t positionId) const = 0;
    virtual const QiYuMissionSettings* getQiYuMissionSettings() const = 0;
    // A number drawn by weight from the first band of the key that holds the level; 0 when none is drawn.
    virtual int32_t pickQiYuBattle(int32_t key, int32_t level) const = 0;
    virtual const QiYuAwardRecord* getQiYuAward(int32_t id) const = 0;
    virtual const std::vector<int32_t>* getZhuMoMission(int32_t value) const = 0;
    virtual const ZhuMoFactors* getZhuMoFactors() const = 0;
    virtual std::map<int32_t, SpareTargetRecord> getSpareTargets() const = 0;
    virtual const CareerRandomTargetRecord* getCareerTarget(int32_t value) const = 0;
    virtual void initRunBusinessCfg() = 0;
    virtual const RunBusinessRecord* getRunBusinessTarget(int32_t value) const = 0;
    virtual const RunBusinessRecord* getRunBusinessTargetById(int32_t id) const = 0;
    virtual const ChiefMissionSettings* getChiefMissionSettings() const = 0;
    // The record whose range holds the value; the smallest id when none does; null for an empty table.
    virtual const QingHuaRecord* getQingHuaTarget(int32_t value) const = 0;
    virtual int32_t countMapPositions(int32_t mapId, bool flagged) const = 0;
    virtual const NewYearCycleRecord* getNewYearCycleTarget(int32_t value) const = 0;
    virtual const FenQiZhiZhuiSettings* getFenQiZhiZhuiSettings() const = 0;

protected:
    ~IRandomTargetCfg() = default;
};
