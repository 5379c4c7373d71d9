#include "tables/minigame/ZlqjCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using namespace tables;

ZlqjCfg& ZlqjCfg::instance()
{
    static ZlqjCfg table;
    return table;
}

void ZlqjCfg::initCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/ZlqjCfg.csv", "Common/ZlqjSystem/ZlqjCfg", __LINE__,
                   "ZlqjCfg::initCfg [ZlqjCfg.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t type = cellInt(csv, row, 0);
        if (pieces_.count(type))
            continue;
        ZlqjChessRecord& r = pieces_[type];
        r.chessId = type;
        r.modelId = cellInt(csv, row, 1);
        r.modelIdSide2 = cellInt(csv, row, 2);
        r.headName = cellText(csv, row, 3);
        r.attackEffects = split(cellText(csv, row, 4), ";");
        r.hitEffects = split(cellText(csv, row, 5), ";");
    }
}

const ZlqjChessRecord* ZlqjCfg::getChessCfg(int32_t chessId) const
{
    return findIn(pieces_, chessId);
}
