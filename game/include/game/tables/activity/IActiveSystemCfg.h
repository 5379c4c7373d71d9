// The activity calendar ("GameConfig/csv/Active/Active.csv"), the dialogue's connection texts (read from the
// backslash path "GameConfig\csv\sgdh\SgdhConnection.csv") and the holiday fireflies settings
// ("GameConfig/csv/HolidayFireFlies/HolidayFireFlies.csv"); and the lantern activity's refresh settings
// ("GameConfig/csv/LanternActive/AutumnPuzzle.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

struct ActiveTimeWindow
{
    int32_t startHour = 0;
    int32_t startMinute = 0;
    int32_t endHour = 0;
    int32_t endMinute = 0;
};

struct ActiveTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

struct ActiveRecord
{
    int32_t activeId = 0;
    int32_t param2 = 0; // kept
    std::vector<int32_t> intList3;
    std::vector<ActiveTimeWindow> timeWindows; // daily windows
    Tavik::String name;
    int32_t minLevel = 0; // the lowest main-player level at which the activity is listed as current
    int32_t pair7a = 0;
    int32_t pair7b = 0;
    std::vector<ActiveTriple> triples8;
    int32_t param9 = 0; // kept
};

struct SgdhConnectionEntry
{
    std::vector<int32_t> numbers;     // columns 1, 3, 5, 7, 9
    std::vector<Tavik::String> texts; // columns 2, 4, 6, 8, 10; text 0 is the entry's main text
};

struct HolidayFireFliesCfg
{
    int32_t param1 = 0;
    std::tm startDate{}; // year (since 1900), month (0..11) and day only
    std::tm startTime{}; // hour, minute and second only
    std::tm endDate{};
    std::tm endTime{};
    std::map<int32_t, Tavik::String> texts; // the model effect played for each value
};

class IActiveSystemCfg
{
public:
    virtual const std::vector<ActiveRecord>& getActiveList() const = 0;
    // The first record of that activity id, or null.
    virtual const ActiveRecord* getActive(int32_t activeId) const = 0;
    virtual const std::map<int32_t, SgdhConnectionEntry>& getSgdhConnections() const = 0;
    virtual const HolidayFireFliesCfg& getHolidayFireFliesCfg() const = 0;

protected:
    ~IActiveSystemCfg() = default;
};

struct LanternKeyedList
{
    int32_t key = 0;
    std::vector<int32_t> values;
};

// The lantern activity's refresh settings: every row writes the single fields and adds to the lists.
struct LanternRefreshSettings
{
    int32_t param0 = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
    int32_t param5 = 0;
    std::vector<int32_t> intList6;
    std::vector<LanternKeyedList> keyedLists7;
    float ratio8 = 0;
    int32_t value8 = 0;
    int32_t param9 = 0;
    int32_t param10 = 0;
    int32_t param11 = 0;
    int32_t triple12a = 0;
    int32_t triple12b = 0;
    int32_t triple12c = 0;
    int32_t triple13a = 0;
    int32_t triple13b = 0;
    int32_t triple13c = 0;
    int32_t param14 = 0;
    int32_t param15 = 0;
    std::vector<int32_t> intList16;
    int32_t param17 = 0;
    int32_t param18 = 0;
    std::vector<int32_t> intList19;
};

class ILanternActiveRefreshMonsterCfg
{
public:
    virtual const LanternRefreshSettings* getSettings() const = 0;

protected:
    ~ILanternActiveRefreshMonsterCfg() = default;
};
