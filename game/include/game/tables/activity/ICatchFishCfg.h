// The catch-fish activity under "GameConfig/csv/CatchFish/": base settings and fish ("CatchFishBaseCfg.csv")
// and route groups ("FishRoute.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

struct FishIntTriple
{
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

struct FishQuint
{
    int32_t a = 0;
    int16_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
    int32_t e = 0;
};

struct FishShortTriple
{
    int32_t a = 0;
    int16_t b = 0;
    int32_t c = 0;
};

struct FishPoint
{
    int16_t x = 0;
    int16_t y = 0;
};

struct FishRecord
{
    int32_t fishId = 0;
    int16_t fishKind = 0;
    int32_t fishSettingA = 0;
    int32_t quadA[4] = {};
    int32_t quadB[4] = {};
    int32_t quadC[4] = {};
    int32_t quadD[4] = {};
    Tavik::String actionName;
    int32_t fishPair[2] = {};
    int32_t fishSettingB = 0;
    std::vector<FishPoint> fishPoints;
};

struct CatchFishBaseRecord
{
    int16_t settingA = 0;
    std::tm openTime{}; // hour and minute only
    std::tm closeTime{};
    int32_t settingB = 0;
    int32_t pairA[2] = {};
    int32_t pairB[2] = {};
    std::vector<int32_t> idList;
    int32_t settingC = 0;
    std::map<int32_t, int16_t> displayMapA;
    std::map<int32_t, int16_t> displayMapB;
    float floatQuadA[4] = {};
    float floatQuadB[4] = {};
    std::vector<FishIntTriple> tripleListA;
    std::vector<FishIntTriple> tripleListB;
    int32_t settingD = 0;
    int32_t pairC[2] = {};
    std::vector<FishQuint> quintList;
    std::vector<FishShortTriple> tripleListC;
    int16_t settingE = 0;
    std::map<int32_t, int32_t> timeTable;
    std::map<int32_t, FishRecord> fishTable;
    std::map<int16_t, std::vector<int32_t>> fishByKind; // kinds 1 to 4 always present
    std::vector<int32_t> quintThirdList;
};

struct RouteGroupEntry
{
    int16_t kind = 0; // 1 to 4: columns 4 to 7
    int32_t values[4] = {};
};

struct RoutePoint
{
    int16_t x = 0;
    int16_t y = 0;
};

struct CatchFishRoute
{
    int16_t routeNo = 0;
    int16_t routeArgs[2] = {};
    std::vector<RoutePoint> points;
};

struct CatchFish_Active_Route_Group_ST
{
    int16_t groupSettingA = 0;
    int32_t groupSettingB = 0;
    std::map<int16_t, int32_t> groupValues;
    std::map<int16_t, std::vector<RouteGroupEntry>> kindEntries;
    std::vector<CatchFishRoute> routes;
};

class ICatchFishCfg
{
public:
    using RouteGroups = std::map<int32_t, CatchFish_Active_Route_Group_ST*>;

    virtual bool initCfg() = 0;
    // A copy of the map; the groups stay the table's.
    virtual RouteGroups getRouteGroups() const = 0;
    virtual CatchFish_Active_Route_Group_ST* getRouteGroup(int32_t id) const = 0;
    virtual const CatchFishBaseRecord* getBaseCfg() const = 0;

protected:
    ~ICatchFishCfg() = default;
};
