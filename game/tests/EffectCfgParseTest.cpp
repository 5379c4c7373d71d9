#include "GameTestSupport.h"

#include "effect/EffectKeywordList.h"
#include "game/effect/EffectCfgParse.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Tavik::String;

namespace
{

struct Parsed
{
    bool ok;
    EffectCfgItem item;
    String text; // the caller's text after the call
};

Parsed parse(const char* text)
{
    Parsed out{false, {}, String(text)};
    out.ok = EffectCfgParse::getSingleton()->parseEffectCfg(out.text, out.item);
    return out;
}

int32_t kindOf(const char* keyword)
{
    const auto& map = EffectCfgParse::getSingleton()->keywordMap();
    const auto it = map.find(std::string_view(keyword));
    return it == map.end() ? -1 : it->second;
}

} // namespace

TEST(EffectCfgParseTest, KeywordMapHoldsEveryKeywordOnceInLowerCase)
{
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    EXPECT_EQ(parser, EffectCfgParse::getSingleton());
    const auto& map = parser->keywordMap();
    EXPECT_EQ(effectKeywordList().size(), 1742u);
    EXPECT_EQ(map.size(), 1729u);
    std::set<int32_t> kinds;
    for (const auto& [key, kind] : map)
    {
        kinds.insert(kind);
        for (char c : key)
            ASSERT_FALSE(c >= 'A' && c <= 'Z') << key;
    }
    EXPECT_EQ(kinds.size(), 1087u);

    EXPECT_EQ(kindOf("食品恢复sp"), 411);
    EXPECT_EQ(kindOf("删除buff"), 56);
    EXPECT_EQ(kindOf("删除BUFF"), -1); // keys are stored lowered
    EXPECT_EQ(kindOf("增加经验加成"), 276);
    EXPECT_EQ(kindOf("任务"), 193);
    EXPECT_EQ(kindOf("任务链任务"), 614);
    EXPECT_EQ(kindOf("召唤玩家3号位"), 378);
    EXPECT_EQ(kindOf("召唤宠物1号位"), 378);
    EXPECT_EQ(kindOf("进入澄屿迷宫"), 874);
    EXPECT_EQ(kindOf("打开澄屿贺岁ui"), 1115);
}

TEST(EffectCfgParseTest, RecordsAreIndependentValues)
{
    const EffectCfgItem fresh;
    EXPECT_EQ(fresh.kind, 0);
    EXPECT_TRUE(fresh.params.empty() && fresh.text.empty());
    EXPECT_EQ(fresh.subEffect1.kind, 0);
    EXPECT_TRUE(fresh.subEffect2.params.empty());

    EffectCfgItem source;
    source.params = {1};
    source.subEffect1.params = {2};
    EffectCfgItem copy = source;
    copy.params.push_back(3);
    copy.subEffect1.params.push_back(4);
    EXPECT_EQ(source.params, std::vector<float>{1});
    EXPECT_EQ(source.subEffect1.params, std::vector<float>{2});
}

TEST(EffectCfgParseTest, DirectionAndWordTables)
{
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    EXPECT_EQ(parser->directionIndex("正东"), 4);
    EXPECT_EQ(parser->directionIndex("右"), 4);
    EXPECT_EQ(parser->directionIndex("左上"), 7);
    EXPECT_EQ(parser->directionIndex("正西"), 0);
    EXPECT_EQ(parser->directionIndex("东"), 100);
    EXPECT_EQ(parser->directionIndex("4"), 100);
    EXPECT_EQ(parser->directionIndex(""), 100);
    EXPECT_EQ(parser->wulinfengActionIndex(1, "下注胜者队"), 3);
    EXPECT_EQ(parser->wulinfengActionIndex(2, "下注胜者队"), -1);
    EXPECT_EQ(parser->wulinfengActionIndex(1, "报名"), -1);
    EXPECT_EQ(parser->battleTypeIndex("双boss血量限距"), 15);
    EXPECT_EQ(parser->battleTypeIndex("x"), 0);
}

