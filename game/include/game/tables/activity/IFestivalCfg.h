// Seasonal activities: the QiXi flower giving ("GameConfig/csv/Active/QiXiFlowers.csv"), the mid-autumn festival
// ("GameConfig/csv/Active/MidAutumnFestival.csv") and the new-year monster
// ("GameConfig/csv/NewYearMonster/NewYearMonsterConf.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

// Times are seconds since 1970-01-01 00:00 UTC of a local date and time; 0 for a cell that does not read.
struct QiXiFlowersCfgRecord
{
    Tavik::String name;
    int64_t startTime = 0; // first moment of the giving period
    int64_t endTime = 0;   // last moment of the giving period
    int32_t value3 = 0;
    float pairAFloat = 0;
    int32_t pairAInt = 0;
    float pairBFloat = 0;
    int32_t pairBInt = 0;
    int32_t itemId = 0; // the flower gift
    int32_t value7 = 0;
    std::vector<int32_t> numbers; // three numbers per block of columns, or none
    Tavik::String text9;
    Tavik::String text10;
    Tavik::String displayName;
};

class IQiXiFlowersCfg
{
public:
    virtual bool init() = 0;
    // The record of data row index, or null.
    virtual const QiXiFlowersCfgRecord* getQiXiFlowersCfg(uint32_t index) const = 0;

protected:
    ~IQiXiFlowersCfg() = default;
};

struct MidAutumnFestivalCfgRecord
{
    Tavik::String name;
    int64_t startDate = 0; // local midnight of the first date
    int64_t endDate = 0;
    int32_t dailyFrom = 0; // seconds after midnight at which the daily window opens
    int32_t dailyTo = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    float pair6Float = 0;
    int32_t pair6Int = 0;
    float pair7Float = 0;
    int32_t pair7Int = 0;
    int32_t pair8Int = 0;
    int32_t pair8Whole = 0; // the first piece as a decimal number cut toward zero
    int32_t value9 = 0;
    int32_t value10 = 0;
    int32_t value11 = 0;
};

class IMidAutumnFestivalCfg
{
public:
    virtual bool init() = 0;
    virtual const MidAutumnFestivalCfgRecord* getMidAutumnFestivalCfg(uint32_t index) const = 0;

protected:
    ~IMidAutumnFestivalCfg() = default;
};

struct NewYearMonsterPair
{
    int32_t first = 0;
    int32_t second = 0;
};

struct NewYearMonsterIdInfo
{
    int32_t id = 0;
    uint8_t group = 0;   // from column 1
    uint8_t textKey = 0; // from column 2
};

struct NewYearMonsterCfgData
{
    std::map<uint8_t, NewYearMonsterPair> pairs;
    std::map<int32_t, NewYearMonsterIdInfo> idInfos;
    std::map<uint8_t, Tavik::String> texts;
};

class INewYearMonsterCfg
{
public:
    // A copy of the three maps.
    virtual NewYearMonsterCfgData getNewYearMonsterCfg() const = 0;
    virtual bool create() = 0;

protected:
    ~INewYearMonsterCfg() = default;
};
