#include "tables/battle/BattleSmallTables.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using namespace tables;

int32_t QTECfg::getQTEValue(int32_t key) const
{
    const int32_t* value = findIn(values_, key);
    return value ? *value : 5;
}

bool QTECfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/Entity/QTECfg/QTECfg", __LINE__, "QTECfg::create [%s]文件打开失败",
                   path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        values_[cellInt(csv, row, 0)] = cellInt(csv, row, 1);
    return true;
}

BattleDeathPunishRecord BattleDeathPunishCfg::getPunish(int32_t key) const
{
    const BattleDeathPunishRecord* r = findIn(punishments_, key);
    return r ? *r : BattleDeathPunishRecord{};
}

bool BattleDeathPunishCfg::create()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/Item/BattleDeathPunish.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        punishments_[cellInt(csv, row, 0)] = {cellInt(csv, row, 1), cellInt(csv, row, 2)};
    return true;
}
