#include "tables/war/NoBattleSkillCfg.h"

#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

void NoBattleSkillCfg::loadSkillCfg()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/XianMoBattle/NoBattleSkill.csv"))
        return;
    skills_.clear();
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        NoBattleSkillItem s;
        s.id = cellInt(csv, row, 0);
        s.text = cellText(csv, row, 1);
        s.icon = cellText(csv, row, 2);
        s.tipSkillId = cellInt(csv, row, 3);
        s.casterAction = cellText(csv, row, 4);
        s.castEffects = split(cellText(csv, row, 5), ";");
        s.hitEffects = split(cellText(csv, row, 6), ";");
        s.range = cellInt(csv, row, 7);
        s.coolDown = cellInt(csv, row, 8);
        s.targetSelf = cellText(csv, row, 9) == "自己" ? 1 : 0;
        String effect = cellText(csv, row, 10);
        parser->parseEffectCfg(effect, s.effect);
        skills_[s.id] = std::move(s);
    }
}

const NoBattleSkillItem* NoBattleSkillCfg::getSkill(int32_t id) const
{
    const auto it = skills_.find(id);
    return it == skills_.end() ? nullptr : &it->second;
}
