// The prizes of returning players: four records, one per kind of return, from the first four rows of
// "GameConfig/csv/ActivePrize/BackPrize.csv".
#pragma once

#include "game/tables/prize/PrizeItem.h"

#include <array>

struct PrizeBackTier
{
    int32_t needPoints = 0; // the activity points that open the tier
    float multiplier = 0;
};

struct PrizeBackPackage
{
    int32_t needCount = 0; // the count that opens the package
    PrizeItemList awards;
};

struct PrizeBackCfgRecord
{
    int32_t value0 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t expFactor = 0; // experience: (expFactor × a × b + expBase) × the tier's multiplier
    int32_t expBase = 0;
    int32_t silverFactor = 0; // silver likewise
    int32_t silverBase = 0;
    int32_t value1A = 0;
    int32_t value1B = 0;
    int32_t fixedValue = 50; // no column feeds it
    int32_t value2 = 0;
    std::array<PrizeBackTier, 10> tiers{};
    std::array<PrizeBackPackage, 3> packages{};
};

class IPrizeBackCfg
{
public:
    // The record of slot index (0..3); null above 3.
    virtual const PrizeBackCfgRecord* getBackPrize(uint32_t index) const = 0;
    // value1A and value1B of slots 0, 1, 2 and 3 in this order.
    virtual std::array<int32_t, 8> getValue1Pairs() const = 0;
    // True when every row read was well formed; false (logged) at the first malformed row, or when the file
    // does not open.
    virtual bool create(const char* path) = 0;

protected:
    ~IPrizeBackCfg() = default;
};
