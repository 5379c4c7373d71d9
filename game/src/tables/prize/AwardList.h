// The award list cell of the prize tables: pieces at ";", each an item id and a count joined by "#"; a piece
// of another number of parts gives no item.
#pragma once

#include "game/tables/prize/PrizeItem.h"

#include "tables/TablePieces.h"

namespace tables
{

inline PrizeItemList awardList(const Tavik::String& text)
{
    PrizeItemList out;
    for (const std::array<int32_t, 2>& item : intEntries<2>(text, ";", "#"))
        out.push_back({item[0], item[1]});
    return out;
}

} // namespace tables
