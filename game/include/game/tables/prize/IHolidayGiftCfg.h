// The holiday calendar of the holiday gift ("GameConfig/csv/HolidayGift/HolidayGift.csv") and the holiday
// number lists ("GameConfig/csv/HolidayGift/IndulgeHoliday.csv"). A time argument is a calendar time (seconds
// since 1970) taken at its local date.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct HolidayGiftRecord
{
    int32_t id = 0;
    int32_t date = 0; // year * 10000 + month * 100 + day
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    // One date (year * 10000 + month * 100 + day), or the first and last day of a period.
    std::vector<int32_t> activeDates;
    Tavik::String name;
    Tavik::String text; // shown by the NPC dialogue
    int32_t param5a = 0;
    int32_t param5b = 0;
    int32_t param6a = 0;
    int32_t param6b = 0;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    bool flag = false;
};

class IHolidayGiftCfg
{
public:
    virtual const std::map<int32_t, HolidayGiftRecord>& getAll() const = 0;
    // Of the records active on the time's date, in ascending id, the one at index; null past the last.
    virtual const HolidayGiftRecord* getActiveGift(int64_t time, int32_t index) const = 0;
    virtual bool isHolidayActive(int64_t time) const = 0;
    virtual int32_t countActive(int64_t time) const = 0;
    // Whether the value stands in the holiday list of the key.
    virtual bool isIndulgeHoliday(int32_t key, int32_t value) const = 0;
    virtual bool hasFlaggedActive(int64_t time) const = 0;
    // The id of the first record whose date equals this date integer; 0 when none does.
    virtual int32_t getIdByDate(int32_t date) const = 0;
    virtual const HolidayGiftRecord* getGift(int32_t id) const = 0;

protected:
    ~IHolidayGiftCfg() = default;
};