// Every form: the text, the result, the kind, the parameters and (when given) the record's text.
TEST(EffectCfgParseTest, Forms)
{
    struct Case
    {
        const char* text;
        bool ok;
        int32_t kind;
        std::vector<float> params;
        const char* recordText; // null: not checked
    };
    const Case cases[] = {
        // the list road
        {"增加经验加成#5#10", true, 276, {5, 10}, "增加经验加成"},
        {"增加经验加成", true, 276, {}, "增加经验加成"},
        {"删除BUFF#3", true, 56, {3}, "删除buff"},
        {"删除Buff#1", true, 56, {1}, nullptr},
        {"增加经验加成##5", true, 276, {0, 5}, nullptr},
        {"增加经验加成#5#", true, 276, {5}, nullptr},
        {"增加经验加成#abc", true, 276, {0}, nullptr},
        {"增加经验加成#万分比#附加值", true, 276, {0, 2}, nullptr},
        {"增加经验加成#正东#左上#东", true, 276, {4, 7, 0}, nullptr},
        {"", false, 0, {}, ""},
        {"没有这个效果#1", false, 0, {}, ""},
        {"#增加经验加成", false, 0, {}, ""},
        // value-kind forms
        {"速度#万分比#500", true, 14, {500}, ""},
        {"速度#定值#30", true, 15, {30}, nullptr},
        {"速度#附加值#30", true, 16, {30}, nullptr},
        {"速度#5#30", true, 0, {30}, nullptr},
        {"速度#0", false, 0, {}, nullptr},
        {"物理防御#2#7", true, 13, {7}, nullptr},
        {"治疗量#7#100", true, 33, {100}, nullptr},
        {"治疗量#0#100", true, 32, {100}, nullptr},
        {"自爆#0#5", true, 223, {5}, nullptr},
        {"自爆#1#5", true, 222, {5}, nullptr},
        {"定时自爆#1#5#6", true, 272, {5, 6}, nullptr},
        {"光环吸收#1#2#3#4", true, 85, {2, 3, 4}, nullptr},
        {"恢复当前HP#0#9", true, 111, {9}, nullptr},
        {"移动速度#3#1.5", true, 120, {3, 1.5f}, nullptr},
        // word and constant forms
        {"打开界面#背包", true, 160, {}, "背包"},
        {"打开交互界面#12", true, 164, {12, 0, 1}, "打开交互界面"},
        {"打开交互界面#12#不关闭", true, 164, {12, 0, 0}, nullptr},
        {"打开交互界面#12#x#y", true, 164, {12, 0}, nullptr},
        {"传送个人#1#2#3#4#正东", true, 157, {1, 2, 3, 4, 4, 0}, nullptr},
        {"传送个人#1#2#3#4#正东#强制传送", true, 157, {1, 2, 3, 4, 4, 1}, nullptr},
        {"传送队伍#1#2#3#4#x#x", true, 156, {1, 2, 3, 4, 100, 0}, nullptr},
        {"传送个人#1#2#3#4", false, 0, {}, nullptr},
        {"家族大厅消费", true, 213, {2}, nullptr},
        {"家族修炼优惠", true, 213, {8}, nullptr},
        {"家族大厅消费#1", false, 0, {}, nullptr},
        {"打开拓印界面#关闭", true, 155, {0}, nullptr},
        {"打开拓印界面#7", true, 155, {7}, nullptr},
        {"最低血量#1#50", true, 270, {50}, nullptr},
        {"最低血量#2#50", false, 0, {}, nullptr},
        {"打开生活技能界面#伐木", true, 285, {}, nullptr},
        {"打开生活技能界面#钓鱼", true, 0, {}, nullptr},
        {"战场事件#武林风#下注胜者队#100", true, 666, {1, 3, 100}, nullptr},
        {"战场事件#2#5#100", true, 666, {2, 5, 100}, nullptr},
        {"战场事件#武林风#报名#1", true, 666, {1, -1, 1}, nullptr},
        {"回归奖励#召幕人#3", true, 751, {1, 3}, nullptr},
        {"回归奖励#x#3", false, 751, {}, nullptr},
        {"血池恢复#hp#10#2", true, 756, {1, 10, 2}, nullptr},
        {"血池恢复#SP#10#2", true, 756, {2, 10, 2}, nullptr},
        {"随机驱散buff#1#2", true, 784, {1, 2}, nullptr},
        {"会试使用道具#卷", true, 702, {}, "卷"},
        {"仙魔争霸#名#1#2", true, 829, {1, 2}, "名"},
        {"增加角色属性#力量#20", true, 817, {20}, "增加角色属性#力量"},
        {"增加角色属性#力量", false, 817, {}, ""},
        {"使用战斗外技能#9", true, 881, {9}, nullptr},
        {"战斗获得威望#名#1#2#3#4", true, 887, {1, 2, 3, 4}, "名"},
        {"增加属性#力量#5", true, 886, {5}, "力量"},
        {"减少属性#力量", false, 910, {}, nullptr},
        {"房屋增加风格#古", true, 900, {}, "古"},
        {"获得头像秀#3#秀", true, 903, {3}, "秀"},
        {"进入特殊战斗环境#年兽贺岁#5#6", true, 173, {12, 5, 6}, "进入特殊战斗环境"},
        {"进入特殊战斗环境#x#5", true, 173, {0, 5}, nullptr},
        {"播放技能场景特效#a#b#3", true, 922, {3}, "a#b"},
        {"全属性增加#10", true, 108, {}, "全属性增加#10"},
        {"打开现金红包界面#5#6", true, 0, {5, 6}, "打开现金红包界面#5#6"},
        {"打开现金红包界面#5", true, 0, {}, ""},
        {"摇骰子", true, 617, {}, nullptr},
        // list-valued forms
        {"改变模型#(1;2;3)#(10;20;30)", true, 98, {3, 3, 1, 2, 3, 10, 20, 30}, nullptr},
        {"改变模型#(1;2)#()", true, 98, {2, 0, 1, 2}, nullptr},
        {"添加物品#1001#2#1002", true, 175, {0, 1001, 2, 1002, 1}, "添加物品"},
        {"添加物品", true, 175, {0}, nullptr},
        {"从错误层返回#7", true, 194, {7}, nullptr},
        {"从错误层返回#7#10#20#30#正北", true, 194, {7, 10, 20, 30, 6}, nullptr},
        {"从错误层返回#7#10", false, 0, {}, nullptr},
        {"精力制造#1;2;2;5;6#1;2;3;4#9", true, 361, {1, 2, 2, 5, 6, 1, 2, 3, 4}, nullptr},
        {"精力制造#1;2;3;5;6#x", false, 361, {}, nullptr},
        {"精力制造#1", false, 0, {}, nullptr},
        {"体力制造#1;2;3;4;1;9#7#8", true, 408, {1, 2, 3, 4, 1, 9, 7, 8}, nullptr},
        {"召唤生物#5;6#7", true, 597, {2, 5, 6, 1, 7}, nullptr},
        {"兑换江山宝图#3#1&2#3&4#5&6#7&8#9&10", true, 609, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, nullptr},
        {"兑换江山宝图#3#1&2#3&4#5&6#7&8#9", false, 0, {3, 1, 2, 3, 4, 5, 6, 7, 8}, nullptr},
        {"兑换字牌#2#8#9#1#2#3#4#5", true, 721, {2, 8, 9, 1, 2, 3, 4, 5, 0}, "兑换字牌"},
        {"兑换字牌#2#8#9#1#2#3#4#5#6", true, 721, {2, 8, 9, 1, 2, 3, 4, 5, 6}, nullptr},
        {"兑换字牌#2#1#2", false, 721, {2}, nullptr},
        {"兑换字牌#-3", false, 721, {-3}, nullptr},
        {"兑换字牌#1e30#1", false, 721, {1e30f}, nullptr},
        {"指定顺序召唤#3#玩家2#宠物1#x", true, 807, {3, 1, 10}, nullptr},
        {"播放特效#1#2#3#fx01", true, 880, {1, 2, 3}, "fx01"},
        {"播放特效#1#2#3#fx01#2024#5#1-3#10:00-12:30",
         true,
         880,
         {1, 2, 3, 2024, 5, 1, 2024, 5, 3, 10, 12, 0, 30},
         nullptr},
        {"播放特效#1#2#3#fx01#2024#12#30-2025#1#2#20:00-23:59",
         true,
         880,
         {1, 2, 3, 2024, 12, 30, 2025, 1, 2, 20, 23, 0, 59},
         nullptr},
        {"播放特效#1#2#3#fx01#2024#13#1-3#10:00-12:30", false, 880, {1, 2, 3}, "fx01"},
        {"播放特效#1#2#3#fx01#2024#5#1-3#25:00-12:30", false, 880, {1, 2, 3}, nullptr},
        {"播放特效#1#2#3#fx01#2024#5#1-3#10:00-12:30#x", false, 880, {1, 2, 3}, nullptr},
        {"播放特效#1#2", false, 880, {}, nullptr},
        {"添加随机buff#305", true, 183, {1, 1, 10000, 305}, "添加随机buff"},
        {"添加随机buff#305-50;306-50#7", true, 183, {2, 305, 50, 306, 50, 7}, nullptr},
        {"添加随机buff#0", true, 183, {1}, nullptr},
        {"添加随机buff", true, 183, {0}, nullptr},
    };
    for (const Case& c : cases)
    {
        const Parsed p = parse(c.text);
        EXPECT_EQ(p.ok, c.ok) << c.text;
        EXPECT_EQ(p.item.kind, c.kind) << c.text;
        EXPECT_EQ(p.item.params, c.params) << c.text;
        if (c.recordText)
        {
            EXPECT_EQ(p.item.text, c.recordText) << c.text;
        }
    }
}

