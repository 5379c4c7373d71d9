// The prize tables of the first seven login days ("GameConfig/csv/ActivePrize/7DayPrizeCfg.csv"), of ten level
// steps ("PrizeUpGrade.csv"), of the first purchase ("FirstCostPrize.csv") and of linking a phone
// ("PhonePrize.csv").
#pragma once

#include "game/tables/prize/PrizeItem.h"

#include "tavik/String.h"

struct Prize7DayCfgRecord
{
    int32_t day = 0; // 1..7; 0 in a slot no row filled
    int32_t value6 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    Tavik::String text5;
    PrizeItemList awards;
};

class I7DayPrizeCfg
{
public:
    // The record of day index + 1; null above 6.
    virtual const Prize7DayCfgRecord* getDayPrize(uint32_t index) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~I7DayPrizeCfg() = default;
};

struct PrizeUpGradeCfgRecord
{
    int32_t step = 0;          // 1..10; 0 in a slot no row filled
    int32_t requiredLevel = 0; // the level from which the step's prize can be taken
    int32_t value3 = 0;
    int32_t value6 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    PrizeItemList awards;
    Tavik::String text7;
};

class IPrizeUpGradeCfg
{
public:
    // The record of step index + 1; null above 9.
    virtual const PrizeUpGradeCfgRecord* getStepPrize(uint32_t index) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IPrizeUpGradeCfg() = default;
};

struct PrizeFirstCostCfgRecord
{
    int32_t value0 = 0;
    int32_t value4 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    PrizeItemList awards;
};

class IPrizeFirstCostCfg
{
public:
    virtual const PrizeFirstCostCfgRecord* getPrize() const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IPrizeFirstCostCfg() = default;
};

struct PhonePrizeCfgRecord
{
    int32_t value0 = 0;
    int32_t requiredLevel = 0; // the level from which the prize is offered
    int32_t value2 = 0;
    int32_t value4 = 0;
    PrizeItemList awards;
};

class IPhonePrizeCfg
{
public:
    virtual bool create(const char* path) = 0;
    virtual const PhonePrizeCfgRecord* getPhonePrize() const = 0;

protected:
    ~IPhonePrizeCfg() = default;
};
