// The monthly sign-in rewards ("GameConfig/csv/ActivePrize/PrizeQianDao.csv") and the new-server rewards
// ("GameConfig/csv/ActivePrize/PrizeNewServer.csv") of the reward window.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <utility>
#include <vector>

// The reward of one day of a sign-in month. An entry no row names, and a row whose item cell is not
// item#count, shows no item (itemId -1).
struct PrizeQianDaoRecord
{
    uint8_t day = 0;
    int32_t count5 = 0;
    int32_t count4 = 0;
    int32_t param3 = 0;
    int32_t itemId = -1;
    int32_t itemCount = 0;
};

class IPrizeQianDaoCfg
{
public:
    // The 31 days of cycle month index (0..3), day d at position d - 1; null for an index above 3.
    virtual const PrizeQianDaoRecord* getMonthPrizes(uint32_t monthIndex) const = 0;
    virtual bool create() = 0;

protected:
    ~IPrizeQianDaoCfg() = default;
};

struct PrizeNewServerRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t startYear = 0;
    int32_t startMonth = 0;
    int32_t startDay = 0;
    int32_t endYear = 0;
    int32_t endMonth = 0;
    int32_t endDay = 0;
    std::vector<std::pair<int32_t, int32_t>> rewards; // (item id, count)
    int32_t param4 = 0;
    int32_t requiredAmount = 0; // points needed (record 1) or the price (record 2)
    int32_t param6 = 0;
};

class IPrizeNewServerCfg
{
public:
    virtual const PrizeNewServerRecord* getPrize(int32_t id) const = 0;
    virtual bool create() = 0;
    // Whether today (local date) lies within the record's dates, both ends included; false without a record.
    virtual bool isInDateRange(int32_t id) const = 0;

protected:
    ~IPrizeNewServerCfg() = default;
};