TEST(EffectCfgParseTest, TextIsLoweredExceptForTheMultiAttributeBounds)
{
    Parsed p = parse("删除BUFF#3");
    EXPECT_EQ(p.text, "删除buff#3");
    p = parse("多属性效果上下限#HP#1");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.item.kind, 942);
    EXPECT_EQ(p.text, "多属性效果上下限#HP#1");
    EXPECT_EQ(p.item.text, "多属性效果上下限#HP#1");
}

TEST(EffectCfgParseTest, ParametersAreAppendedToWhatTheRecordHolds)
{
    EffectCfgItem item;
    item.params = {9};
    String text("增加经验加成#5");
    EXPECT_TRUE(EffectCfgParse::getSingleton()->parseEffectCfg(text, item));
    EXPECT_EQ(item.params, (std::vector<float>{9, 5}));
}

TEST(EffectCfgParseTest, CompoundFormsParseTheirSubEffects)
{
    GlobalLogCapture log;
    Parsed p = parse("个人答题#1#2#3#速度#0#10&气血#1#20");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.item.kind, 448);
    EXPECT_EQ(p.item.params, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(p.item.subEffect1.kind, 14);
    EXPECT_EQ(p.item.subEffect1.params, std::vector<float>{10});
    EXPECT_EQ(p.item.subEffect2.kind, 35);
    EXPECT_EQ(p.item.subEffect2.params, std::vector<float>{20});
    EXPECT_EQ(log.count(5), 0);

    // The sub-effect's own line comes first, then the compound form's.
    p = parse("个人答题#1#2#3#速度#0");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.item.kind, 448);
    EXPECT_EQ(p.item.params, (std::vector<float>{1, 2, 3}));
    const std::vector<std::string> lines = log.take(5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "EffectCfgParse::parse 提高 速度 效果[速度#0],配置错误\n");
    EXPECT_EQ(lines[1], "EffectCfgParse::parse 个人答题 [个人答题#1#2#3#速度#0],配置错误 2\n");

    // With three parts only the first is parsed.
    p = parse("猜灯谜#1#2#3#速度#0#10&气血#1#20&x");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.item.subEffect1.kind, 14);
    EXPECT_EQ(p.item.subEffect2.kind, 0);

    p = parse("小动物答题#1#2#3#速度#0#10&坏");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.item.subEffect1.kind, 14);
    EXPECT_EQ(log.countContaining(5, "小动物答题 [小动物答题#1#2#3#速度#0#10&坏],配置错误 3"), 1);

    // Nesting is bounded: a deep chain fails instead of running out of stack.
    std::string deep;
    for (int i = 0; i < 64; ++i)
        deep += "摇骰子#";
    deep += "速度#0#1";
    p = parse(deep.c_str());
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.item.kind, 617);
}

