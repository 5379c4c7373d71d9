// The monsters' battle AI table ("GameConfig/csv/AI/AI.csv"), read by header name.
#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "tables/TableRead.h"
#include "tables/biology/BiologyLog.h"
#include "tables/biology/BiologyTableCfg.h"
#include "tables/biology/BiologyWords.h"
#include "tables/property/EntityPropertyCfg.h"

#include <functional>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kAIPath = "GameConfig/csv/AI/AI.csv";

bool sameNoCase(const String& text, const char* word)
{
    return text.compareNoCase(word) == 0;
}

// A "#" cell of exactly two numbers.
bool readTwo(const String& cell, std::vector<int32_t>& out)
{
    std::vector<int32_t> v = intList(cell, "#");
    if (v.size() != 2)
        return false;
    out = std::move(v);
    return true;
}

// name#value kind#low#high; with a report file the property is taken as 11 without a lookup.
void readPropertyCond(const String& cell, bool reporting, MonsterAIPropertyCond& out)
{
    const std::vector<String> p = split(cell, "#");
    if (p.size() != 4)
    {
        out = {};
        return;
    }
    if (reporting)
        out.propertyId = 11;
    else
    {
        IConfigFileMgr* manager = global()->getConfigFileMgr();
        out.propertyId = manager ? manager->getEntityPropertyCfg()->getPropertyId(p[0]) : -1;
    }
    out.valueKind = sameNoCase(p[1], "万分比") ? 1 : sameNoCase(p[1], "定值") ? 2 : 0;
    out.low = p[2].toInt();
    out.high = p[3].toInt();
}

int32_t topAttributeOf(const String& text)
{
    const char* const words[] = {"攻击", "怒气", "速度", "近防", "远程", "生命上限"};
    for (int32_t i = 0; i < 6; ++i)
        if (sameNoCase(text, words[i]))
            return i + 1;
    return 0;
}

} // namespace

bool BiologyTableCfg::parseAIAction(int mode, MonsterAIRecord& record, const String& text, int32_t groupIndex,
                                    int32_t value)
{
    if (mode == 1)
    {
        const auto it = record.actionGroups.find(groupIndex);
        if (it != record.actionGroups.end())
            for (MonsterAIAction& action : it->second)
                action.probability = value;
        return true;
    }
    const std::vector<String> p = split(text, "#");
    MonsterAIAction action;
    if (p.size() == 1 && p[0] == "普通攻击")
        action.kind = AI_ACTION_NORMAL_ATTACK;
    else if (p.size() == 2 && p[0] == "释放技能")
    {
        action.kind = AI_ACTION_CAST_SKILL;
        action.value = p[1].toInt();
    }
    else if (p.size() == 2 && p[0] == "对话")
    {
        action.kind = AI_ACTION_TALK;
        action.text = p[1];
    }
    else if (p.size() == 2 && p[0] == "替换生物")
    {
        action.kind = AI_ACTION_REPLACE_CREATURE;
        action.value = p[1].toInt();
    }
    else
        return true;
    action.groupIndex = groupIndex;
    record.actionGroups[groupIndex].push_back(std::move(action));
    return true;
}

