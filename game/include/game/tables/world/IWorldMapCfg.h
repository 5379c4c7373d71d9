// Tables of places: the world map entries ("GameConfig/csv/WorldMap/WorldMap.csv"), the return-to-city
// destinations with the levels that open them ("GameConfig/csv/ReturnToCityOPenLevel.csv") and the areas in
// which shops may be opened ("GameConfig/csv/OpenshopArea.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct WorldMapCfgRecord
{
    int32_t id = 0;
    Tavik::String text1;
    Tavik::String text2;
    Tavik::String text3;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
};

class IWorldMapCfg
{
public:
    using Map = std::map<int32_t, WorldMapCfgRecord>;

    virtual bool create(const char* path) = 0;
    virtual const WorldMapCfgRecord* getWorldMapCfg(int32_t id) const = 0;
    // Every entry, in ascending id.
    virtual const Map& getWorldMapCfgMap() const = 0;

protected:
    ~IWorldMapCfg() = default;
};

struct ReturnToCityCfgRecord
{
    int32_t id = 0;
    int32_t level = 0; // the character level from which the destination is open
    Tavik::String name;
    int32_t mapPointId = 0;
};

class IReturnToCityCfg
{
public:
    using Map = std::map<int32_t, ReturnToCityCfgRecord>;

    virtual bool create() = 0;
    // Whether destination id exists and level reaches its level.
    virtual bool isOpen(int32_t level, int32_t id) const = 0;
    virtual const Map* getReturnToCityMap() const = 0;

protected:
    ~IReturnToCityCfg() = default;
};

// One rectangle, normalised: left <= right and top <= bottom.
struct OpenshopArea
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class IOpenshopAreaCfg
{
public:
    using Map = std::map<int32_t, std::vector<OpenshopArea>>;

    virtual bool create() = 0;
    // The rectangles of an id (possibly none), or null when no row has the id.
    virtual const std::vector<OpenshopArea>* getOpenshopArea(int32_t id) const = 0;
    // Every id, ascending.
    virtual const Map& getOpenshopAreaMap() const = 0;

protected:
    ~IOpenshopAreaCfg() = default;
};
