#include "tables/skill/SkillCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

#include "tavik/TDBCFile.h"

using tables::split;
using Tavik::String;

namespace
{

constexpr const char* kSourceFile = "Common/Skill/cfg/SkillCfg";

enum class TeShuValues
{
    None,   // the pieces after the name are not kept
    Floats, // every piece after the name, atof
    Ints,   // every piece after the name, atoi
};

struct TeShuRule
{
    const char* name;
    int minPieces; // the name included
    int maxPieces;
    TeShuValues values;
};

constexpr int kAny = 1 << 30;

// The special mechanics by code (index + 1): the name, the number of "#" pieces it takes and its values.
const TeShuRule kTeShuRules[] = {
    {"双倍或治疗", 5, 5, TeShuValues::Floats},
    {"侦查", 1, 1, TeShuValues::Floats},
    {"破碎无双", 1, 1, TeShuValues::Floats},
    {"追魂斩", 1, 1, TeShuValues::Floats},
    {"落月弓", 2, 2, TeShuValues::Floats},
    {"天罗地网", 1, 1, TeShuValues::Floats},
    {"法术吸血", 3, 3, TeShuValues::Floats},
    {"首目标额外伤害", 4, 4, TeShuValues::Floats},
    {"捆仙绳", 2, 2, TeShuValues::Floats},
    {"芭蕉扇", 1, kAny, TeShuValues::None},
    {"戮目珠", 2, 2, TeShuValues::Floats},
    {"傀儡娃娃", 2, 2, TeShuValues::Floats},
    {"玲珑宝塔", 2, 2, TeShuValues::Floats},
    {"落魂钟", 2, 2, TeShuValues::Floats},
    {"遁龙索", 2, 2, TeShuValues::Floats},
    {"梅花镖", 1, kAny, TeShuValues::None},
    {"阴阳二气瓶", 2, 2, TeShuValues::Floats},
    {"驱鬼术", 1, 1, TeShuValues::Floats},
    {"真实攻击次数", 1, 1, TeShuValues::Floats},
    {"能量恢复", 3, 3, TeShuValues::Floats},
    {"击杀目标使用技能", 3, 3, TeShuValues::Floats},
    {"攻击附带目标气血", 3, 3, TeShuValues::Floats},
    {"指定目标添加buff", 1, kAny, TeShuValues::None},
    {"随机目标添加buff", 1, kAny, TeShuValues::None},
    {"神兽主动技能一", 5, 5, TeShuValues::Floats},
    {"死亡缠绕", 5, 5, TeShuValues::Floats},
    {"仅执行一次效果", 1, 1, TeShuValues::Floats},
    {"主动技能压制", 4, 4, TeShuValues::Floats},
    {"对目标使用技能", 3, 3, TeShuValues::Floats},
    {"嗜血湮灭", 3, 3, TeShuValues::Floats},
    {"固定伤害加成", 3, 3, TeShuValues::Floats},
    {"恐吓", 2, 2, TeShuValues::Floats},
    {"审判", 4, 4, TeShuValues::Floats},
    {"飞花摘叶", 2, 2, TeShuValues::Floats},
    {"击杀目标给目标加buff", 2, 2, TeShuValues::Floats},
    {"造成伤害后给血量低队友加护盾", 3, 3, TeShuValues::Ints},
    {"完全随机目标", 1, kAny, TeShuValues::None},
    {"仙灵觉醒伤害", 6, 6, TeShuValues::Floats},
    {"仙灵觉醒治疗", 5, 5, TeShuValues::Floats},
    {"虎噬", 2, kAny, TeShuValues::Ints},
    {"全体只能使用一次", 1, kAny, TeShuValues::None},
    {"根据强化状态添加buff", 5, 5, TeShuValues::Floats},
    {"偷取buff", 1, kAny, TeShuValues::Floats},
    {"万法破敌", 2, 2, TeShuValues::Floats},
    {"击杀目标增加锁帧攻击次数", 3, 3, TeShuValues::Floats},
    {"强化状态加攻击次数", 2, 2, TeShuValues::Floats},
    {"秒杀非防御", 2, 2, TeShuValues::Floats},
    {"目标未被保护触发全体溅射", 2, 2, TeShuValues::Floats},
    {"背水一战", 4, 4, TeShuValues::Floats},
};

const char* const kTargetPicks[] = {
    "选择速度快的目标", "选择物防低的目标", "选择法防低的目标", "选择血量少的目标", "选择血量百分比少的目标",
};

bool sameNoCase(const String& text, const char* word)
{
    return text.compareNoCase(word) == 0;
}

// One effect text: kept when the effect parser accepts it.
void parseEffect(const String& text, std::vector<EffectCfgItem>& out)
{
    if (split(text, "#").empty())
        return;
    String copy(text);
    EffectCfgItem item;
    if (EffectCfgParse::getSingleton()->parseEffectCfg(copy, item))
        out.push_back(std::move(item));
}

void readRateTriples(const String& text, std::vector<SkillRateTriple>& out)
{
    for (const String& piece : split(text, ";"))
    {
        const std::vector<String> parts = split(piece, "#");
        if (parts.size() == 1)
            out.push_back({10000, parts[0].toInt(), 0});
        else if (parts.size() == 2)
            out.push_back({parts[0].toInt(), parts[1].toInt(), 0});
        else if (parts.size() == 3)
            out.push_back({parts[0].toInt(), parts[1].toInt(), parts[2].toInt()});
    }
}

void readPairs(const String& text, std::vector<SkillIntPair>& out)
{
    for (const String& piece : split(text, ";"))
    {
        const std::vector<String> parts = split(piece, "#");
        if (parts.size() == 2)
            out.push_back({parts[0].toInt(), parts[1].toInt()});
    }
}

// A set cell: two to four numbers fill the set from a; any other count leaves it at 0.
void parseXiShuSet(const String& text, SkillXiShuSet& set)
{
    const std::vector<float> v = tables::floatList(text, "#");
    if (v.size() < 2 || v.size() > 4)
        return;
    float* fields[] = {&set.a, &set.b, &set.c, &set.d};
    for (size_t i = 0; i < v.size(); ++i)
        *fields[i] = v[i];
}

} // namespace

