// The pet trade centre's rows ("GameConfig/csv/PetTrade/PetTrade.csv"): by group, an item id with three numbers
// and a text.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct PetTradeCfgRecord
{
    int32_t groupId = 0;
    int32_t itemId = 0;
    int32_t value3 = 0;
    int32_t value4 = 0; // compared with a property of the player before a trade request
    int32_t value5 = 0;
    Tavik::String text;
};

class IPetTradeCfg
{
public:
    virtual bool load() = 0;
    // The group's record of the item (the later of two rows), or null.
    virtual const PetTradeCfgRecord* getPetTradeRecord(int32_t itemId, int32_t groupId) const = 0;
    // The group's rows in file order, duplicates included; empty for a group that no row has.
    virtual const std::vector<PetTradeCfgRecord>& getPetTradeList(int32_t groupId) const = 0;

protected:
    ~IPetTradeCfg() = default;
};