bool BiologyTableCfg::loadAI(std::FILE* report)
{
    Tavik::Csv csv(',');
    if (!csv.open(kAIPath))
    {
        BIOLOGY_INFO(__LINE__, "%s 打开失败", kAIPath);
        biology::report(report, "error:[%s]打开失败!\n", kAIPath);
        return false;
    }
    const bool reporting = report != nullptr;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MonsterAIRecord r;
        for (int32_t col = 0; col < csv.getFieldCount(); ++col)
        {
            const String name(csv.getFieldName(col));
            const auto number = [&] { return cellInt(csv, row, col); };
            const auto text = [&]() -> const String& { return cellText(csv, row, col); };
            if (sameNoCase(name, "AIID"))
            {
                r.aiId = number();
                if (r.aiId == -1)
                    break;
            }
            else if (sameNoCase(name, "AI优先级"))
                r.priority = number();
            else if (sameNoCase(name, "执行时机"))
                r.timing = number();
            else if (sameNoCase(name, "AI冷却时间"))
                r.cooldown = number();
            else if (sameNoCase(name, "N回合时间"))
                r.nRoundTime = number();
            else if (sameNoCase(name, "回合数条件"))
                readTwo(text(), r.roundCondition);
            else if (sameNoCase(name, "敌方目标数量"))
                readTwo(text(), r.enemyTargetCount);
            else if (sameNoCase(name, "友方NpcID"))
            {
                for (const String& group : split(text(), ";"))
                {
                    const std::vector<int32_t> v = intList(group, "#");
                    if (v.size() == 2)
                        r.friendlyNpcIds.push_back({v[0], v[1]});
                }
            }
            else if (sameNoCase(name, "友方目标数量"))
                readTwo(text(), r.friendlyTargetCount);
            else if (sameNoCase(name, "自身buff判断"))
                r.selfBuffs = intList(text(), ";");
            else if (sameNoCase(name, "自身没有buff判断"))
                r.selfMissingBuffs = intList(text(), ";");
            else if (sameNoCase(name, "自身实体属性判断"))
                readPropertyCond(text(), reporting, r.selfProperty);
            else if (sameNoCase(name, "目标职业判断"))
            {
                for (const String& group : split(text(), ";"))
                {
                    const std::vector<int32_t> v = intList(group, "#");
                    if (v.size() < 3)
                        continue;
                    MonsterAICareerCond c;
                    c.lastValue = v[v.size() - 1];
                    c.secondLastValue = v[v.size() - 2];
                    c.values.assign(v.begin(), v.end() - 2);
                    r.careerConditions.push_back(std::move(c));
                }
            }
            else if (sameNoCase(name, "敌方死亡人数判断"))
            {
                const std::vector<int32_t> v = intList(text(), "#");
                r.enemyDeathsFirst = v.size() == 2 ? v[0] : 0;
                r.enemyDeathsSecond = v.size() == 2 ? v[1] : 0;
            }
            else if (sameNoCase(name, "敌友双方血量判断"))
            {
                for (const String& group : split(text(), ";"))
                {
                    const std::vector<String> p = split(group, "#");
                    if (p.size() == 3)
                        r.hpConditions.push_back({p[0] == "敌方" ? 0 : 1, p[1].toFloat(), p[2].toFloat()});
                }
            }
            else if (sameNoCase(name, "能量判断"))
                r.energy = number();
            else if (sameNoCase(name, "敌友关系"))
            {
                const int32_t relation = number();
                if (relation >= 0 && relation <= 2)
                    r.relation = relation;
            }
            else if (sameNoCase(name, "目标携带buff判断"))
                r.targetBuffs = intList(text(), ";");
            else if (sameNoCase(name, "目标状态"))
                r.targetState = number() != 0 ? 1 : 0;
            else if (sameNoCase(name, "生物ID"))
                r.biologyIds = intList(text(), ";");
            else if (sameNoCase(name, "实体属性需求"))
                readPropertyCond(text(), reporting, r.propertyRequirement);
            else if (sameNoCase(name, "携带技能"))
                r.carriedSkills = intList(text(), ";");
            else if (sameNoCase(name, "目标赛选效果"))
            {
                r.targetFilterEffects.clear();
                for (const String& piece : split(text(), ";"))
                {
                    String effectText(piece);
                    EffectCfgItem item;
                    if (EffectCfgParse::getSingleton()->parseEffectCfg(effectText, item))
                        r.targetFilterEffects.push_back(std::move(item));
                }
            }
            else if (sameNoCase(name, "目标没有buff"))
                r.targetWithoutBuff = number();
            else if (sameNoCase(name, "指定目标职业"))
            {
                for (const String& piece : split(text(), "#"))
                {
                    int32_t career = 0;
                    if (parseCareerName(piece, career))
                        r.targetCareers.push_back(career);
                    else if (sameNoCase(piece, "宠物"))
                        r.targetCareers.push_back(100);
                }
            }
            else if (sameNoCase(name, "AI执行最多次数"))
                r.maxExecutions = number();
            else if (sameNoCase(name, "友方有Buff的数目") || sameNoCase(name, "敌方有Buff的数目"))
            {
                const std::vector<int32_t> v = intList(text(), "#");
                int32_t* target = sameNoCase(name, "友方有Buff的数目") ? r.friendsWithBuff : r.enemiesWithBuff;
                if (v.size() >= 2)
                {
                    target[0] = v[0];
                    target[1] = v[1];
                }
            }
            else if (sameNoCase(name, "血量在X-Y区间有N个执行"))
            {
                const std::vector<int32_t> v = intList(text(), "#");
                if (v.size() >= 3)
                    for (int i = 0; i < 3; ++i)
                        r.hpBand[i] = v[i];
            }
            else if (sameNoCase(name, "固定判断相应位置是否无目标"))
                r.emptyPositionCheck = number();
            else if (sameNoCase(name, "目标某属性最大的2个目标中的1个"))
            {
                r.topAttribute = topAttributeOf(text());
                r.topCount = 2;
            }
            else if (sameNoCase(name, "需求等级"))
                r.requiredLevel = number();
            else
            {
                for (int32_t g = 1; g <= 8; ++g)
                {
                    const String header = String("执行内容") + String().fromInt(g);
                    if (!sameNoCase(name, header.c_str()))
                        continue;
                    const std::vector<String> pieces = split(text(), ";");
                    if (pieces.size() >= 2)
                    {
                        for (size_t i = 1; i < pieces.size(); ++i)
                            parseAIAction(0, r, pieces[i], g - 1, 0);
                        parseAIAction(1, r, String(), g - 1, pieces[0].toInt());
                    }
                    break;
                }
            }
        }
        if (reporting)
        {
            if (r.frontRowAttackProbability > 0 && r.relation == 1)
                biology::report(report, "error:[%s][ID=%d]攻击前排概率>0,敌友关系应该是敌方,此时是错填:友方\n", kAIPath,
                                r.aiId);
            else if (r.frontRowAttackProbability > 0 && r.relation == 2)
                biology::report(report, "error:[%s][ID=%d]攻击前排概率>0,敌友关系应该是敌方,此时是错填:自己\n", kAIPath,
                                r.aiId);
            if (ais_.count(r.aiId) != 0)
                biology::report(report, "error:[%s][ID=%d]已经重复了!\n", kAIPath, r.aiId);
            int64_t sum = 0;
            for (const auto& [index, actions] : r.actionGroups)
                if (!actions.empty())
                    sum += actions.front().probability;
            if (sum > 0 && sum != 10000)
                biology::report(report, "error:[%s][ID=%d]概率总和不等于10000.此时等于=%d\n", kAIPath, r.aiId,
                                static_cast<int>(sum));
        }
        ais_.emplace(r.aiId, std::move(r));
    }
    return true;
}
