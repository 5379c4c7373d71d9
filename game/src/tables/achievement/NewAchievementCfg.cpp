#include "tables/achievement/NewAchievementCfg.h"

#include "config/TableLog.h"
#include "tables/TableCells.h"
#include "tables/achievement/AchievementConditionNames.h"

#include <algorithm>
#include <iterator>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/NewAchievement/NewAchievementCfg";

struct SelectorWord
{
    const char* word;
    int32_t value; // kNoArgument: the word adds no argument
};
constexpr int32_t kNoArgument = -1;

enum class Count : uint8_t
{
    Exactly,
    AtLeast,
};

// A condition whose second piece is a selector word.
struct SelectorCondition
{
    const char* name;
    int32_t type;
    Count count;
    size_t pieces;
    bool asFloat;          // further pieces by atof, else by atoi
    bool silentShortCount; // too few pieces fail without a message
    std::vector<SelectorWord> words;
};

const std::vector<SelectorCondition>& selectorConditions()
{
    static const std::vector<SelectorWord> kProperty = {{"物攻", 35}, {"物防", 45}, {"法强", 40}, {"法抗", 50},
                                                        {"魔法", 30}, {"速度", 55}, {"生命", 23}};
    std::vector<SelectorWord> person = kProperty;
    person.insert(person.end(), {{"体质", 109}, {"力量", 113}, {"耐力", 117}, {"魔力", 121}, {"敏捷", 125}});
    std::vector<SelectorWord> rune = kProperty;
    rune.push_back({"怒气", 167});
    const std::vector<SelectorWord> dice = {{"兵临城下", kNoArgument}, {"江山画卷", 2}, {"智勇闯关", 3}};
    const std::vector<SelectorWord> stars = {{"九曜星官", 42}, {"十二生肖", 43}};
    static const std::vector<SelectorCondition> kConditions = {
        {"人物属性", 6, Count::Exactly, 3, true, false, person},
        {"符文动态效果", 7, Count::Exactly, 3, true, false, rune},
        {"通用技能",
         70,
         Count::Exactly,
         3,
         true,
         false,
         {{"强壮", 1601},
          {"魔法", 1602},
          {"烹饪", 1603},
          {"炼药", 1604},
          {"锻造", 1605},
          {"裁缝", 1606},
          {"珠宝", 1607},
          {"家具", 1608},
          {"抓捕", 1609},
          {"逃脱", 1610},
          {"变身", 1611},
          {"招财进宝", 1612}}},
        {"抓捕宠物", 24, Count::Exactly, 3, true, false, {{"普通", 1}, {"变异", 2}}},
        {"挖宝", 38, Count::Exactly, 3, true, false, {{"藏宝图", 0}, {"高级宝图", 2}}},
        {"开宝图", 39, Count::Exactly, 3, true, false, {{"连续银两", 0}, {"连续放妖", 1}, {"连续物品", 2}}},
        {"开宝图", 39, Count::Exactly, 4, true, false, {{"具体物品", 3}, {"物品类型", 4}}},
        {"坐骑性格", 67, Count::Exactly, 2, true, false, {{"狂暴", 1}, {"坚强", 4}, {"默契", 7}}},
        {"PVE战斗胜利", 110, Count::AtLeast, 4, false, false, {{"任一", 0}, {"全部", 1}}},
        {"战斗类型",
         111,
         Count::AtLeast,
         3,
         false,
         false,
         {{"封妖", 1},
          {"悬赏", 13},
          {"远古", 3},
          {"修罗", 19},
          {"首领", 18},
          {"强盗", 21},
          {"血蛮", 20},
          {"兵临城下", 22},
          {"九曜星官", 42},
          {"十二生肖", 43}}},
        {"摇骰子", 126, Count::AtLeast, 3, false, true, dice},
        {"99点失败", 127, Count::AtLeast, 3, false, true, dice},
        {"装备打造出", 151, Count::Exactly, 3, false, false, {{"特技", 0}, {"特效", 1}}},
        {"装备打造获得", 153, Count::Exactly, 4, false, false, {{"特技", 0}, {"特效", 1}}},
        {"获得子女方式", 188, Count::Exactly, 3, false, false, {{"观音", 3}, {"孤名册", 2}}},
        {"战斗回合", 194, Count::AtLeast, 3, false, false, stars},
        {"击败所有", 195, Count::AtLeast, 3, false, false, stars},
    };
    return kConditions;
}

