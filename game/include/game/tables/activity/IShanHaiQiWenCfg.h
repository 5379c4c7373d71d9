// The ShanHaiQiWen activity ("GameConfig/csv/ShanHaiQiWen/ShanHaiQiWenCfg.csv"): records by 16-bit id with the
// two-hour periods in which they apply, a daily time window and the name played on the main player's model.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

struct ShanHaiQiWenEntry
{
    int32_t id = 0;
    bool flag = false;
    int32_t first = 0;
    int32_t second = 0;
    int32_t extra = 0; // from column 16 for the entry's id
};

struct ShanHaiQiWenTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

struct ShanHaiQiWenCfgRecord
{
    int16_t id = 0;
    Tavik::String name;
    int16_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    std::vector<int8_t> hours; // two-hour periods 0 ("子") to 11 ("亥"), in cell order
    std::tm startTime{};       // hour, minute and second of the daily window
    std::tm endTime{};
    int32_t value7 = 0;
    int16_t value8 = 0;
    Tavik::String playName;
    int32_t value10 = 0;
    int32_t value12 = 0;
    std::vector<ShanHaiQiWenEntry> entries;
    int32_t value13 = 0;
    bool flag14 = false;
    std::vector<std::pair<int16_t, int16_t>> pairs;
    int32_t value17 = 0;
    std::vector<ShanHaiQiWenTriple> triples;
    int32_t value19 = 0;
};

class IShanHaiQiWenCfg
{
public:
    using Map = std::map<int, ShanHaiQiWenCfgRecord>;

    virtual const ShanHaiQiWenCfgRecord* getShanHaiQiWenCfg(int32_t id) const = 0;
    // Every record in ascending id.
    virtual const Map& getShanHaiQiWenMap() const = 0;

protected:
    ~IShanHaiQiWenCfg() = default;
};