TEST(EffectCfgParseTest, FailureLinesNameTheFormAndTheLoweredText)
{
    GlobalLogCapture log;
    struct Case
    {
        const char* text;
        const char* message; // null: no line
    };
    const Case cases[] = {
        {"", nullptr},
        {"未知效果#ABC", "EffectCfgParse::parse  效果[未知效果#abc],配置错误\n"},
        {"#1", "EffectCfgParse::parse  效果[#1],配置错误\n"},
        {"速度#0", "EffectCfgParse::parse 提高 速度 效果[速度#0],配置错误\n"},
        {"家族大厅消费#1", "EffectCfgParse::parse 家族大厅消费[家族大厅消费#1],配置错误\n"},
        {"最低血量#2#50", "EffectCfgParse::parse  效果[最低血量#2#50],配置错误\n"},
        {"回归奖励#x#3", nullptr},
        {"血池恢复#x#1#2", nullptr},
        {"播放特效#1#2#3#fx#2024#13#1-3#10:00-12:30", nullptr},
        {"召唤生物#1", "EffectCfgParse::parse  召唤生物 效果[召唤生物#1],配置错误\n"},
        {"兑换字牌#9#1", "EffectCfgParse::parse 兑换字牌 Effect[兑换字牌#9#1],配置错误\n"},
    };
    for (const Case& c : cases)
    {
        parse(c.text);
        const std::vector<std::string> lines = log.take(5);
        if (!c.message)
            EXPECT_TRUE(lines.empty()) << c.text;
        else
        {
            ASSERT_EQ(lines.size(), 1u) << c.text;
            EXPECT_EQ(lines[0], c.message);
        }
    }
    // The line names the parser's source file.
    parse("速度#0");
    const std::vector<std::string> records = log.records(5);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("|<GLOBAL>|EffectCfgParse|"), std::string::npos) << records[0];
}
