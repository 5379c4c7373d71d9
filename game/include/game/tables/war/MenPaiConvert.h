// The school conversion (activity 35): "GameConfig/csv/WarSystem/MenPaiConvert/MenPaiConvert.csv", columns found
// by header name. Entry i of every list belongs to the i-th data row while every row is well formed.
#pragma once

#include "game/war/IWarCfg.h"

#include <cstdint>
#include <utility>
#include <vector>

struct MenPaiConvertDiscount
{
    int32_t itemId = 0; // the coupon item that allows the discount
    int32_t rate = 0;   // the share of the yuanbao price paid with it, in ten-thousandths
};

struct MenPaiConvertData
{
    std::vector<std::pair<int32_t, int32_t>> levelBands; // min and max level, both inclusive
    std::vector<int32_t> menPaiGoldCosts;
    std::vector<int32_t> roleGoldCosts;
    std::vector<int32_t> menPaiYuanBaoCosts;
    std::vector<int32_t> roleYuanBaoCosts;
    std::vector<MenPaiConvertDiscount> discounts; // one per data row
};

class IMenPaiConvertCfg : public IWarCfg
{
public:
    // The index of the first band holding the level; false (index untouched) when none does.
    virtual bool getLevelIndex(int32_t level, int32_t& index) const = 0;
    // The table while its five price lists are equally long; null once a malformed band broke the alignment.
    virtual const MenPaiConvertData* getConvertData() const = 0;

protected:
    ~IMenPaiConvertCfg() = default;
};
