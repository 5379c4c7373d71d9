// The hegemony activity ("GameConfig/csv/WarSystem/Hegemony/Hegemony.csv"): one record per id with ranges, times
// of day, entries, pair groups, two three-entry sets and a keyed set of value pairs.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

struct HegemonyCfgEntry
{
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
    Tavik::String text;
};

struct HegemonyPairGroup
{
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    int32_t n = 0;
};

struct HegemonyCfgRecord
{
    int32_t id = 0;
    int32_t value1 = 0;
    int32_t rangeLow = 0; // [0, 0] when column 3 does not hold two numbers
    int32_t rangeHigh = 0;
    int32_t value2 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t value37 = 0;
    std::tm times[4]{}; // hours and minutes of columns 6 to 9
    std::vector<HegemonyCfgEntry> entries;
    int32_t matchA = 0;
    int32_t matchB = 0;
    int32_t value33 = 0;
    int32_t value34 = 0;
    int32_t values11[4] = {}; // columns 11 to 14
    HegemonyPairGroup pairGroups[6];
    std::map<int32_t, int32_t> firstSet;  // keys 1 to 3 from columns 38 to 40
    std::map<int32_t, int32_t> secondSet; // keys 1 to 3 from columns 41 to 43
    int32_t value44 = 0;
    std::map<int32_t, std::pair<int32_t, int32_t>> pairMap;
};

class IHegemonyCfg
{
public:
    using Map = std::map<int32_t, HegemonyCfgRecord>;

    virtual const HegemonyCfgRecord* getHegemonyCfg(int32_t id) const = 0;
    // The id of the first record, in ascending id, whose range holds the value; -1 when none does.
    virtual int32_t findIdByRange(int32_t value) const = 0;
    virtual int32_t getSecondSetValue(int32_t id, int32_t key) const = 0;
    // id -> value2 of every record.
    virtual std::map<int32_t, int32_t> getValue2Map() const = 0;
    virtual bool hasMatchA(int32_t value) const = 0;
    virtual bool hasMatchB(int32_t value) const = 0;
    virtual int32_t getFirstSetValue(int32_t id, int32_t key) const = 0;
    // The first record (ascending id) and key (ascending) whose second-set value equals value.
    virtual bool findInSecondSet(int32_t value, int32_t* id, int32_t* key) const = 0;
    // The pair map of record 1, which is added (empty) when the table has none.
    virtual std::map<int32_t, std::pair<int32_t, int32_t>>* getFirstRecordPairMap() = 0;

protected:
    ~IHegemonyCfg() = default;
};