const SkillCfgRecord* SkillCfg::getSkillCfg(int32_t skillId) const
{
    return tables::findIn(skills_, skillId);
}

const SkillXiShuRecord* SkillCfg::getSkillXiShuCfg(int32_t skillId) const
{
    return tables::findIn(xiShu_, skillId);
}

bool SkillCfg::paraseTwoIntValue(const char* text, int32_t& first, int32_t& second)
{
    if (text == nullptr)
    {
        first = second = 0;
        return false;
    }
    const std::vector<String> pieces = split(String(text), "#");
    if (pieces.empty())
    {
        first = second = 0;
        return true;
    }
    if (pieces.size() == 1)
    {
        TABLE_ERROR(kSourceFile, 566, "SkillCfg::paraseTwoIntValue :[%s],", text);
        return false;
    }
    first = pieces[0].toInt();
    second = pieces[1].toInt();
    return true;
}

void SkillCfg::paraseSkillTeShuParam(String text, SkillTeShuParam& param)
{
    if (text.empty())
        return;
    const std::vector<String> pieces = split(text, "#");
    if (pieces.empty())
        return;
    for (size_t code = 0; code < std::size(kTeShuRules); ++code)
    {
        const TeShuRule& rule = kTeShuRules[code];
        if (!sameNoCase(pieces[0], rule.name))
            continue;
        const int n = static_cast<int>(pieces.size());
        if (n < rule.minPieces || n > rule.maxPieces)
        {
            const String message = String("SkillCfg::paraseSkillTeShuParam ") + rule.name + " Effect[%s],配置错误";
            TABLE_ERROR(kSourceFile, __LINE__, message.c_str(), text.c_str());
            return;
        }
        param.kind = static_cast<int32_t>(code + 1);
        if (rule.values == TeShuValues::None)
            return;
        for (size_t i = 1; i < pieces.size(); ++i)
            param.values.push_back(rule.values == TeShuValues::Ints ? static_cast<float>(pieces[i].toInt())
                                                                    : pieces[i].toFloat());
        return;
    }
}

