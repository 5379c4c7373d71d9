// The random-target table set: the tables from which the mission system draws the targets of its random
// missions, the world positions they point at, and a few settings blocks (files under GameConfig/csv/Mission/
// and GameConfig/csv/MissionChain/).
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

// The leading form of the range-keyed records: id (the key) and the value range.
struct RangeTargetRecord
{
    int32_t id = 0;
    int32_t low = 0;
    int32_t high = 0;
};

struct GeneralTargetRecord
{
    int32_t id = 0;
    int32_t kind = 0;
    int32_t low = 0;
    int32_t high = 0;
    int32_t flag = 0;
};

struct CareerTargetRecord : RangeTargetRecord
{
};
struct GhostKillRecord : RangeTargetRecord
{
    int32_t matchKey = 0;
};
struct TreasureFindRecord : RangeTargetRecord
{
};
struct RunExerciseRecord : RangeTargetRecord
{
    int32_t secondLow = 0;
    int32_t secondHigh = 0;
};
struct QingHuaRecord : RangeTargetRecord
{
};
struct NewYearCycleRecord : RangeTargetRecord
{
};
struct ZhiYuanRecord : RangeTargetRecord
{
};
struct BanPaiShangYeRecord : RangeTargetRecord
{
};
struct BanPaiDailyRecord : RangeTargetRecord
{
};
struct RunBusinessRecord : RangeTargetRecord
{
};
struct MissionChainRecord : RangeTargetRecord
{
};
struct XunChengRecord
{
    int32_t id = 0;
};

struct MissionNpcPositionRecord
{
    int32_t id = 0;
    int32_t npcId = 0;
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

struct QiYuMissionSettings
{
};

// One weighted entry of a level band: its weight in ten-thousandths and the numbers it draws from.
struct QiYuBandEntry
{
    int32_t weight = 0;
    std::vector<int32_t> ids;
};

struct QiYuLevelBand
{
    int32_t low = 0;
    int32_t high = 0;
    std::vector<QiYuBandEntry> entries;
};

struct QiYuAwardRecord
{
    int32_t id = 0;
};

struct ZhuMoRecord
{
    int32_t low = 0;
    int32_t high = 0;
    std::vector<int32_t> numbers;
};

struct ZhuMoFactors
{
    float values[6] = {};
};

struct ChiefMissionSettings
{
};

struct FenQiZhiZhuiSettings
{
};

struct SpareTargetRecord
{
    int32_t id = 0;
};

#pragma pack(push, 1)
// What the target generators write; packed, the caller's.
struct RandomTargetResult
{
    int32_t kind;
    int32_t sourceId;
    int32_t targetId;
    int16_t positionId;
    int32_t extra;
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
    virtual const CareerTargetRecord* getCareerTarget(int32_t value) const = 0;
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