bool sameNoCase(const String& a, const char* b)
{
    return a.compareNoCase(b) == 0;
}

void logBadCondition(const String& name, const String& condition)
{
    TABLE_ERROR(kSourceFile, __LINE__, "NewAchievementCfg::initGroup %s [%s]配置错误", name.c_str(), condition.c_str());
}

} // namespace

NewAchievementCfg::NewAchievementCfg()
{
    initGroupTypeNames();
}

void NewAchievementCfg::initGroupTypeNames()
{
    for (const AchievementConditionName& entry : kAchievementConditionNames)
        groupTypeByName_.emplace(entry.name, entry.type);
}

bool NewAchievementCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/Achievement/NewAchievement.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR(kSourceFile, __LINE__, "NewAchievementCfg::initCfg [%s]文件打开失败", kPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        NewAchievementRecord r;
        r.id = cellInt(csv, row, 0);
        r.counterId = cellInt(csv, row, 1);
        r.condition = cellText(csv, row, 2);
        r.name = cellText(csv, row, 3);
        r.subCategory = cellText(csv, row, 4);
        r.category = cellText(csv, row, 5);
        r.points = cellInt(csv, row, 6);
        r.description = cellText(csv, row, 7);
        r.showText = cellText(csv, row, 8);
        r.param1 = cellInt(csv, row, 9);
        r.param2 = cellInt(csv, row, 10);
        r.iconName = cellText(csv, row, 11);
        r.param3 = cellInt(csv, row, 12);
        r.param4 = cellInt(csv, row, 13);
        exactPair(cellText(csv, row, 14), "#", r.rangeFirst, r.rangeLast);
        achievements_.emplace(r.id, std::move(r));
    }
    buildGroupIndex();
    return true;
}

bool NewAchievementCfg::initGroup(const NewAchievementRecord& record, NewAchievementGroup& group) const
{
    group.type = 0;
    if (record.condition.empty())
        return false;
    const std::vector<String> pieces = split(record.condition, "#");
    const size_t n = pieces.size();
    if (n == 0)
        return false;
    group.counterId = record.counterId;
    if (const auto named = groupTypeByName_.find(pieces[0]); named != groupTypeByName_.end())
    {
        if (n < 2)
        {
            logBadCondition(pieces[0], record.condition);
            return false;
        }
        group.id = record.id;
        group.type = named->second;
        for (size_t i = 1; i < n; ++i)
            group.params.push_back(pieces[i].toFloat());
        return true;
    }
    const std::vector<SelectorCondition>& conditions = selectorConditions();
    for (auto it = conditions.begin(); it != conditions.end(); ++it)
    {
        if (!sameNoCase(pieces[0], it->name))
            continue;
        // The row of this name that allows the count ("开宝图" has one for 3 pieces and one for 4).
        const SelectorCondition* row = nullptr;
        bool silent = false;
        for (auto other = it; other != conditions.end() && std::string_view(other->name) == it->name; ++other)
        {
            const bool fits = other->count == Count::Exactly ? n == other->pieces : n >= other->pieces;
            if (fits)
            {
                row = &*other;
                break;
            }
            silent = silent || (other->silentShortCount && n < other->pieces);
        }
        if (row == nullptr)
        {
            if (!silent)
                logBadCondition(pieces[0], record.condition);
            return false;
        }
        group.id = record.id;
        group.type = row->type;
        const auto word = std::find_if(row->words.begin(), row->words.end(),
                                       [&](const SelectorWord& w) { return sameNoCase(pieces[1], w.word); });
        if (word == row->words.end())
        {
            group.type = 0;
            return false;
        }
        if (word->value != kNoArgument)
            group.params.push_back(static_cast<float>(word->value));
        for (size_t i = 2; i < n; ++i)
            group.params.push_back(row->asFloat ? pieces[i].toFloat() : static_cast<float>(pieces[i].toInt()));
        return true;
    }
    group.counterId = 0;
    return false;
}

