#include "tables/war/DrawCfg.h"

#include "tables/Lookup.h"
#include "tables/TablePieces.h"
#include "tables/war/PrizeWheelGroups.h"
#include "tables/war/WarTableLoad.h"

using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\Draw\\DrawCfg";

} // namespace

void CDrawCfg::loadDrawItemInfo()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/Draw/StarPrayConf.csv", kSource, 79, "CDrawCfg::loadDrawItemInfo"))
        return;
    readInts(cellText(csv, 0, 0), "#", 3, settings_.column0Values);
    readInts(cellText(csv, 0, 1), "#", 3, settings_.column1Values);
    settings_.column2Value = cellInt(csv, 0, 2);
    settings_.pointsItemId = cellInt(csv, 0, 3);
    settings_.pointsNeeded = cellInt(csv, 0, 4);
}

void CDrawCfg::loadConf()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/Draw/StarPrayIntegralConf.csv", kSource, 123, "CDrawCfg::loadConf"))
        return;
    readPrizeWheelGroups(csv, {kSource, 155, 172, "星之祈愿物品配置错误！ nGroup = %d"}, drawGroups_);
}

const std::vector<DrawItemInfo>* CDrawCfg::getGroupItems(int32_t group) const
{
    return findIn(drawGroups_, group);
}
