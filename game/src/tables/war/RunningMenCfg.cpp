#include "tables/war/RunningMenCfg.h"

#include "tables/TableCells.h"
#include "tables/TablePieces.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSource = "src/WarSystem/RunningMen/RunningMenCfg";

} // namespace

const Tavik::String* AtmosphereNpcRecord::shoutFor(int32_t draw) const
{
    const auto it =
        firstAboveDraw(shouts.begin(), shouts.end(), draw, [](const AtmosphereShout& s) { return s.weight; });
    return it == shouts.end() ? nullptr : &it->text;
}

void CRunningMenCfg::create()
{
    // Both always run.
    const bool skills = LoadRunningMenSkillCfg();
    const bool npcs = LoadAtmosphereNpcCfg();
    loaded_ = loaded_ && skills && npcs;
}

uint8_t CRunningMenCfg::parseItemType(const String& text)
{
    static const char* const kNames[] = {"加速道具", "护盾道具", "特殊道具", "打击道具"};
    return static_cast<uint8_t>(wordIndex(text, kNames, Match::NoCase) + 1);
}

uint8_t CRunningMenCfg::parseTargetType(const String& text)
{
    static const char* const kNames[] = {"自己", "前四名", "所有对手"};
    return static_cast<uint8_t>(wordIndex(text, kNames, Match::NoCase) + 1);
}

bool CRunningMenCfg::parseShoutList(const String& text, std::vector<AtmosphereShout>& list)
{
    list.clear();
    for (const std::vector<String>& p : groups(text, ";", "#"))
    {
        if (p.size() != 2)
            return false;
        list.push_back({static_cast<int16_t>(p[0].toInt()), p[1]});
    }
    return true;
}

bool CRunningMenCfg::LoadRunningMenSkillCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/RunningMen/RunningMenSkill.csv", kSource, __LINE__,
                    "CRunningMenCfg::LoadRunningMenSkillCfg"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        RunningMenSkillRecord r;
        r.id = cellInt(csv, row, 0);
        r.column1 = cellText(csv, row, 1);
        r.iconName = cellText(csv, row, 2);
        r.tipText = cellText(csv, row, 3);
        r.itemType = parseItemType(cellText(csv, row, 4));
        r.targetType = parseTargetType(cellText(csv, row, 5));
        r.useText = cellText(csv, row, 6);
        r.column7 = cellInt(csv, row, 7);
        r.modelEffects = split(cellText(csv, row, 8), "#");
        r.column9 = static_cast<int16_t>(cellInt(csv, row, 9));
        r.modelEffect = cellText(csv, row, 10);
        r.column11 = static_cast<int16_t>(cellInt(csv, row, 11));
        skills_[r.id] = std::move(r);
    }
    return true;
}

bool CRunningMenCfg::LoadAtmosphereNpcCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/RunningMen/RunningMenAtmosphereNpc.csv", kSource, __LINE__,
                    "CRunningMenCfg::LoadAtmosphereNpcCfg"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        AtmosphereNpcRecord r;
        r.shoutInterval = static_cast<int16_t>(cellInt(csv, row, 2));
        if (!parseShoutList(cellText(csv, row, 3), r.shouts))
            return false; // silently: the rows before stay
        r.action = cellText(csv, row, 4);
        r.actionInterval = static_cast<int16_t>(cellInt(csv, row, 5));
        npcs_.push_back(std::move(r));
    }
    return true;
}
