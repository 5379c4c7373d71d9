#pragma once

#include "game/tables/prize/IPrizeBackCfg.h"

class PrizeBackCfg final : public IPrizeBackCfg
{
public:
    static constexpr int kSlots = 4;

    const PrizeBackCfgRecord* getBackPrize(uint32_t index) const override;
    std::array<int32_t, 8> getValue1Pairs() const override;
    // Data row r fills slot r; rows past the fourth have no slot and are left out, with one line.
    bool create(const char* path) override;

private:
    std::array<PrizeBackCfgRecord, kSlots> slots_;
};
