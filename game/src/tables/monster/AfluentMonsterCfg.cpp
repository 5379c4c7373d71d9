#include "tables/monster/AfluentMonsterCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using namespace tables;

const AfluentMonsterCfgRecord* AfluentMonsterCfg::getAfluentMonster(int32_t id) const
{
    return findIn(monsters_, id);
}

bool AfluentMonsterCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Biology/AfluentMonster.csv", "Common/Monster/AfluentMonsterCfg", __LINE__,
                   "AfluentMonsterCfg::create [GameConfig/csv/Biology/AfluentMonster.csv]文件打开失败"))
        return false;
    monsters_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AfluentMonsterCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.value2 = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        int32_t pair[2];
        if (readInts(cellText(csv, row, 6), "#", 2, pair))
        {
            r.pairFirst = pair[0];
            r.pairSecond = pair[1];
        }
        monsters_[r.id] = std::move(r);
    }
    return true;
}
