#include "tables/biology/MonsterAIMapCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

const MonsterAISkillGroup* MonsterAIMapCfg::getAiSkillGroup(int32_t groupId) const
{
    return findIn(groups_, groupId);
}

bool MonsterAIMapCfg::loadAiSkillGroup()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Biology/AiSkillGroup.csv", "Common/BiologyCfgClient/MonsterAIMapCfg", __LINE__,
                   "SkillCfg::create GameConfig/csv/Biology/AiSkillGroup.csv 文件打开失败"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MonsterAISkillGroup g;
        g.groupId = cellInt(csv, row, 0);
        g.firstList = intList(cellText(csv, row, 2), "#");
        g.secondList = intList(cellText(csv, row, 3), "#");
        groups_[g.groupId] = std::move(g);
    }
    return true;
}
