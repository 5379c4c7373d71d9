// The prize wheels of the festival points draw (activity 41) and of the star-prayer draw (activity 89): groups
// of exactly 20 prizes, each named by a one-byte slot, read from the same kind of file.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct PrizeWheelItem
{
    uint8_t slotId = 0; // the prize's number within its group, the low 8 bits of the cell
    int32_t itemId = 0;
    int32_t column3 = 0;
    std::vector<int32_t> column4;       // every "#" piece, empty ones as 0
    uint16_t nameColour[3] = {0, 0, 0}; // red, green, blue of the item's name ("FF%02X%02X%02X")
};

using SpringFestivalIntegralItem = PrizeWheelItem;
using DrawItemInfo = PrizeWheelItem;

// Group number -> its 20 prizes in file order.
using PrizeWheelGroups = std::map<int32_t, std::vector<PrizeWheelItem>>;
