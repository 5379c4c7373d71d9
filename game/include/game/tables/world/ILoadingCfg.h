// What the loading screen shows ("GameConfig/csv/Loading.csv"): for ranges of a number, lists of background
// image names and tip texts.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct LoadingCfgRecord
{
    int32_t low = 0;
    int32_t high = 0;
    std::vector<Tavik::String> backgrounds;
    std::vector<Tavik::String> flaggedBackgrounds; // entry i shown when bit i of the window's flags is set
    std::vector<Tavik::String> tips;
};

// The records of one pair of bounds, in file order.
struct LoadingCfgGroup
{
    int32_t low = 0;
    int32_t high = 0;
    std::vector<LoadingCfgRecord> records;
};

class ILoadingCfg
{
public:
    virtual bool load() = 0;
    // A record drawn with rand() from the first group whose range holds the number, or null.
    virtual const LoadingCfgRecord* getLoadingRecord(int32_t number) const = 0;

protected:
    ~ILoadingCfg() = default;
};
