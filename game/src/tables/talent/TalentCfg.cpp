#include "tables/talent/TalentCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

const TalentCfgRecord* TalentTable::find(int32_t id) const
{
    return findIn(records_, id);
}

bool TalentTable::load(const char* path, const char* className)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/TalentCfg/TalentCfg", __LINE__, "%s::create [%s] %s open error", className,
                   path ? path : "", className))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TalentCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.layer = cellInt(csv, row, 1);
        r.name = cellText(csv, row, 2);
        r.icon = cellText(csv, row, 3);
        r.extraValue = cellInt(csv, row, 4);
        r.needLevel = cellInt(csv, row, 5);
        for (int32_t i = 0; i < 5; ++i)
        {
            std::vector<EffectCfgItem>& effects = r.levelEffects[i];
            for (const String& piece : split(cellText(csv, row, 6 + i), ";"))
            {
                if (piece.empty())
                    continue;
                String text(piece);
                EffectCfgItem item;
                if (EffectCfgParse::getSingleton()->parseEffectCfg(text, item))
                    effects.push_back(std::move(item));
            }
        }
        for (const String& piece : split(cellText(csv, row, 11), ";"))
        {
            const std::vector<int32_t> v = intList(piece, "#");
            if (v.size() == 2)
                r.pairs.emplace_back(v[0], v[1]);
        }
        for (int32_t k = 0; k < 6; ++k)
            r.costFactors[k] = cellFloat(csv, row, 12 + k);
        for (int32_t col = 18; col <= 22; ++col)
            r.levelTexts.push_back(cellText(csv, row, col));
        records_[r.id] = std::move(r);
    }
    return true;
}
