// The logic objects: interactive scene objects by id ("GameConfig/csv/LogicObj/LogicObj.csv", read by header).
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct LogicObjMissionCondition
{
    int32_t missionId = 0;
    int32_t missionParam = 0;
    int32_t missionState = 0; // 0..3
};

struct LogicObjRangeEntry
{
    int32_t low = 0;
    int32_t high = 0;
    int32_t value = 0;
};

// The block behind the block accessor; nothing fills it in this client.
struct LogicObjBlock
{
    int32_t first = 0;
    int32_t second = 0;
    std::vector<int32_t> values;
};

struct LogicObjCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t modelId = 0;
    float modelScale = 0;
    int32_t blockRange[4] = {}; // x - [0] .. x + [1], y - [3] .. y + [2], upper bounds exclusive
    int32_t responseOperation = 0;
    Tavik::String description;
    Tavik::String hintEffect;
    Tavik::String objectEffect;
    int32_t objectEffectValue = 0;
    int32_t objectEffectHideDelay = 0;
    bool hideModelAfterEffect = false;
    int32_t effectPlayTime = 0;
    Tavik::String characterEffect;
    int32_t progressBarTime = 0;
    int32_t cooldown = 0;
    int32_t lifetime = 0;
    bool operable = false;
    bool showName = false;
    bool inPathFinding = false;
    bool showShadow = false;
    bool hasConditions = false; // a cooldown, a level limit or mission conditions
    int32_t bagSpace = 0;
    int32_t operateDistance = 0;
    int32_t operateMode = 0; // 0 or 1
    int32_t deleteMode = 0;  // 0, 1 or 2
    int32_t levelLimit = 0;
    int16_t displayLevelMin = 0;
    int16_t displayLevelMax = 999;
    std::vector<LogicObjMissionCondition> missionConditions;
    Tavik::String createEffect;
    int32_t teleportValues[3] = {};
    int32_t teleportFacing = 0; // 0..7
    EffectCfgItem operateEffect1;
    EffectCfgItem operateEffect2;
    EffectCfgItem executeConditionEffect;
    EffectCfgItem operableConditionEffect;
    Tavik::String progressBarText;
    bool highlight = false;
    Tavik::String mouseEffect;
};

class ILogicObjCfg
{
public:
    // The record of an id; null (logged) when there is none.
    virtual const LogicObjCfgRecord* getLogicObj(int32_t id) const = 0;
    // Lookups into tables this client does not load: always null.
    virtual const void* getReserved1(int32_t a, int32_t b) const = 0;
    virtual const void* getReserved2(int32_t a, int32_t b) const = 0;
    virtual const void* getReserved3(int32_t a, int32_t b) const = 0;
    virtual const void* getReserved4(int32_t a) const = 0;
    virtual const void* getReserved5(int32_t a, int32_t b) const = 0;
    virtual const void* getReserved6(int32_t a, int32_t b) const = 0;
    virtual const void* getReserved7(int32_t a, int32_t b) const = 0;
    virtual const void* getReserved8(int32_t a, int32_t b) const = 0;
    virtual const std::vector<int32_t>& getFirstList() const = 0;
    virtual const std::vector<int32_t>& getSecondList() const = 0;
    virtual const LogicObjRangeEntry* findRangeEntry(int32_t value) const = 0;
    virtual const LogicObjBlock& getBlock() const = 0;
    // Reads the table; true whatever the reading found.
    virtual bool loadAll() = 0;

protected:
    ~ILogicObjCfg() = default;
};
