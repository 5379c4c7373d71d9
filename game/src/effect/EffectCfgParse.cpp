#include "game/effect/EffectCfgParse.h"

#include "effect/EffectKeywordList.h"

#include "tavik/LogSource.h"
#include "tavik/SplitString.h"

#include <cmath>
#include <string_view>

using Tavik::String;

namespace
{

constexpr const char* kSourceFile = "Common/Effect/EffectCfgParse";

// A compound form parses its sub-effects with a nested call; texts nested deeper than this are refused, so
// that no cell can exhaust the stack.
constexpr int kMaxNesting = 16;

std::vector<String> split(std::string_view text, const char* separator)
{
    std::vector<String> pieces;
    Tavik::splitString(text, separator, pieces);
    return pieces;
}

bool sameNoCase(const String& token, const char* word)
{
    return token.compareNoCase(word) == 0;
}

struct WordValue
{
    const char* word;
    int32_t value;
};

const WordValue kDirections[] = {
    {"正西", 0}, {"左", 0}, {"西南", 1}, {"左下", 1}, {"正南", 2}, {"下", 2}, {"东南", 3}, {"右下", 3},
    {"正东", 4}, {"右", 4}, {"东北", 5}, {"右上", 5}, {"正北", 6}, {"上", 6}, {"西北", 7}, {"左上", 7},
};

const char* const kWulinfengActions[] = {
    "活动介绍",     "武林风报名",   "获取下注奖励", "下注胜者队",   "战队进入准备",
    "战队取消准备", "查看对战队伍", "领回报名费用", "下注成功判断",
};

const WordValue kBattleTypes[] = {
    {"黑龙灭世战斗", 1}, {"年兽活动", 7},  {"击败异族", 9},    {"九头虫战斗", 10},
    {"年兽贺岁", 12},    {"南斗六司", 13}, {"狼人杀战斗", 14}, {"双boss血量限距", 15},
};

const WordValue kSlotWords[] = {
    {"玩家1", 0},  {"玩家2", 1},  {"玩家3", 2},  {"玩家4", 3},  {"玩家5", 4},
    {"宠物1", 10}, {"宠物2", 11}, {"宠物3", 12}, {"宠物4", 13}, {"宠物5", 14},
};

// The value words stand for small numbers in any token.
const WordValue kValueWords[] = {{"万分比", 0}, {"定值", 1}, {"附加值", 2}};

} // namespace

// One text on its way through the parser: the effect text (lower-cased), its tokens after the value and
// direction words were replaced, and the same tokens before that replacement (for the facings).
struct EffectCfgParse::Parse
{
    EffectCfgParse& parser;
    String& text;
    EffectCfgItem& item;
    int depth;
    std::vector<String> tokens;
    std::vector<String> words;

    size_t n() const { return tokens.size(); }
    float F(size_t i) const { return tokens[i].toFloat(); }
    float I(size_t i) const { return static_cast<float>(tokens[i].toInt()); }
    void add(float value) { item.params.push_back(value); }
    // F(first) .. F(n-1).
    void addFloatsFrom(size_t first)
    {
        for (size_t i = first; i < n(); ++i)
            add(F(i));
    }
    // The facing the token named before the replacement, 100 for none.
    float facing(size_t i) const { return static_cast<float>(parser.directionIndex(words[i])); }
    // Writes the failure line of a check (level 5, with the whole effect text) and gives false.
    bool fail(int line, const char* message) const
    {
        auto& log = Tavik::GlobalLogSource::instance();
        if (log.isEnabled(5))
            log.write(5, kSourceFile, line, Tavik::FormatString(message, text.c_str()).c_str());
        return false;
    }
};

#define EFFECT_FAIL(p, message) return (p).fail(__LINE__, message)

EffectCfgParse::EffectCfgParse()
{
    buildKeywordTable();
}

