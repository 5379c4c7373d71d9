#include "tables/title/TitleEffectData.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using namespace tables;

TitleEffectData& TitleEffectData::instance()
{
    static TitleEffectData table;
    return table;
}

void TitleEffectData::createTitleEffectDataCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Title/TitleEffect.csv", "Client/src/client/Title/TitleEffectCfg", __LINE__,
                   "TitleEffectData::createTitleEffectDataCfg [TitleEffect.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TitleEffectRecord r;
        r.effectId = cellInt(csv, row, 0);
        r.leftEffect = cellText(csv, row, 1);
        r.leftOffsetX = cellInt(csv, row, 2);
        r.leftOffsetY = cellInt(csv, row, 3);
        r.rightEffect = cellText(csv, row, 4);
        r.rightOffsetX = cellInt(csv, row, 5);
        r.rightOffsetY = cellInt(csv, row, 6);
        r.extraHeight = cellInt(csv, row, 7);
        effects_[r.effectId] = std::move(r);
    }
}

const TitleEffectRecord* TitleEffectData::getTitleEffect(int32_t effectId) const
{
    return findIn(effects_, effectId);
}