void NewAchievementCfg::buildGroupIndex()
{
    groupsByType_.clear();
    for (auto& [id, record] : achievements_)
    {
        if (record.condition.empty())
            continue;
        NewAchievementGroup group;
        if (!initGroup(record, group))
            continue;
        record.groupType = group.type;
        groupsByType_[group.type][group.id] = std::move(group);
    }
}

const INewAchievementCfg::Groups* NewAchievementCfg::getGroupsByType(int32_t type) const
{
    const auto it = groupsByType_.find(type);
    return it == groupsByType_.end() ? nullptr : &it->second;
}

const NewAchievementRecord* NewAchievementCfg::getAchievement(int32_t id) const
{
    const auto it = achievements_.find(id);
    return it == achievements_.end() ? nullptr : &it->second;
}

std::set<String> NewAchievementCfg::getCategories() const
{
    std::set<String> out;
    for (const auto& [id, record] : achievements_)
        out.insert(record.category);
    return out;
}

std::map<int32_t, String> NewAchievementCfg::getSubCategories(String category) const
{
    std::map<int32_t, String> out;
    std::set<String> seen;
    for (const auto& [id, record] : achievements_)
        if (record.category == category && seen.insert(record.subCategory).second)
            out[id] = record.subCategory;
    return out;
}

std::vector<NewAchievementGroup> NewAchievementCfg::getGroups(String category, String subCategory) const
{
    std::vector<NewAchievementGroup> out;
    for (const auto& [id, record] : achievements_)
        if (record.category == category && record.subCategory == subCategory)
        {
            NewAchievementGroup group;
            initGroup(record, group);
            out.push_back(std::move(group));
        }
    return out;
}

String NewAchievementCfg::getIconName(int32_t id) const
{
    const NewAchievementRecord* record = getAchievement(id);
    return record == nullptr ? String() : record->iconName;
}

const NewAchievementGroup* NewAchievementCfg::findGroup(int32_t id) const
{
    for (const auto& [type, groups] : groupsByType_)
        if (const auto it = groups.find(id); it != groups.end())
            return &it->second;
    return nullptr;
}

int32_t NewAchievementCfg::getShowType(const NewAchievementGroup& group) const
{
    if (group.counterId != 0)
    {
        if (group.type == 110)
            return group.params.size() >= 3 ? 3 : 0;
        if (group.type == 195 || group.type == 276)
            return group.params.size() >= 2 ? 5 : 0;
        return 1;
    }
    const NewAchievementRecord* record = getAchievement(group.id);
    if (record == nullptr || record->showText.empty())
        return 0;
    const std::vector<String> pieces = split(record->showText, "#");
    if (pieces.empty())
        return 0;
    const char* const kWords[] = {"临时记录", "特别显示", "通用显示", "累计显示"};
    for (int32_t i = 0; i < 4; ++i)
        if (pieces[0] == kWords[i])
            return i + 2;
    return 0;
}

