#include "tables/skill/CFactionUniqueSkillCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

const FactionUniqueSkillRecord* CFactionUniqueSkillCfg::getUniqueSkill(int32_t id) const
{
    return findIn(skills_, id);
}

bool CFactionUniqueSkillCfg::parseFiveInts(const String& text, std::array<int32_t, 5>& out)
{
    return readInts(text, "#", 5, out.data());
}

bool CFactionUniqueSkillCfg::create()
{
    const char* const path = "GameConfig/csv/FactionUniqueSkill/FactionUniqueSkill.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/FactionUniqueSkill/FactionUniqueSkillCfg", 35,
                   "CFactionUniqueSkillCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        FactionUniqueSkillRecord r;
        r.id = cellInt(csv, row, 0);
        const bool skillIds = parseFiveInts(cellText(csv, row, 1), r.skillIds);
        for (int32_t i = 0; i < 5; ++i)
        {
            int32_t v[3];
            if (!readInts(cellText(csv, row, 2 + i), "#", 3, v))
                return false;
            r.levels[i] = {static_cast<int16_t>(v[0]), static_cast<int16_t>(v[2]), v[1]};
        }
        const bool values7 = parseFiveInts(cellText(csv, row, 7), r.values7);
        const bool values8 = parseFiveInts(cellText(csv, row, 8), r.values8);
        for (int32_t i = 0; i < 5; ++i)
            r.texts[i] = cellText(csv, row, 9 + i);
        r.icon1 = cellText(csv, row, 14);
        r.icon2 = cellText(csv, row, 15);
        if (!skillIds || !values7 || !values8)
            return false;
        skills_[r.id] = std::move(r);
    }
    return true;
}