void EffectCfgParse::buildKeywordTable()
{
    // The first entry of a keyword wins; the keys are lower-cased only once all are in.
    KeywordMap collected;
    for (const EffectKeyword& entry : effectKeywordList())
        collected.emplace(String(entry.keyword), entry.kind);
    keywordMap_.clear();
    for (const auto& [keyword, kind] : collected)
    {
        String lowered(keyword);
        lowered.makeLower();
        keywordMap_[lowered] = kind;
    }
}

int32_t EffectCfgParse::directionIndex(String word) const
{
    int32_t result = 100;
    for (const WordValue& d : kDirections)
        if (word == d.word)
            result = d.value;
    return result;
}

int32_t EffectCfgParse::wulinfengActionIndex(int32_t type, String word) const
{
    if (type != 1)
        return -1;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kWulinfengActions)); ++i)
        if (word == kWulinfengActions[i])
            return i;
    return -1;
}

int32_t EffectCfgParse::battleTypeIndex(String word) const
{
    for (const WordValue& b : kBattleTypes)
        if (word == b.word)
            return b.value;
    return 0;
}

bool EffectCfgParse::parseEffectCfg(String& text, EffectCfgItem& item)
{
    return parse(text, item, 0);
}

bool EffectCfgParse::parse(String& text, EffectCfgItem& item, int depth)
{
    item.kind = 0;
    if (text.empty())
        return false;
    {
        std::vector<String> first = split(text, "#");
        if (first.empty() || !sameNoCase(first[0], "多属性效果上下限"))
            text.makeLower();
    }
    Parse p{*this, text, item, depth, split(text, "#"), {}};
    p.words = p.tokens;
    for (String& token : p.tokens)
    {
        bool replaced = false;
        for (const WordValue& v : kValueWords)
            if (!replaced && sameNoCase(token, v.word))
            {
                token.format("%d", v.value);
                replaced = true;
            }
        if (replaced)
            continue;
        const int32_t facing = directionIndex(token);
        if (facing >= 0 && facing <= 7)
            token.format("%d", facing);
    }

    const auto hit = keywordMap_.find(std::string_view(p.tokens[0]));
    if (hit != keywordMap_.end())
    {
        item.kind = hit->second;
        p.addFloatsFrom(1);
        item.text = hit->first;
        return true;
    }
    return parseSpecial(p);
}

bool EffectCfgParse::parseSubEffects(Parse& p, size_t first, const char* message2, const char* message3)
{
    String tail;
    for (size_t i = first; i < p.n(); ++i)
    {
        if (i > first)
            tail.append("#");
        tail.append(p.tokens[i]);
    }
    const std::vector<String> parts = split(tail, "&");
    if (parts.empty())
        return true;
    const bool nestingLeft = p.depth + 1 < kMaxNesting;
    {
        EffectCfgItem sub;
        String part(parts[0]);
        if (!nestingLeft || !parse(part, sub, p.depth + 1))
            return p.fail(__LINE__, message2);
        p.item.subEffect1.kind = sub.kind;
        p.item.subEffect1.params = sub.params;
    }
    if (parts.size() == 2)
    {
        EffectCfgItem sub;
        String part(parts[1]);
        if (!nestingLeft || !parse(part, sub, p.depth + 1))
            return p.fail(__LINE__, message3);
        p.item.subEffect2.kind = sub.kind;
        p.item.subEffect2.params = sub.params;
    }
    return true;
}

