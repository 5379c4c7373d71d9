// The monster interaction table and the three grammars of its cells: speeches, speech lists and NPC
// function entries.
#include "game/dialogue/DialogueCfgRecord.h"
#include "tables/TableRead.h"
#include "tables/biology/BiologyLog.h"
#include "tables/biology/BiologyTableCfg.h"
#include "tables/biology/BiologyWords.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kMutualPath = "GameConfig/csv/Biology/MonsterMutual.csv";

int iconKind(const String& word)
{
    const char* const words[] = {"接受任务图标", "完成任务图标", "触发战斗图标", "对话图标",
                                 "拍卖图标",     "商店图标",     "邮箱图标",     "交通图标"};
    for (int i = 0; i < 8; ++i)
        if (word == words[i])
            return i;
    const char* const dialogues[] = {"对话图标A", "对话图标B", "对话图标C", "对话图标D"};
    for (int i = 0; i < 4; ++i)
        if (word == dialogues[i])
            return 9 + i;
    return DialogueCfgRecord::kNoIcon;
}

bool sameNoCase(const String& text, const char* word)
{
    return text.compareNoCase(word) == 0;
}

} // namespace

void BiologyTableCfg::parseSpeech(MonsterSpeechLine& line, String cell)
{
    const std::vector<String> p = split(cell, "#");
    if (p.size() == 1)
    {
        line.text = p[0];
        line.byMainPlayer = false;
        line.npcId = 0;
    }
    else if (p.size() == 2 && sameNoCase(p[0], "主角"))
    {
        line.text = p[1];
        line.byMainPlayer = true;
        line.npcId = 0;
    }
    else if (p.size() == 3 && sameNoCase(p[0], "NPC"))
    {
        line.text = p[2];
        line.npcId = p[1].toInt();
        line.byMainPlayer = false;
    }
}

void BiologyTableCfg::parseSpeechList(std::vector<MonsterSpeechLine>& lines, String cell)
{
    const std::vector<String> entries = split(cell, ";");
    if (entries.empty())
        return;
    size_t first = 0;
    int32_t missionId = 0;
    const std::vector<String> head = split(entries[0], "#");
    if (head.size() == 2 && sameNoCase(head[0], "任务"))
    {
        missionId = head[1].toInt();
        first = 1;
    }
    for (size_t i = first; i < entries.size(); ++i)
    {
        MonsterSpeechLine line;
        line.missionId = missionId;
        const std::vector<String> p = split(entries[i], "#");
        if (p.size() == 1)
            line.text = p[0];
        else if (p.size() == 2)
        {
            if (p[0] == "主角")
            {
                line.byMainPlayer = true;
                line.text = p[1];
            }
            else if (p[0] == "目标")
            {
                line.byTarget = true;
                line.text = p[1];
            }
        }
        else if (p.size() == 3 && sameNoCase(p[0], "NPC"))
        {
            line.npcId = p[1].toInt();
            line.text = p[2];
        }
        lines.push_back(std::move(line));
    }
}

