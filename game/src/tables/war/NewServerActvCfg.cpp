#include "tables/war/NewServerActvCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableRead.h"

using namespace tables;

bool CNewServerActvCfg::loadData()
{
    rows_.clear();
    constexpr const char* kPath = "GameConfig/csv/WarSystem/NewServerActv/NewServerActv.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("..\\..\\..\\Common\\WarSystem\\NewServerActv\\NewServerActvCfg", 30,
                    "CNewServerActvCfg::loadData [%s]文件打开失败", kPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        NewServerActvInfo& r = rows_[id]; // a later row of the id overwrites every field
        r.id = id;
        r.flag = cellInt(csv, row, 1) != 0;
        r.startDay = cellInt(csv, row, 2);
        r.endDay = cellInt(csv, row, 3);
        r.title = cellText(csv, row, 4);
        r.sortOrder = cellInt(csv, row, 5);
    }
    return true;
}

const NewServerActvInfo* CNewServerActvCfg::getActvInfo(int32_t id) const
{
    return findIn(rows_, id);
}
