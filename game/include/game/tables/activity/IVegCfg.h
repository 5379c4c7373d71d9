// The vegetable defence activity under "GameConfig/csv/DefendVegetable/": settings ("VegCfg.csv", every row
// writes the one record), guide paths ("VegGuidePath.csv") and monsters ("VegMonster.csv").
#pragma once

#include "game/tables/activity/ShortPair.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct VegSettings
{
    Tavik::String title;
    bool flag1 = true;
    bool flag2 = false;
    int32_t pairA[2] = {};
    int32_t pairB[2] = {};
    int32_t pairC[2] = {};
    int32_t pairD[2] = {};
    int32_t pairE[2] = {};
    int32_t pairF[2] = {};
    int32_t setting8 = 30000;
    int32_t setting10 = 0;
    std::unordered_set<int32_t> idSet;
};

// Point lists by the index of the first column of their column pair.
struct VegGuidePath
{
    std::unordered_map<uint8_t, std::vector<ShortPair>> firstLists;
    std::unordered_map<uint8_t, std::vector<ShortPair>> secondLists;
};

struct VegMonsterRecord
{
    int32_t value1 = 10000;
    int32_t value2 = 1000;
    int32_t value4 = 30000;
    int32_t value3 = 0;
    std::vector<std::pair<int32_t, int32_t>> pairs5;
    std::vector<float> floats6;
    float float7 = 0.0f;
    float float8 = 0.0f;
    int32_t value9 = 0;
    int32_t value10 = 0;
    Tavik::String text11;
};

class IVegCfg
{
public:
    virtual bool initCfg() = 0;
    virtual const VegSettings* getCfg() const = 0;
    virtual const VegMonsterRecord* getMonster(int32_t id) const = 0;
    // By the low 8 bits of the id.
    virtual const VegGuidePath* getGuidePath(int32_t id) const = 0;
    // A monster id at random; -1 without monsters.
    virtual int32_t getRandomMonsterId() const = 0;

protected:
    ~IVegCfg() = default;
};
