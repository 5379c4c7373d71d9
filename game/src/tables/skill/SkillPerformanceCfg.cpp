#include "tables/skill/SkillPerformanceCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Skill/cfg/SkillPerformanceCfg";

const char* const kAnchorWords[] = {"AttackerPos", "ScreenCenterPos", "EnemyCenterPos", "FriendCenterPos",
                                    "EnemyFriendCenterPos"};

int32_t directionOf(const String& word)
{
    const char* const words[] = {"左", "右", "前", "后"};
    for (int32_t i = 0; i < 4; ++i)
        if (word == words[i])
            return i + 1;
    return 0;
}

void parseActionListPair(const String& text, TextList& first, TextList& second)
{
    const std::vector<String> pieces = split(text, ";");
    if (pieces.size() == 1 || pieces.size() == 2)
        first = split(pieces[0], "#");
    if (pieces.size() == 2)
        second = split(pieces[1], "#");
}

} // namespace

bool SkillPerformanceCfg::parseAttackEffectString(const String& text, std::vector<AttackEffectEntry>& out)
{
    for (const String& entry : split(text, ";"))
    {
        const std::vector<String> fields = split(entry, "#");
        if (fields.empty() || fields.size() > 2)
        {
            TABLE_ERROR(kSourceFile, __LINE__, "SkillPerformanceCfg::parseAttackEffectString error");
            continue;
        }
        AttackEffectEntry e;
        e.name = fields[0];
        // An anchor word outside the five places the effect at the attacker.
        if (fields.size() == 2)
            for (int32_t i = 0; i < 5; ++i)
                if (fields[1].compareNoCase(kAnchorWords[i]) == 0)
                {
                    e.anchor = i;
                    break;
                }
        out.push_back(std::move(e));
    }
    return true;
}

const SkillPerformanceCfgRecord* SkillPerformanceCfg::getSkillPerformance(int32_t id) const
{
    return findIn(records_, id);
}

bool SkillPerformanceCfg::create(const char* path)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, __LINE__, "SkillPerformanceCfg::create fileName NULL");
        return false;
    }
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "SkillPerformanceCfg::create [%s]文件打开失败", path))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const auto text = [&](int32_t col) -> const String& { return cellText(csv, row, col); };
        SkillPerformanceCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.preActionType = cellInt(csv, row, 2);
        r.preAction = split(text(3), "#");
        r.attackEffectFlag = cellInt(csv, row, 4) != 0;
        r.moveType = cellInt(csv, row, 5);
        r.moveTargetOffset = floatList(text(6), "#");
        while (r.moveTargetOffset.size() < 2)
            r.moveTargetOffset.push_back(0.0f);
        r.moveTargetAction = split(text(7), "#");
        r.moveTargetValue = cellFloat(csv, row, 8);
        r.attackActionPre = split(text(9), "#");
        r.attackAction = split(text(10), "#");
        r.attackActionFin = split(text(11), "#");
        r.value12 = cellFloat(csv, row, 12);
        r.attackFlag = cellInt(csv, row, 13) == 1;
        parseAttackEffectString(text(14), r.attackActionPreEffect);
        parseAttackEffectString(text(15), r.attackActionEffect);
        parseAttackEffectString(text(16), r.attackActionFinEffect);
        r.moveBackType = cellInt(csv, row, 17);
        r.moveBackAction = split(text(18), "#");
        r.moveBackValue = cellFloat(csv, row, 19);
        parseActionListPair(text(20), r.actionLists[0][0], r.actionLists[1][0]);
        parseActionListPair(text(21), r.actionLists[0][1], r.actionLists[1][1]);
        parseActionListPair(text(22), r.actionLists[2][0], r.actionLists[3][0]);
        parseActionListPair(text(23), r.actionLists[2][1], r.actionLists[3][1]);
        {
            const int32_t anchor = r.attackActionEffect.empty() ? 0 : r.attackActionEffect.front().anchor;
            const std::vector<String> groups = split(text(24), ";");
            for (size_t g = 0; g < groups.size(); ++g)
            {
                const std::vector<String> fields = split(groups[g], "#");
                if (fields.empty())
                    continue;
                SkillEffectGroup group;
                group.number = static_cast<int32_t>(g + 1);
                group.names.push_back(fields[0]);
                for (size_t f = 1; f < fields.size(); ++f)
                    group.effects.push_back({fields[f], anchor});
                r.effectGroups[group.number] = std::move(group);
            }
        }
        {
            const std::vector<String> p = split(text(25), "#");
            if (p.size() == 2)
            {
                r.direction = directionOf(p[0]);
                r.distance = p[1].toFloat();
            }
        }
        for (const String& step : split(text(26), ";"))
        {
            const std::vector<String> p = split(step, "#");
            if (p.size() == 2)
                r.directionSteps.emplace_back(directionOf(p[0]), p[1].toFloat());
        }
        r.extraNames = split(text(27), "#");
        {
            const std::vector<int32_t> p = intList(text(28), "#");
            if (p.size() == 2)
            {
                r.pairFirst = p[0];
                r.pairSecond = p[1];
            }
        }
        records_[r.id] = std::move(r);
    }
    return true;
}

const ModelAttackEffectCfgRecord* ModelAttackEffectCfg::getModelAttackEffect(int32_t modelId,
                                                                             const String& actionName) const
{
    const auto model = models_.find(modelId);
    if (model == models_.end())
        return nullptr;
    return findIn(model->second, actionName);
}

bool ModelAttackEffectCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "ModelAttackEffectCfg::create [%s]文件打开失败", path ? path : ""))
        return true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ModelAttackEffectCfgRecord r;
        r.modelId = cellInt(csv, row, 0);
        r.actionName = cellText(csv, row, 1);
        r.effectName = cellText(csv, row, 2);
        models_[r.modelId][r.actionName] = std::move(r);
    }
    return true;
}