bool SkillCfg::create(const char* path)
{
    if (path == nullptr)
    {
        TABLE_ERROR(kSourceFile, 53, "SkillCfg::create fileName NULL");
        return false;
    }
    Tavik::TDBCFile table;
    if (!table.openFile(path))
    {
        TABLE_ERROR(kSourceFile, 60, "SkillCfg::create [%s]文件打开失败", path);
        return false;
    }
    for (int32_t row = 0; row < table.getRecordCount(); ++row)
        if (!loadRecord(table, row))
            return false;
    return createXiShuCfg();
}

bool SkillCfg::loadRecord(const Tavik::TDBCFile& table, int32_t row)
{
    const auto integer = [&](int32_t col) { return table.getInt32(row, col, 0); };
    const auto byte = [&](int32_t col) { return static_cast<uint8_t>(table.getInt32(row, col, 0)); };
    const auto text = [&](int32_t col) { return table.getString(row, col, ""); };

    SkillCfgRecord r;
    r.skillId = integer(0);
    if (r.skillId == 0)
        return true;
    r.name = text(1);
    r.iconName = text(3);
    r.description = text(4);
    r.column5 = byte(5);
    r.column6 = integer(6);
    {
        const String cell = text(7);
        const std::vector<String> pieces = split(cell, "#");
        if (pieces.empty())
        {
            TABLE_ERROR(kSourceFile, 92, "SkillCfg::create 技能配置错误,技能ID：%d，没有配置分类和等级", r.skillId);
            return false;
        }
        if (pieces.size() != 2)
        {
            TABLE_ERROR(kSourceFile, 98, "SkillCfg::create 技能配置错误,技能ID：%d，分类和等级配置错误", r.skillId);
            return false;
        }
        r.category = pieces[0].toInt();
        r.level = pieces[1].toInt();
    }
    r.column8Flag = integer(8) != 0;
    r.damageType = byte(9);
    r.isMagic = r.damageType != 1 ? 1 : 0;
    {
        const int32_t area = integer(10);
        r.targetArea = area == 0 ? 4 : area - 1;
    }
    r.performanceId = integer(11);
    r.column12 = byte(12);
    r.text13 = text(13);
    r.skillClass = byte(14);
    r.column15 = byte(15);
    r.skillKind = byte(16);
    r.mpCostFactor = table.getFloat(row, 17, 0.0f);
    r.hpCostPercentOfMax = integer(18);
    r.hpCostPercent = integer(19);
    r.rageCost = integer(20);
    r.maxHpPercentToUse = integer(21);
    r.minHpPercentToUse = integer(22);
    r.isActive = byte(23);
    r.column24 = byte(24);
    r.targetSide = byte(25);
    r.targetLifeState = byte(26);
    r.column27 = byte(27);
    r.targetShape = byte(28);
    {
        const String cell = text(29);
        const std::vector<String> pieces = split(cell, "#");
        if (pieces.size() == 2)
        {
            r.attackCounts[0] = static_cast<uint8_t>(pieces[0].toInt());
            r.attackCounts[1] = static_cast<uint8_t>(pieces[1].toInt());
        }
        else if (!pieces.empty())
            TABLE_ERROR(kSourceFile, 228, "SkillCfg::create skillid:[%d],攻击次数错误:%s", r.skillId, cell.c_str());
    }
    r.column30 = integer(30);
    readRateTriples(text(31), r.rateTriples31);
    for (int32_t col = 32; col <= 35; ++col)
        parseEffect(text(col), r.effects);
    for (const String& piece : split(text(36), ";"))
        parseEffect(piece, r.effectList);
    {
        const String cell = text(37);
        const std::vector<String> pieces = split(cell, "#");
        if (!pieces.empty())
        {
            if (pieces[0].toInt() > 0)
                for (const String& piece : pieces)
                    r.targetIdList.push_back(piece.toInt());
            else
                for (size_t i = 1; i < pieces.size(); ++i)
                    r.secondTargetIdList.push_back(pieces[i].toInt());
        }
    }
    for (const String& piece : split(text(38), ";"))
    {
        const std::vector<String> parts = split(piece, "#");
        if (parts.size() == 3)
            r.intIntFloats38.push_back({parts[0].toInt(), parts[1].toInt(), parts[2].toFloat()});
    }
    readRateTriples(text(39), r.rateTriples39);
    for (const String& piece : split(text(40), ";"))
    {
        const std::vector<String> parts = split(piece, "#");
        if (parts.empty())
            continue;
        const int32_t kind = parts[0].toInt();
        if (kind < 0 || kind > 3)
            continue;
        SkillKindValues entry{kind, {}};
        for (size_t i = 1; i < parts.size(); ++i)
            entry.values.push_back(parts[i].toInt());
        r.kindValues40.push_back(std::move(entry));
    }
    r.intList41 = tables::intList(text(41), "#");
    r.intList42 = tables::intList(text(42), "#");
    readPairs(text(43), r.pairs43);
    readPairs(text(44), r.pairs44);
    parseEffect(text(45), r.extraEffects);
    parseEffect(text(46), r.extraEffects);
    r.column47Flag = integer(47) != 0;
    r.intList48 = tables::intList(text(48), "#");
    r.column49 = integer(49);
    r.column50 = integer(50);
    {
        const String cell = text(51);
        for (size_t i = 0; i < std::size(kTargetPicks); ++i)
            if (sameNoCase(cell, kTargetPicks[i]))
                r.targetPick = static_cast<int32_t>(i + 1);
    }
    paraseSkillTeShuParam(text(52), r.teShuParam);
    r.column53Flag = integer(53) != 0;
    r.column54 = integer(54);
    r.ratingPoints = integer(55);
    r.column56Flag = !sameNoCase(text(56), "否");
    for (const String& piece : split(text(57), "#"))
    {
        if (sameNoCase(piece, "连击"))
            r.activateOn.push_back(0);
        else if (sameNoCase(piece, "追击"))
            r.activateOn.push_back(1);
        else if (sameNoCase(piece, "闪避"))
            r.activateOn.push_back(2);
    }

    if (r.skillKind == 3 && (r.targetShape < 13 || r.targetShape > 15))
    {
        TABLE_ERROR(kSourceFile, 528, "SkillCfg::create skillid:[%d],熟练度技能区域必须是自设定的", r.skillId);
        return true;
    }
    skills_[r.skillId] = std::move(r);
    return true;
}

