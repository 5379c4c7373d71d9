// A table that reads no file: range records found by a value and fixed-size records found by id, which nothing
// fills.
#pragma once

#include <cstdint>
#include <vector>

struct JijiRulvLingRangeRecord
{
    int32_t lower = 0;
    int32_t upper = 0;
    std::vector<int32_t> values;
};

struct JijiRulvLingRecord
{
    int32_t values[21] = {};
};

class IJijiRulvLingCfg
{
public:
    // Reads nothing; true.
    virtual bool create() = 0;
    // The first range record holding the value (both bounds inclusive), or null.
    virtual const JijiRulvLingRangeRecord* getRangeCfg(int32_t value) const = 0;
    virtual const JijiRulvLingRecord* getCfg(int32_t id) const = 0;

protected:
    ~IJijiRulvLingCfg() = default;
};
