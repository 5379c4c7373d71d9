// Two prize tables whose rows carry calendar dates (local times held as seconds since 1970): the spring-festival
// login prizes ("GameConfig/csv/ActivePrize/SpringFestivalLoginCfg.csv") and the holiday prizes, one row per day
// of a holiday ("GameConfig/csv/ActivePrize/HolidayPrize.csv").
#pragma once

#include "game/tables/prize/PrizeItem.h"

#include "tavik/String.h"

#include <vector>

struct PrizeSpringFestivalLoginCfgRecord
{
    int32_t value0 = 0;
    int64_t startTime = 0; // the record's window, both ends included; 0 for a malformed date-time
    int64_t endTime = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    Tavik::String text7;
    PrizeItemList awards;
};

class IPrizeSpringFestivalLoginCfg
{
public:
    // The record of a login day (0 = the first row); null outside the records.
    virtual const PrizeSpringFestivalLoginCfgRecord* getDayPrize(int32_t index) const = 0;
    virtual int32_t getDayCount() const = 0;
    // Replaces the records with the file's; false (logged, records kept) when it does not open.
    virtual bool initCfg() = 0;
    virtual bool isLastDay(int32_t index) const = 0;

protected:
    ~IPrizeSpringFestivalLoginCfg() = default;
};

struct PrizeHolidayCfgData
{
    int64_t startTime = 0;                // 00:00:00 of the first row's date
    int64_t endTime = 0;                  // 23:59:59 of the last row's date
    int32_t dayCount = 0;                 // the number of rows
    PrizeItemList awards;                 // one per row whose item cell is one id#count
    std::vector<Tavik::String> dayLabels; // "%d月%d日", one per row whose date is well-formed
};

class IPrizeHolidayCfg
{
public:
    // Replaces the holiday with the file's; false (logged, holiday kept) when it does not open.
    virtual bool create(const char* path) = 0;
    virtual const PrizeHolidayCfgData* getHolidayPrize() const = 0;

protected:
    ~IPrizeHolidayCfg() = default;
};
