// The goblin family: the goblin table ("GameConfig/csv/Goblin/Goblin.csv", with a "GoblinCfg.csv" in the folder
// of each map), its two refresh tables ("YaoGuYaoWanRefresh.csv", "TouLingRefresh.csv"), the type-1 monster
// table (which no file feeds) and the route shortcuts between maps ("GameConfig/csv/MMapUI/MapRouteOptimize.csv").
#pragma once

#include "tavik/String.h"

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

struct GoblinCfgRecord
{
    int32_t mapId = 0;
    Tavik::String name; // always empty
    int32_t value2 = 0;
    int32_t value3 = 0;
    float value4 = 0;
    std::vector<int32_t> list5;
    int32_t value6 = 0;
    int32_t value7 = 0;
    Tavik::String text9;  // always empty
    Tavik::String text10; // always empty
};

struct GoblinMapEntry
{
    int32_t value0 = 0;
    int32_t kind = 0; // 1 or 2
    Tavik::String text2;
    int32_t value3 = 0;
};

using GoblinMapEntries = std::vector<GoblinMapEntry>;

class IGoblinCfg
{
public:
    virtual const std::unordered_map<int32_t, GoblinCfgRecord>& getRecords() const = 0;
    virtual const GoblinCfgRecord* getGoblinCfg(int32_t mapId) const = 0;
    // The kind-1 (kind-2) entries of a map's own file, in file order; null when it has none.
    virtual const GoblinMapEntries* getKindOneEntries(int32_t mapId) const = 0;
    virtual const GoblinMapEntries* getKindTwoEntries(int32_t mapId) const = 0;
    // The built-in name of ten maps; empty for every other id.
    virtual Tavik::String getMapName(int32_t mapId) const = 0;

protected:
    ~IGoblinCfg() = default;
};

struct YaoWanRefreshGroup
{
    int32_t key = 0;
    std::vector<int32_t> values; // at least one
};

struct YaoWanRefreshCfgRecord
{
    int32_t id = 0;
    Tavik::String name; // always empty
    int32_t value2 = 0;
    std::vector<YaoWanRefreshGroup> groups3;
    std::vector<int32_t> list4;
    std::vector<int32_t> list5;
    std::vector<std::array<int32_t, 2>> pairs6;
    int32_t value7 = 0;
    int32_t value8 = 0;
    float value9 = 0;
    int32_t value10 = 0;
    std::vector<std::array<int32_t, 2>> pairs11;
    std::vector<std::array<int32_t, 3>> triples12;
};

class IYaoWanRefreshCfg
{
public:
    virtual const std::unordered_map<int32_t, YaoWanRefreshCfgRecord>& getRecords() const = 0;
    virtual const YaoWanRefreshCfgRecord* getYaoWanRefreshCfg(int32_t id) const = 0;

protected:
    ~IYaoWanRefreshCfg() = default;
};

struct TouLingRefreshCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t value2 = 0;
    std::vector<int32_t> list3;
    uint8_t value4 = 0;
    uint8_t value5 = 0;
};

class ITouLingRefreshCfg
{
public:
    virtual const std::map<int32_t, TouLingRefreshCfgRecord>& getRecords() const = 0;
    virtual const TouLingRefreshCfgRecord* getTouLingRefreshCfg(int32_t id) const = 0;

protected:
    ~ITouLingRefreshCfg() = default;
};

struct Type1MonsterCfgRecord
{
    int32_t value0 = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    float value3 = 0;
    std::vector<int32_t> list4;
    int32_t value5 = 0;
};

class IType1MonsterCfg
{
public:
    virtual const std::unordered_map<int32_t, Type1MonsterCfgRecord>& getRecords() const = 0;
    // Null for every id: nothing fills the table.
    virtual const Type1MonsterCfgRecord* getType1MonsterCfg(int32_t id) const = 0;

protected:
    ~IType1MonsterCfg() = default;
};

// A directed route between two maps, ordered by destination, then source.
struct FastPathKey
{
    int32_t destination = 0;
    int32_t source = 0;

    static FastPathKey of(int32_t source, int32_t destination) { return {destination, source}; }
    auto operator<=>(const FastPathKey&) const = default;
};

struct FastPathCfgRecord
{
    int32_t source = 0;
    int32_t destination = 0; // the destination of the route the record is stored under
    int32_t second = 0;      // the second number of column 2
    int32_t first = 0;       // the first number
    int32_t third = 0;
    int32_t fourth = 0;
};

class IFastPathCfg
{
public:
    virtual const std::map<FastPathKey, FastPathCfgRecord>& getRecords() const = 0;
    virtual const FastPathCfgRecord* getFastPathCfg(FastPathKey key) const = 0;

protected:
    ~IFastPathCfg() = default;
};
