#include "tables/dungeon/CommonFBCfg.h"

#include "tables/dungeon/AIActionCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

const AIActionCfgRecord* CommonFBCfg::getActionCfg(int32_t id) const
{
    return tables::findIn(actions_, id);
}

bool CommonFBCfg::create()
{
    Tavik::Csv csv(',');
    if (!tables::openOrLog(csv, "GameConfig/csv/FB/CommonFBControl.csv", "Common/CommonFB/CommonFBActionCfg", 32,
                           "CommonFBCfg::create [CommonFBControl.csv]文件打开失败"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AIActionCfgRecord r;
        readAIActionRow(csv, row, r);
        actions_.try_emplace(r.id, std::move(r));
    }
    return true;
}