namespace
{

// The forms whose shape is "keyword, value kind, numbers": a count test, a kind chosen by the integer value of
// token 1, then the float values of tokens 2 onwards.
struct ChoiceForm
{
    const char* keyword;
    size_t count;
    // byValue: I1 = 0, 1, 2 give kinds[0..2] (a kind of 0 ends the list), any other value leaves the kind
    // unchanged. Otherwise I1 = 0 gives kinds[0] and any other value kinds[1].
    bool byValue;
    int32_t kinds[3];
    const char* message;
};

const ChoiceForm kChoiceForms[] = {
    {"速度", 3, true, {14, 15, 16}, "EffectCfgParse::parse 提高 速度 效果[%s],配置错误"},
    {"气血", 3, true, {34, 35, 36}, "EffectCfgParse::parse 提高 气血 效果[%s],配置错误"},
    {"物理攻击", 3, true, {3, 4, 5}, "EffectCfgParse::parse 提高 物理攻击 效果[%s],配置错误"},
    {"治疗量", 3, false, {32, 33}, "EffectCfgParse::parse 提高 治疗量 效果[%s],配置错误"},
    {"嗜血", 4, false, {53, 54}, "EffectCfgParse::parse  嗜血 效果[%s],配置错误"},
    {"吸血", 3, false, {80, 81}, "EffectCfgParse::parse 吸血 效果[%s],配置错误"},
    {"光环吸收", 5, false, {84, 85}, "EffectCfgParse::parse 光环吸收 效果[%s],配置错误,需要4个参数"},
    {"镜面反弹", 5, false, {86, 87}, "EffectCfgParse::parse 镜面反弹 效果[%s],配置错误,需要4个参数"},
    {"攻击反制", 5, false, {88, 89}, "EffectCfgParse::parse 攻击反制 效果[%s],配置错误,需要4个参数"},
    {"恢复当前HP", 3, false, {111, 112}, "EffectCfgParse::parse 恢复当前HP 效果[%s],配置错误"},
    {"恢复当前SP", 3, false, {113, 114}, "EffectCfgParse::parse 恢复当前SP 效果[%s],配置错误"},
    {"偷钱", 4, false, {197, 198}, "EffectCfgParse::parse 偷钱[%s],配置错误"},
    {"自爆", 3, false, {223, 222}, "EffectCfgParse::parse 自爆 效果[%s],配置错误"},
    {"SP伤害", 3, false, {116, 117}, "EffectCfgParse::parse SP伤害 效果[%s],配置错误"},
    {"剧毒", 3, false, {243, 244}, "EffectCfgParse::parse 剧毒 效果[%s],配置错误"},
    {"自身混乱抗性", 3, true, {250, 251}, "EffectCfgParse::parse 自身混乱抗性 效果[%s],配置错误"},
    {"自身缴械抗性", 3, true, {252, 253}, "EffectCfgParse::parse 自身缴械抗性 效果[%s],配置错误"},
    {"自身昏迷抗性", 3, true, {256, 257}, "EffectCfgParse::parse 自身昏迷抗性 效果[%s],配置错误"},
    {"定时自爆", 4, true, {273, 272}, "EffectCfgParse::parse 定时自爆 效果[%s],配置错误"},
    {"物理防御", 3, true, {11, 12, 13}, "EffectCfgParse::parseEffectCfg 提高防御 效果[%s],配置错误"},
    {"法术防御", 3, true, {309, 310, 311}, "EffectCfgParse::parse 法术防御 效果[%s],配置错误"},
    {"攻击吸血", 3, false, {499, 498}, "EffectCfgParse::parse  攻击吸血 效果[%s],配置错误"},
};

// The clan forms: no value, kind 213 and one constant parameter each.
const WordValue kClanForms[] = {
    {"家族大厅消费", 2}, {"家族学院消费", 3}, {"家族药房消费", 4}, {"家族时装消费", 5},
    {"家族骑乘消费", 6}, {"家族技能优惠", 7}, {"家族修炼优惠", 8},
};

// Integer values of every piece of a text cut at a separator.
void addInts(std::vector<int32_t>& out, const std::vector<String>& pieces)
{
    for (const String& piece : pieces)
        out.push_back(piece.toInt());
}

} // namespace

