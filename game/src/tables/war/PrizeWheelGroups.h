// The prize-wheel file both draws read: column 0 the group, 1 the slot, 2 the item, 3 a number, 4 a "#" list,
// 5 the name's colour as red#green#blue. All or nothing: a colour of another shape, or a group of other than
// 20 prizes, is logged and leaves the table as it was.
#pragma once

#include "game/tables/war/PrizeWheel.h"

#include "tavik/Csv.h"

namespace tables
{

struct PrizeWheelReport
{
    const char* source;       // the table's source file
    int colourLine;           // "春节积分物品名称颜色配置错误！ nGroup = %d"
    int groupLine;            // groupMessage with the first group of other than 20 prizes
    const char* groupMessage; // one %d
};

// Reads every row into a new table and replaces out with it when every check passes; false otherwise.
bool readPrizeWheelGroups(const Tavik::Csv& csv, const PrizeWheelReport& report, PrizeWheelGroups& out);

} // namespace tables
