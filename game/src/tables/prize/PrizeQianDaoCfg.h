#pragma once

#include "game/tables/prize/IPrizeQianDaoCfg.h"

#include <map>

class PrizeQianDaoCfg final : public IPrizeQianDaoCfg
{
public:
    static constexpr int kMonths = 4;
    static constexpr int kDays = 31;

    const PrizeQianDaoRecord* getMonthPrizes(uint32_t monthIndex) const override;
    // Writes the entries its rows name (a later row of a month and day wins); false when the file does not
    // open.
    bool create() override;

private:
    PrizeQianDaoRecord months_[kMonths][kDays];
};

class PrizeNewServerCfg final : public IPrizeNewServerCfg
{
public:
    const PrizeNewServerRecord* getPrize(int32_t id) const override;
    // Adds the rows of the file, a later row of an id replacing the record whole; false when it does not open.
    bool create() override;
    bool isInDateRange(int32_t id) const override;

private:
    std::map<int32_t, PrizeNewServerRecord> prizes_;
};