String NewAchievementCfg::getProgressText(const NewAchievementRecord* record, uint32_t progress, bool finished,
                                          float* share) const
{
    String text;
    if (record == nullptr || record->showText.empty())
        return text;
    const std::vector<String> pieces = split(record->showText, "#");
    if (pieces.size() < 3)
        return text;
    const int32_t target = pieces[1].toInt();
    if (target < 1)
        return text;
    const auto width = static_cast<uint32_t>(getBitCount(static_cast<uint32_t>(target)));
    const size_t goals = pieces.size() - 2;
    if (static_cast<uint64_t>(goals) * width >= 32)
        return text;
    const int32_t cellWidth = goals < 4 ? static_cast<int32_t>(300 / goals) : 75;
    size_t done = 0;
    for (size_t i = 0; i < goals; ++i)
    {
        uint32_t value = 0;
        if (!getBitField(progress, width, static_cast<uint32_t>(i), &value))
            continue;
        text.append(Tavik::FormatString("<div align='center' valign='middle' width='%d' height='18'><font name = "
                                        "'Font11' ",
                                        cellWidth));
        if (finished || value >= static_cast<uint32_t>(target))
        {
            ++done;
            text.append("color='#007C00'>");
        }
        else
            text.append("color='#000000'>");
        text.append(pieces[i + 2]).append("</font></div>");
    }
    if (share != nullptr)
        *share = finished ? 1.0f : static_cast<float>(std::min(goals, done)) / static_cast<float>(goals);
    return text;
}

int32_t NewAchievementCfg::getBitCount(uint32_t count) const
{
    for (int32_t i = 0; i < 32; ++i)
        if (count < (uint32_t{1} << i))
            return i;
    return 0;
}

bool NewAchievementCfg::getBitField(uint32_t word, uint32_t width, uint32_t index, uint32_t* value) const
{
    if (width == 0 || static_cast<uint64_t>(width) * (static_cast<uint64_t>(index) + 1) > 32)
        return false;
    const uint32_t shift = width * index; // below 32 here
    const uint32_t mask = width >= 32 ? 0xFFFFFFFFu : (uint32_t{1} << width) - 1;
    if (value != nullptr)
        *value = (word >> shift) & mask;
    return true;
}

std::string NewAchievementCfg::makeFontText(std::string text, std::string color, std::string font) const
{
    std::string result = std::move(text);
    if (!color.empty())
        result = "<font color=\"" + color + "\">" + result + "</font>";
    if (!font.empty())
        result = "<font name=\"" + font + "\">" + result + "</font>";
    else
        result = "<font name=\"Font4\">" + result + "</font>";
    return result;
}

String NewAchievementCfg::getLevelImage(int32_t level, bool firstSet) const
{
    switch (level)
    {
    case 10:
        return firstSet ? "jiemian_gaiban_5.new_jiemian_gb_204_25" : "jiemian_gaiban_5.new_jiemian_gb_204_29";
    case 20:
        return firstSet ? "jiemian_gaiban_5.new_jiemian_gb_204_23" : "jiemian_gaiban_5.new_jiemian_gb_204_31";
    case 30:
        return firstSet ? "jiemian_gaiban_5.new_jiemian_gb_204_24" : "jiemian_gaiban_5.new_jiemian_gb_204_32";
    default:
        return String();
    }
}

String NewAchievementCfg::makeTitleBar(String text, bool firstImage, String font, String color) const
{
    String bar("<div align=\"center\" valign=\"middle\" width=\"100%%\" height=\"38\"><table><tr>");
    bar.append(Tavik::FormatString("<td align='center' valign='middle' width='12' height='38' /><td align='center' "
                                   "valign='middle' width='100%%' height='38'><font name = '%s' "
                                   "color='%s'>%s</font></td>",
                                   font.c_str(), color.c_str(), text.c_str()));
    bar.append(firstImage ? "<td align='center' valign='middle' width='14' height='38'><img width='14' height='12' "
                            "src='Q9_jiemian_2.Q9_jiemian_41_01'/></td><td align='center' valign='middle' "
                            "width='22' height='38'/>"
                          : "<td align='center' valign='middle' width='14' height='38'><img width='14' height='12' "
                            "src='Q9_jiemian_2.Q9_jiemian_41_02'/></td><td align='center' valign='middle' "
                            "width='22' height='38'/>");
    bar.append("</tr></table></div>");
    return bar;
}