bool EffectCfgParse::parseSpecial(Parse& p)
{
    const String& key = p.tokens[0];
    EffectCfgItem& item = p.item;
    const size_t n = p.n();

    for (const ChoiceForm& form : kChoiceForms)
    {
        if (!sameNoCase(key, form.keyword))
            continue;
        if (n != form.count)
            return p.fail(__LINE__, form.message);
        const int value = p.tokens[1].toInt();
        if (!form.byValue)
            item.kind = value == 0 ? form.kinds[0] : form.kinds[1];
        else if (value >= 0 && value <= 2 && form.kinds[value] != 0)
            item.kind = form.kinds[value];
        p.addFloatsFrom(2);
        return true;
    }
    for (const WordValue& form : kClanForms)
    {
        if (!sameNoCase(key, form.word))
            continue;
        if (n != 1)
        {
            const String message = String("EffectCfgParse::parse ") + form.word + "[%s],配置错误";
            return p.fail(__LINE__, message.c_str());
        }
        item.kind = 213;
        p.add(static_cast<float>(form.value));
        return true;
    }

    if (sameNoCase(key, "打开界面"))
    {
        item.kind = 160;
        item.text = n > 1 ? p.tokens[1] : String();
        return true;
    }
    if (sameNoCase(key, "移动速度"))
    {
        if (n != 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse 提高 移动速度 效果[%s],配置错误");
        item.kind = 120;
        p.add(p.I(1));
        p.add(p.F(2));
        return true;
    }
    if (sameNoCase(key, "改变模型"))
    {
        if (n != 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse 改变模型 效果[%s],配置错误");
        item.kind = 98;
        std::vector<float> lists[2];
        for (int k = 0; k < 2; ++k)
        {
            String list(p.tokens[1 + k]);
            list.trim(" ()");
            for (const String& piece : split(list, ";"))
                lists[k].push_back(piece.toFloat());
        }
        p.add(static_cast<float>(lists[0].size()));
        p.add(static_cast<float>(lists[1].size()));
        for (const auto& list : lists)
            item.params.insert(item.params.end(), list.begin(), list.end());
        return true;
    }
    if (sameNoCase(key, "打开交互界面"))
    {
        if (n < 2)
            EFFECT_FAIL(p, "EffectCfgParse::parse 打开交互界面 效果[%s],配置错误");
        item.kind = 164;
        p.add(p.F(1));
        p.add(0);
        if (n == 2)
            p.add(1);
        else if (n == 3)
            p.add(p.tokens[2] == "不关闭" ? 0.0f : 1.0f);
        item.text = p.tokens[0];
        return true;
    }
    if (sameNoCase(key, "添加物品"))
    {
        if ((n - 1) % 2 == 1)
            p.tokens.emplace_back("1");
        item.kind = 175;
        item.text = p.tokens[0];
        for (size_t i = 0; i < p.n(); ++i)
            p.add(p.I(i));
        return true;
    }
    const bool personal = sameNoCase(key, "传送个人");
    if (personal || sameNoCase(key, "传送队伍"))
    {
        if (n != 6 && n != 7)
        {
            if (personal)
                EFFECT_FAIL(p, "EffectCfgParse::parse 传送个人 效果[%s],配置错误");
            EFFECT_FAIL(p, "EffectCfgParse::parse 传送队伍 效果[%s],配置错误");
        }
        item.kind = personal ? 157 : 156;
        for (size_t i = 1; i <= 4; ++i)
            p.add(p.F(i));
        p.add(p.facing(5));
        p.add(n == 7 && p.tokens[6] == "强制传送" ? 1.0f : 0.0f);
        return true;
    }
    if (sameNoCase(key, "从错误层返回"))
    {
        if (n % 4 != 2)
            EFFECT_FAIL(p, "EffectCfgParse::parse 从错误层返回[%s],配置错误");
        item.kind = 194;
        for (size_t i = 1; i < n; ++i)
            p.add(i > 1 && (i - 1) % 4 == 0 ? p.facing(i) : p.F(i));
        return true;
    }
    if (sameNoCase(key, "打开拓印界面"))
    {
        if (n != 2)
            EFFECT_FAIL(p, "EffectCfgParse::parse 打开拓印界面[%s],配置错误");
        item.kind = 155;
        p.add(sameNoCase(p.tokens[1], "关闭") ? 0.0f : p.F(1));
        return true;
    }
    if (sameNoCase(key, "最低血量"))
    {
        if (n != 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse 最低血量效果[%s],配置错误");
        if (p.tokens[1].toInt() != 1)
            EFFECT_FAIL(p, "EffectCfgParse::parse  效果[%s],配置错误");
        item.kind = 270;
        p.add(p.F(2));
        return true;
    }
    if (sameNoCase(key, "打开生活技能界面"))
    {
        if (n != 2)
            EFFECT_FAIL(p, "EffectCfgParse::parse 打开生活技能界面[%s],配置错误");
        const WordValue skills[] = {{"挖矿", 284}, {"伐木", 285}, {"宝石制造", 286}, {"符文制造", 287}};
        for (const WordValue& s : skills)
            if (p.tokens[1] == s.word)
                item.kind = s.value;
        return true;
    }
    if (sameNoCase(key, "精力制造"))
    {
        if (n < 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse 精力制造 Effect[%s],配置错误");
        item.kind = 361;
        const std::vector<String> pieces = split(p.tokens[1], ";");
        if (pieces.size() < 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse 精力制造 Effect[%s],配置错误");
        if (static_cast<int64_t>(pieces.size()) != int64_t(pieces[2].toInt()) + 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse 精力制造 Effect[%s],配置错误");
        std::vector<int32_t> values;
        addInts(values, pieces);
        for (size_t i = 2; i < n; ++i)
        {
            const std::vector<String> group = split(p.tokens[i], ";");
            if (group.size() == 4)
                addInts(values, group);
        }
        for (int32_t v : values)
            p.add(static_cast<float>(v));
        return true;
    }
    if (sameNoCase(key, "体力制造"))
    {
        if (n < 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse 体力制造 Effect[%s],配置错误");
        item.kind = 408;
        const std::vector<String> pieces = split(p.tokens[1], ";");
        if (pieces.size() < 5)
            EFFECT_FAIL(p, "EffectCfgParse::parse 体力制造 Effect[%s],配置错误");
        if (static_cast<int64_t>(pieces.size()) != int64_t(pieces[4].toInt()) + 5)
            EFFECT_FAIL(p, "EffectCfgParse::parse 体力制造 Effect[%s],配置错误");
        std::vector<int32_t> values;
        addInts(values, pieces);
        for (size_t i = 2; i < n; ++i)
            values.push_back(p.tokens[i].toInt());
        for (int32_t v : values)
            p.add(static_cast<float>(v));
        return true;
    }
    struct Compound
    {
        const char* keyword;
        int32_t kind;
        const char* messages[3];
    };
    static const Compound kCompounds[] = {
        {"个人答题",
         448,
         {"EffectCfgParse::parse 个人答题 [%s],配置错误 1", "EffectCfgParse::parse 个人答题 [%s],配置错误 2",
          "EffectCfgParse::parse 个人答题 [%s],配置错误 3"}},
        {"猜灯谜",
         685,
         {"EffectCfgParse::parse 猜灯谜 [%s],配置错误 1", "EffectCfgParse::parse 猜灯谜 [%s],配置错误 2",
          "EffectCfgParse::parse 猜灯谜 [%s],配置错误 3"}},
        {"小动物答题",
         762,
         {"EffectCfgParse::parse 小动物答题 [%s],配置错误 1", "EffectCfgParse::parse 小动物答题 [%s],配置错误 2",
          "EffectCfgParse::parse 小动物答题 [%s],配置错误 3"}},
    };
    for (const Compound& form : kCompounds)
    {
        if (!sameNoCase(key, form.keyword))
            continue;
        if (n < 5)
            return p.fail(__LINE__, form.messages[0]);
        item.kind = form.kind;
        p.add(p.I(1));
        p.add(p.I(2));
        p.add(p.I(3));
        return parseSubEffects(p, 4, form.messages[1], form.messages[2]);
    }
    if (sameNoCase(key, "召唤生物"))
    {
        if (n != 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse  召唤生物 效果[%s],配置错误");
        item.kind = 597;
        for (size_t i = 1; i <= 2; ++i)
        {
            const std::vector<String> list = split(p.tokens[i], ";");
            p.add(static_cast<float>(list.size()));
            for (const String& piece : list)
                p.add(static_cast<float>(piece.toInt()));
        }
        return true;
    }
    if (sameNoCase(key, "兑换江山宝图"))
    {
        if (n != 7)
            EFFECT_FAIL(p, "EffectCfgParse::parse 兑换江山宝图 效果[%s],配置错误");
        item.kind = 609;
        p.add(p.I(1));
        for (size_t i = 2; i <= 6; ++i)
        {
            const std::vector<String> pair = split(p.tokens[i], "&");
            if (pair.size() != 2)
            {
                item.kind = 0;
                EFFECT_FAIL(p, "EffectCfgParse::parse 兑换江山宝图 效果[%s],配置错误");
            }
            p.add(static_cast<float>(pair[0].toInt()));
            p.add(static_cast<float>(pair[1].toInt()));
        }
        return true;
    }
    if (sameNoCase(key, "摇骰子"))
    {
        item.kind = 617;
        return parseSubEffects(p, 1, "EffectCfgParse::parse 摇骰子2 [%s],配置错误",
                               "EffectCfgParse::parse 摇骰子3 [%s],配置错误");
    }
    if (sameNoCase(key, "战场事件"))
    {
        if (n != 4)
            EFFECT_FAIL(p, "EffectCfgParse::parse 战场事件#战场类型#事件类型#数值 效果[%s],配置错误");
        item.kind = 666;
        if (p.tokens[1] == "武林风")
        {
            p.add(1);
            p.add(static_cast<float>(wulinfengActionIndex(1, p.tokens[2])));
        }
        else
        {
            p.add(p.I(1));
            p.add(p.I(2));
        }
        p.add(p.I(3));
        return true;
    }
    if (sameNoCase(key, "兑换字牌"))
    {
        item.kind = 721;
        if (n < 2)
            EFFECT_FAIL(p, "EffectCfgParse::parse 兑换字牌 Effect[%s],配置错误");
        const double count = std::trunc(static_cast<double>(p.F(1)));
        p.add(static_cast<float>(count));
        // A negative count names no tokens at all: refused like a count the text cannot hold.
        if (!(count >= 0) || static_cast<double>(n) < count + 7)
            EFFECT_FAIL(p, "EffectCfgParse::parse 兑换字牌 Effect[%s],配置错误");
        const size_t c = static_cast<size_t>(count);
        for (size_t i = 2; i <= c + 6; ++i)
            p.add(p.F(i));
        p.add(c + 7 < n ? p.F(c + 7) : 0.0f);
        item.text = "兑换字牌";
        return true;
    }
    if (sameNoCase(key, "回归奖励") || sameNoCase(key, "血池恢复"))
    {
        const bool reward = sameNoCase(key, "回归奖励");
        if (reward && n != 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse  回归奖励 效果[%s],配置错误");
        if (!reward && n != 4)
            EFFECT_FAIL(p, "EffectCfgParse::parse  血池恢复 效果[%s],配置错误");
        item.kind = reward ? 751 : 756;
        const char* first = reward ? "召幕人" : "hp";
        const char* second = reward ? "被召幕人" : "sp";
        if (sameNoCase(p.tokens[1], first))
            p.add(1);
        else if (sameNoCase(p.tokens[1], second))
            p.add(2);
        else
            return false;
        if (reward)
            p.add(p.I(2));
        else
        {
            p.add(p.F(2));
            p.add(p.I(3));
        }
        return true;
    }
    if (sameNoCase(key, "随机驱散buff"))
    {
        if (n < 2)
            EFFECT_FAIL(p, "EffectCfgParse::parse 随机驱散buff [%s],配置错误 1");
        item.kind = 784;
        p.addFloatsFrom(1);
        return true;
    }
    if (sameNoCase(key, "指定顺序召唤"))
    {
        if (n < 3)
            EFFECT_FAIL(p, "EffectCfgParse::parse  指定顺序召唤 效果[%s],配置错误");
        item.kind = 807;
        p.add(p.F(1));
        for (size_t i = 2; i < n; ++i)
            for (const WordValue& slot : kSlotWords)
                if (p.tokens[i] == slot.word)
                    p.add(static_cast<float>(slot.value));
        return true;
    }
    if (sameNoCase(key, "会试使用道具"))
    {
        if (n < 2)
            EFFECT_FAIL(p, "EffectCfgParse::parse  会试使用道具 效果[%s],配置错误");
        item.kind = 702;
        item.text = p.tokens[1];
        return true;
    }
    if (sameNoCase(key, "仙魔争霸"))
    {
        if (n < 2)
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 仙魔争霸 效果[%s],配置错误");
        item.kind = 829;
        p.addFloatsFrom(2);
        item.text = p.tokens[1];
        return true;
    }
    if (sameNoCase(key, "增加角色属性"))
    {
        item.kind = 817;
        if (n < 3)
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 增加角色属性 效果[%s],配置错误");
        p.add(p.I(2));
        item.text = p.tokens[0] + "#" + p.tokens[1];
        return true;
    }
    if (sameNoCase(key, "播放特效"))
        return parsePlayEffect(p);
    if (sameNoCase(key, "使用战斗外技能"))
    {
        item.kind = 881;
        if (n < 2)
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 使用战斗外技能 效果[%s],配置错误");
        p.add(p.F(1));
        return true;
    }
    if (sameNoCase(key, "战斗获得威望"))
    {
        item.kind = 887;
        if (n < 6)
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 战斗获得威望 效果[%s],配置错误");
        p.addFloatsFrom(2);
        item.text = p.tokens[1];
        return true;
    }
    if (sameNoCase(key, "增加属性") || sameNoCase(key, "减少属性"))
    {
        const bool add = sameNoCase(key, "增加属性");
        item.kind = add ? 886 : 910;
        if (n < 3)
        {
            if (add)
                EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 增加属性 效果[%s],配置错误");
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 减少属性 效果[%s],配置错误");
        }
        p.add(p.F(2));
        item.text = p.tokens[1];
        return true;
    }
    if (sameNoCase(key, "房屋增加风格") || sameNoCase(key, "房屋改变风格"))
    {
        const bool addStyle = sameNoCase(key, "房屋增加风格");
        item.kind = addStyle ? 900 : 901;
        if (n < 2)
        {
            if (addStyle)
                EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 房屋增加风格 效果[%s],配置错误");
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 房屋改变风格 效果[%s],配置错误");
        }
        item.text = p.tokens[1];
        return true;
    }
    if (sameNoCase(key, "获得头像秀"))
    {
        item.kind = 903;
        if (n < 3)
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 获得头像秀 效果[%s],配置错误");
        p.add(p.I(1));
        item.text = p.tokens[2];
        return true;
    }
    if (sameNoCase(key, "进入特殊战斗环境"))
    {
        item.kind = 173;
        if (n < 3)
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 进入特殊战斗环境 效果[%s],配置错误");
        p.add(static_cast<float>(battleTypeIndex(p.tokens[1])));
        for (size_t i = 2; i < n; ++i)
            p.add(p.I(i));
        item.text = p.tokens[0];
        return true;
    }
    if (sameNoCase(key, "播放技能场景特效"))
    {
        item.kind = 922;
        if (n < 4)
            EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 播放技能场景特效 效果[%s],配置错误");
        p.add(p.F(3));
        item.text = p.tokens[1] + "#" + p.tokens[2];
        return true;
    }
    if (sameNoCase(key, "添加随机buff"))
    {
        item.kind = 183;
        item.text = p.tokens[0];
        // Without a token 1 the list is empty.
        const std::vector<String> list = n > 1 ? split(p.tokens[1], ";") : std::vector<String>();
        p.add(static_cast<float>(list.size()));
        if (list.size() == 1 && list[0].toInt() > 0)
        {
            p.add(1);
            p.add(10000);
            p.add(static_cast<float>(list[0].toInt()));
        }
        else
            for (const String& piece : list)
            {
                const std::vector<String> pair = split(piece, "-");
                if (pair.size() == 2)
                {
                    p.add(pair[0].toFloat());
                    p.add(pair[1].toFloat());
                }
            }
        p.addFloatsFrom(2);
        return true;
    }
    if (sameNoCase(key, "多属性效果上下限"))
    {
        item.kind = 942;
        item.text = p.text;
        return true;
    }
    if (sameNoCase(key, "全属性增加"))
    {
        item.kind = 108;
        item.text = p.text;
        return true;
    }
    if (sameNoCase(key, "打开现金红包界面"))
    {
        if (n == 3)
        {
            p.add(p.F(1));
            p.add(p.F(2));
            item.text = p.text;
        }
        return true;
    }
    EFFECT_FAIL(p, "EffectCfgParse::parse  效果[%s],配置错误");
}

bool EffectCfgParse::parsePlayEffect(Parse& p)
{
    EffectCfgItem& item = p.item;
    const size_t n = p.n();
    item.kind = 880;
    if (n < 5)
        EFFECT_FAIL(p, "EffectCfgParse::parseEffectCfg 播放特效 效果[%s],配置错误");
    p.add(p.F(1));
    p.add(p.F(2));
    p.add(p.F(3));
    item.text = p.tokens[4];
    if (n < 9)
        return true;
    // The date window: its failures are silent.
    const int y1 = p.tokens[5].toInt();
    const int m1 = p.tokens[6].toInt();
    if (y1 < 0 || m1 < 0 || m1 > 12)
        return false;
    int y2 = y1, m2 = m1, d1 = 0, d2 = 0;
    size_t timeToken = 0;
    const std::vector<String> days = split(p.tokens[7], "-");
    if (days.size() != 2 || (n != 9 && n != 11))
        return false;
    d1 = days[0].toInt();
    if (n == 9)
    {
        d2 = days[1].toInt();
        timeToken = 8;
    }
    else
    {
        y2 = days[1].toInt();
        m2 = p.tokens[8].toInt();
        d2 = p.tokens[9].toInt();
        if (y2 < 0 || m2 < 0 || m2 > 12)
            return false;
        timeToken = 10;
    }
    const std::vector<String> times = split(p.tokens[timeToken], "-");
    if (times.size() != 2)
        return false;
    const std::vector<String> from = split(times[0], ":");
    const std::vector<String> to = split(times[1], ":");
    if (from.size() != 2 || to.size() != 2)
        return false;
    const int h1 = from[0].toInt(), n1 = from[1].toInt(), h2 = to[0].toInt(), n2 = to[1].toInt();
    if (h1 < 0 || h1 > 24 || h2 < 0 || h2 > 24 || n1 < 0 || n1 > 60 || n2 < 0 || n2 > 60)
        return false;
    for (int v : {y1, m1, d1, y2, m2, d2, h1, h2, n1, n2})
        p.add(static_cast<float>(v));
    return true;
}