bool SkillCfg::createXiShuCfg()
{
    Tavik::Csv csv(',');
    if (!tables::openOrLog(csv, "GameConfig/csv/SkillXiShu.csv", kSourceFile, 1212,
                           "SkillCfg::createXiShuCfg GameConfig/csv/SkillXiShu.csv 文件打开失败"))
        return false;
    using tables::cellFloat;
    using tables::cellInt;
    using tables::cellText;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SkillXiShuRecord r;
        r.skillId = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        const std::vector<String> two = split(cellText(csv, row, 2), "#");
        if (two.size() == 2)
        {
            r.column2A = two[0].toFloat();
            r.column2B = two[1].toFloat();
        }
        else if (two.size() == 1)
            r.column2A = two[0].toFloat();
        const struct
        {
            int32_t col;
            SkillXiShuSet* set;
        } sets[] = {{3, &r.set3},   {4, &r.set4},   {5, &r.set5},   {6, &r.set6},   {7, &r.set7},
                    {9, &r.set9},   {10, &r.set10}, {11, &r.set11}, {15, &r.set15}, {17, &r.set17},
                    {22, &r.set22}, {24, &r.set24}, {26, &r.set26}, {27, &r.set27}, {28, &r.set28}};
        for (const auto& s : sets)
            parseXiShuSet(cellText(csv, row, s.col), *s.set);
        r.column8 = cellInt(csv, row, 8);
        r.column12 = cellInt(csv, row, 12);
        r.column13 = cellFloat(csv, row, 13);
        r.list14 = tables::floatList(cellText(csv, row, 14), "#");
        r.column16 = cellFloat(csv, row, 16);
        r.column18 = cellFloat(csv, row, 18);
        r.column19 = cellInt(csv, row, 19);
        r.column20 = cellInt(csv, row, 20);
        r.column21 = cellInt(csv, row, 21);
        r.column23 = cellInt(csv, row, 23);
        r.column25 = cellFloat(csv, row, 25);
        xiShu_[r.skillId] = std::move(r);
    }
    return true;
}
