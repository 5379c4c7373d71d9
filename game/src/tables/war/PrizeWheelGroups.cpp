#include "tables/war/PrizeWheelGroups.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

namespace tables
{

bool readPrizeWheelGroups(const Tavik::Csv& csv, const PrizeWheelReport& report, PrizeWheelGroups& out)
{
    constexpr size_t kPrizesPerGroup = 20;
    PrizeWheelGroups read;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t group = cellInt(csv, row, 0);
        PrizeWheelItem item;
        item.slotId = static_cast<uint8_t>(cellInt(csv, row, 1));
        item.itemId = cellInt(csv, row, 2);
        item.column3 = cellInt(csv, row, 3);
        item.column4 = intList(cellText(csv, row, 4), "#");
        const std::vector<int32_t> colour = intList(cellText(csv, row, 5), "#");
        if (colour.size() != 3)
        {
            TABLE_ERROR(report.source, report.colourLine, "春节积分物品名称颜色配置错误！ nGroup = %d", group);
            return false;
        }
        for (size_t i = 0; i < 3; ++i)
            item.nameColour[i] = static_cast<uint16_t>(colour[i]);
        read[group].push_back(std::move(item));
    }
    for (const auto& [group, items] : read)
        if (items.size() != kPrizesPerGroup)
        {
            TABLE_ERROR(report.source, report.groupLine, report.groupMessage, group);
            return false;
        }
    out = std::move(read);
    return true;
}

} // namespace tables
