// One prize item of the prize tables: an award list cell holds items "id#count" separated by ";".
#pragma once

#include <cstdint>
#include <vector>

struct PrizeItem
{
    int32_t itemId = 0;
    int32_t count = 0; // printed when it is 2 or more

    bool operator==(const PrizeItem&) const = default;
};

using PrizeItemList = std::vector<PrizeItem>;
