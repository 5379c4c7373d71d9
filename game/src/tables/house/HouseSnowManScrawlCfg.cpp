#include "tables/house/HouseSnowManScrawlCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"

using namespace tables;

bool CHouseSnowManScrawlCfg::loadHouseSnowManScrawlCfg()
{
    record_ = {};
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/House/HouseSnowManScrawl.csv"))
    {
        TABLE_ERROR("Common/House/HouseSnowManScrawlCfg", __LINE__,
                    "CHouseSnowManScrawlCfg::loadHouseSnowManScrawlCfg [HouseSnowManScrawl.csv]文件打开失败");
        return false;
    }
    HouseSnowManScrawlRecord& r = record_;
    r.number = cellInt(csv, 0, 0);
    r.keyList = intList(cellText(csv, 0, 1), "#");
    r.valueList = intList(cellText(csv, 0, 2), "#");
    leadingPair(cellText(csv, 0, 3), "#", r.pair1[0], r.pair1[1]);
    leadingPair(cellText(csv, 0, 4), "#", r.pair2[0], r.pair2[1]);
    for (int32_t i = 0; i < 3; ++i)
        r.numbers[i] = cellInt(csv, 0, 5 + i);
    r.text1 = cellText(csv, 0, 8);
    r.text2 = cellText(csv, 0, 9);
    for (size_t i = 0; i < r.keyList.size() && i < r.valueList.size(); ++i)
        r.valueByKey[r.keyList[i]] = r.valueList[i];
    return true;
}
