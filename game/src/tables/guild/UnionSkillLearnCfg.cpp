#include "tables/guild/UnionSkillLearnCfg.h"

#include "tables/RowGroups.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

bool UnionSkillLearnCfg::create()
{
    constexpr const char* path = "GameConfig/csv/Uinon/UnionSkillLearn.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/Union/UnionSkillLearnCfg", __LINE__,
                   "UnionSkillLearnCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        UnionSkillLearnCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.level = cellInt(csv, row, 1);
        r.text = cellText(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        r.value6 = cellInt(csv, row, 6);
        r.value7 = cellInt(csv, row, 7);
        addToGroup(groups_, index_, r);
    }
    return true;
}
