#include "tables/war/XianLingAwakeCfg.h"

#include "tables/Lookup.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

#include <algorithm>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "..\\..\\..\\Common\\WarSystem\\XianLingAwake\\XianLingAwakeCfg";

} // namespace

void CXianLingAwakeCfg::parseTwoInts(const String& text, const char* delimiter, int32_t& first, int32_t& second)
{
    int32_t v[2] = {0, 0};
    readInts(text, delimiter, 2, v, Count::AtLeast);
    first = v[0];
    second = v[1];
}

void CXianLingAwakeCfg::parseFiveInts(const String& text, const char* delimiter, int32_t (&out)[5])
{
    int32_t v[5] = {0, 0, 0, 0, 0};
    readInts(text, delimiter, 5, v, Count::AtLeast);
    std::copy(v, v + 5, out);
}

void CXianLingAwakeCfg::loadBaseCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/XianLingAwake/XianLingConf.csv", kSource, 180,
                    "CXianLingAwakeCfg::loadBaseCfg"))
        return;
    if (csv.rowCount() < 1)
        return; // only row 0 is acted on
    XianLingAwakeBaseCfg& b = base_;
    b.column0Value = cellInt(csv, 0, 0);
    b.column1Value = cellInt(csv, 0, 1);
    parseTwoInts(cellText(csv, 0, 2), "#", b.lingQiPerUnit, b.pricePerUnit);
    int32_t* const rest[] = {&b.changeCoreItemId, &b.changeCoreLingQiCost, &b.changeCoreItemCount, &b.column6Value,
                             &b.column7Value,     &b.column8Value,         &b.lingQiCap,           &b.column10Value,
                             &b.column11Value,    &b.column12Value,        &b.column13Value,       &b.column14Value};
    for (int32_t col = 3; col <= 14; ++col)
        *rest[col - 3] = cellInt(csv, 0, col);
}

void CXianLingAwakeCfg::loadXianLingSoulCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/XianLingAwake/XianLingSoul.csv", kSource, 83,
                    "CXianLingAwakeCfg::loadXianLingSoulCfg"))
        return;
    souls_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        XianLingSoulCfg r;
        r.soulId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.kind = cellInt(csv, row, 2);
        r.icon = cellText(csv, row, 3);
        r.column4Value = cellInt(csv, row, 4);
        for (int32_t i = 0; i < 5; ++i)
            r.column5To9Values[i] = cellInt(csv, row, 5 + i);
        souls_[r.soulId] = std::move(r);
    }
}

void CXianLingAwakeCfg::loadXianLingSoulLevelCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/XianLingAwake/XianLingSoulLevel.csv", kSource, 117,
                    "CXianLingAwakeCfg::loadXianLingSoulLevelCfg"))
        return;
    soulLevels_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const XianLingSoulLevelCfg r{cellInt(csv, row, 0), cellInt(csv, row, 1), cellInt(csv, row, 2)};
        soulLevels_[r.level] = r;
    }
}

void CXianLingAwakeCfg::loadXianLingAwakeSkillCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/XianLingAwake/XianLingAwakeSkill.csv", kSource, 144,
                    "CXianLingAwakeCfg::loadXianLingAwakeSkillCfg"))
        return;
    skills_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        XianLingAwakeSkillCfg r;
        r.skillId = cellInt(csv, row, 0);
        r.column1Value = cellInt(csv, row, 1);
        r.column2Value = cellInt(csv, row, 2);
        r.column3IsZero = cellInt(csv, row, 3) == 0;
        r.column4Value = cellInt(csv, row, 4);
        parseFiveInts(cellText(csv, row, 5), "#", r.column5Values);
        r.isMainSkill = cellInt(csv, row, 6) == 1;
        r.name = cellText(csv, row, 7);
        r.description = cellText(csv, row, 8);
        r.unlockDescription = cellText(csv, row, 9);
        r.unlockedIcon = cellText(csv, row, 10);
        r.lockedIcon = cellText(csv, row, 11);
        skills_[r.skillId] = std::move(r);
    }
}

const XianLingSoulCfg* CXianLingAwakeCfg::getXianLingSoulCfg(int32_t soulId) const
{
    return findIn(souls_, soulId);
}

const XianLingSoulLevelCfg* CXianLingAwakeCfg::getXianLingSoulLevelCfg(int32_t level) const
{
    return findIn(soulLevels_, level);
}

const XianLingAwakeSkillCfg* CXianLingAwakeCfg::getXianLingAwakeSkillCfg(int32_t skillId) const
{
    return findIn(skills_, skillId);
}

int32_t CXianLingAwakeCfg::getMaxSoulLevel() const
{
    int32_t max = 0;
    for (const auto& [level, r] : soulLevels_)
        max = std::max(max, level);
    return max;
}

int32_t CXianLingAwakeCfg::findSoulIdByKind(int32_t kind) const
{
    for (const auto& [id, r] : souls_)
        if (r.kind == kind)
            return id;
    return 0;
}
