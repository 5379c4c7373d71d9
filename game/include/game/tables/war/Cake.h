// The cake activity (activity 66): "GameConfig/csv/WarSystem/Cake/Cake.csv" by position: one stage per row,
// and in the first row the calendar and clock settings.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <utility>

struct CakeStageCfg
{
    int32_t id = 0;
    int32_t column1 = 0;
    int32_t column2First = 0; // the four pieces of column 2, set only when there are exactly four
    int32_t column2Second = 0;
    int32_t column2Third = 0;
    Tavik::String column2Text;
    bool complete = false; // the cell holds 1
    int32_t column4 = 0;
    std::map<int32_t, int32_t> materials; // item id -> needed count
};

struct CakeCalendarCfg
{
    int32_t pairColumn7[2] = {0, 0};
    int32_t pairColumn8[2] = {0, 0};
    std::tm timeColumn9{}; // year/month/day hours:minutes[:seconds]; weekday, yearday and DST never set
    std::tm timeColumn10{};
    std::map<std::pair<int32_t, int32_t>, int32_t> rangeValues; // (low, high) -> value
};

struct CakeClockTime
{
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
};

struct CakeClockCfg
{
    CakeClockTime clockColumn12First;
    CakeClockTime clockColumn12Second;
    int32_t column13 = 0;
    int32_t column14 = 0;
    int32_t pairColumn15[2] = {0, 0};
    int32_t pairColumn16[2] = {0, 0};
    int32_t pairColumn17[2] = {0, 0};
    int32_t column18 = 0;
};

class ICakeCfg : public IWarCfg
{
public:
    virtual ~ICakeCfg() = default;
    virtual CakeCalendarCfg getCakeCalendarCfg() const = 0;
    virtual CakeClockCfg getCakeClockCfg() const = 0;
    virtual const CakeStageCfg* getCakeStageCfg(int32_t id) const = 0;
    // The value of the first range in key order holding the value; 0 when none does.
    virtual int32_t findRangeValue(int32_t value) const = 0;
};
