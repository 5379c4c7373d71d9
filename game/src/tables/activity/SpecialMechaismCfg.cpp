#include "tables/activity/SpecialMechaismCfg.h"

#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

bool SpecialMechaismCfg::create()
{
    constexpr const char* path = "GameConfig/csv/Werewolf/Werewolf.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/Werewolf/WerewolfCfg", __LINE__, "SpecialMechaismCfg::create [%s]文件打开失败",
                   path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SpecialMechaismCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.value1 = cellInt(csv, row, 1);
        const std::vector<int32_t> pieces = intList(cellText(csv, row, 2), "#");
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            if (i == 0)
                r.pieceValue0 = pieces[i];
            else if (i == 1)
                r.pieceValue1 = pieces[i];
            else
                r.extraIds.insert(pieces[i]);
        }
        records_[r.id] = std::move(r);
        if (row == 0)
            settings_ = {cellInt(csv, 0, 4), cellInt(csv, 0, 5)};
    }
    return true;
}