void BiologyTableCfg::parseNpcFunction(String cell, NpcFunctionRecord& out, int32_t rowId, std::FILE* report)
{
    static const DialogueCfgRecord icons;
    std::vector<String> parts;
    for (const String& piece : split(cell, "}"))
        Tavik::splitString(piece, "{", parts);
    NpcFunctionRecord record;
    if (!parts.empty())
    {
        const std::vector<String> head = split(parts[0], "#");
        if (!head.empty())
            record.iconImage = icons.images[iconKind(head[0])];
        if (head.size() >= 2)
            record.text = head[1];
    }
    if (parts.size() > 1)
    {
        for (const String& entry : split(parts[1], ";"))
        {
            NpcFunctionCondition c;
            const std::vector<String> p = split(entry, "#");
            const auto number = [&](size_t i) { return p[i].toInt(); };
            switch (p.size())
            {
            case 1:
                c.kind = parseConditionKind(p[0]);
                break;
            case 2:
                c.kind = parseConditionKind(p[0]);
                c.value2 = number(1);
                break;
            case 3:
                c.kind = parseConditionKind(p[0]);
                c.value1 = number(2);
                if (c.kind == 6)
                {
                    if (!parseCareerName(p[1], c.value2))
                    {
                        biology::report(report, "error:[%s][ID=%d][职业填写错误]\n", kMutualPath, rowId);
                        TABLE_ERROR(biology::kSourceFile, __LINE__, "error:[%s][ID=%d][职业填写错误]", kMutualPath,
                                    rowId);
                    }
                }
                else
                    c.value2 = number(1);
                break;
            case 4:
                c.kind = parseConditionKind(p[0]);
                c.value1 = number(3);
                c.value2 = number(2);
                c.value3 = number(1);
                break;
            default:
                break;
            }
            record.conditions.push_back(std::move(c));
        }
        NpcFunctionCondition closing;
        closing.kind = 48;
        record.conditions.push_back(std::move(closing));
    }
    if (parts.size() > 3)
    {
        for (const String& entry : split(parts[3], ";"))
        {
            NpcFunctionAction action;
            action.text = entry;
            const std::vector<String> p = split(entry, "#");
            if (p.size() >= 2)
            {
                action.argument = p[1];
                if (p[0] == "接受任务")
                    action.kind = 1;
                else if (p[0] == "完成任务")
                    action.kind = 2;
                else if (p[0] == "打开交互界面")
                    action.kind = 3;
            }
            record.actions.push_back(std::move(action));
            String text(entry);
            EffectCfgItem effect;
            if (EffectCfgParse::getSingleton()->parseEffectCfg(text, effect))
                record.effects.push_back(std::move(effect));
            else
                biology::report(report, "error:[%s][ID=%d][错误效果=%s]\n", kMutualPath, rowId, entry.c_str());
        }
    }
    if (parts.size() > 5)
    {
        for (const String& entry : split(parts[5], ";"))
        {
            const std::vector<String> p = split(entry, "#");
            if (p.empty())
                continue;
            NpcFunctionTrigger trigger;
            trigger.name = p[0];
            if (sameNoCase(p[0], "多人触发"))
            {
                if (p.size() != 2)
                    continue;
                trigger.numbers.push_back(p[1].toInt());
            }
            else if (sameNoCase(p[0], "等级"))
            {
                if (p.size() != 3)
                    continue;
                trigger.numbers = {p[1].toInt(), p[2].toInt()};
            }
            else if (!sameNoCase(p[0], "单人触发") && !sameNoCase(p[0], "开启帮派建设"))
                continue;
            record.triggers.push_back(std::move(trigger));
        }
    }
    out = std::move(record);
}

bool BiologyTableCfg::loadMonsterMutual(std::FILE* report)
{
    Tavik::Csv csv(',');
    if (!csv.open(kMutualPath))
    {
        BIOLOGY_INFO(__LINE__, "%s 打开失败!", kMutualPath);
        biology::report(report, "error:[%s]打开失败!\n", kMutualPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        MonsterMutualRecord r;
        r.interactionId = cellInt(csv, row, 0);
        for (int32_t i = 0; i < 4; ++i)
            parseSpeech(r.speeches[i], cellText(csv, row, 1 + i));
        parseSpeechList(r.speechList, cellText(csv, row, 5));
        r.flagA = cellInt(csv, row, 6) != 0;
        r.numberA = cellInt(csv, row, 7);
        r.flagB = cellInt(csv, row, 8) == 0;
        r.numberB = cellInt(csv, row, 9);
        for (int32_t i = 0; i < MonsterMutualRecord::kFunctionCount; ++i)
            parseNpcFunction(cellText(csv, row, 10 + i), r.functions[i], r.interactionId, report);
        if (mutuals_.count(r.interactionId) != 0)
            biology::report(report, "error:[%s][ID=%d]已经重复了!\n", kMutualPath, r.interactionId);
        mutuals_[r.interactionId] = std::move(r);
    }
    return true;
}
