// The achievement table: its store and categories, condition parsing and the condition index, and the
// progress display with its rich-text pieces.
#include "GameTestSupport.h"

#include "tables/achievement/NewAchievementCfg.h"

#include <gtest/gtest.h>

#include <string>

using Tavik::String;
using Floats = std::vector<float>;

namespace
{

// A record with just a condition and a counter id.
NewAchievementRecord withCondition(const char* condition, int32_t counterId = 0)
{
    NewAchievementRecord r;
    r.id = 42;
    r.counterId = counterId;
    r.condition = condition;
    return r;
}

} // namespace

TEST(NewAchievementCfgTest, StoreCategoriesAndIndex)
{
    PackResources pack;
    NewAchievementCfg table;
    ASSERT_TRUE(table.initCfg());
    const NewAchievementRecord* five = table.getAchievement(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->name, "初入江湖"); // the first row of an id stays
    EXPECT_EQ(five->rangeFirst, 3);
    EXPECT_EQ(five->rangeLast, 7);
    EXPECT_EQ(five->groupType, 1);
    EXPECT_EQ(table.getAchievement(6)->rangeLast, 7); // "3#7#"
    EXPECT_EQ(table.getAchievement(8)->rangeFirst, 0);
    EXPECT_EQ(table.getAchievement(7)->groupType, 0);
    EXPECT_EQ(table.getAchievement(99), nullptr);
    EXPECT_EQ(table.getIconName(5), "icon5");
    EXPECT_EQ(table.getIconName(99), "");
    EXPECT_EQ(table.getCategories(), (std::set<String>{"人物", "综合"}));
    EXPECT_EQ(table.getSubCategories("综合"), (std::map<int32_t, String>{{5, "成长"}, {6, "战斗"}}));
    EXPECT_TRUE(table.getSubCategories("没有").empty());

    const std::vector<NewAchievementGroup> growth = table.getGroups("综合", "成长");
    ASSERT_EQ(growth.size(), 3u); // ids 5, 7 and 9 in ascending id, failed conditions as type 0
    EXPECT_EQ(growth[0].type, 1);
    EXPECT_EQ(growth[1].type, 0);
    EXPECT_EQ(growth[2].type, 0);
    EXPECT_EQ(table.getGroupsByType(110), nullptr); // three pieces for an at-least-four condition
    EXPECT_EQ(table.getGroupsByType(6)->at(8).params, (Floats{113, 100}));
    EXPECT_EQ(table.getGroupsByType(300), nullptr);
    EXPECT_EQ(table.findGroup(8)->type, 6);
    EXPECT_EQ(table.findGroup(9), nullptr);
    EXPECT_EQ(table.findGroup(10), nullptr);
    EXPECT_EQ(table.getAchievements().size(), 6u);

    pack.set("GameConfig/csv/Achievement/NewAchievement.csv", "id\nint\n");
    NewAchievementCfg empty;
    EXPECT_TRUE(empty.initCfg());
    EXPECT_TRUE(empty.getCategories().empty());
}

TEST(NewAchievementCfgTest, Conditions)
{
    const struct
    {
        const char* condition;
        int32_t type; // 0: false
        Floats params;
        bool logged;
    } cases[] = {
        {"人物等级#60", 1, {60}, false},
        {"等级突破#2", 2, {2}, false},
        {"银两#5#6", 146, {5, 6}, false},
        {"分解宠物装备获得#1", 307, {1}, false},
        {"人物等级#60.5", 1, {60.5f}, false},
        {"人物等级", 0, {}, true},
        {"人物属性#力量#100", 6, {113, 100}, false},
        {"人物属性#力量", 0, {}, true},
        {"人物属性#智力#100", 0, {}, false},
        {"符文动态效果#怒气#5", 7, {167, 5}, false},
        {"人物属性#怒气#5", 0, {}, false},
        {"通用技能#招财进宝#3", 70, {1612, 3}, false},
        {"抓捕宠物#变异#1.5", 24, {2, 1.5f}, false},
        {"挖宝#高级宝图#2", 38, {2, 2}, false},
        {"pve战斗胜利#全部#1#2", 110, {1, 1, 2}, false},
        {"PVE战斗胜利#全部#1", 0, {}, true},
        {"pve战斗胜利#某些#1#2", 0, {}, false},
        {"野外PK胜利#3", 0, {}, false},
        {"野外pk胜利#3", 215, {3}, false},
        {"战斗类型#兵临城下#1#2.9", 111, {22, 1, 2}, false},
        {"摇骰子#兵临城下#3", 126, {3}, false},
        {"99点失败#智勇闯关#2#4", 127, {3, 2, 4}, false},
        {"摇骰子#江山画卷", 0, {}, false},
        {"坐骑性格#默契", 67, {7}, false},
        {"坐骑性格#默契#1", 0, {}, true},
        {"开宝图#连续放妖#3", 39, {1, 3}, false},
        {"开宝图#具体物品#1001#5", 39, {3, 1001, 5}, false},
        {"开宝图#具体物品#1001", 0, {}, false},
        {"开宝图#连续银两#1#2#3", 0, {}, true},
        {"装备打造出#特效#2.7", 151, {1, 2}, false},
        {"装备打造获得#特技#1#2", 153, {0, 1, 2}, false},
        {"获得子女方式#观音#4", 188, {3, 4}, false},
        {"战斗回合#十二生肖#5", 194, {43, 5}, false},
        {"击败所有#九曜星官#1#2", 195, {42, 1, 2}, false},
        {"没有这个条件#1", 0, {}, false},
        {"", 0, {}, false},
    };
    NewAchievementCfg table;
    for (const auto& c : cases)
    {
        GlobalLogCapture log;
        NewAchievementGroup group;
        const NewAchievementRecord record = withCondition(c.condition, 7);
        EXPECT_EQ(table.initGroup(record, group), c.type != 0) << c.condition;
        EXPECT_EQ(group.type, c.type) << c.condition;
        if (c.type != 0)
        {
            EXPECT_EQ(group.params, c.params) << c.condition;
            EXPECT_EQ(group.id, 42);
            EXPECT_EQ(group.counterId, 7);
        }
        const std::string message = std::string("NewAchievementCfg::initGroup ") +
                                    String(c.condition).substr(0, String(c.condition).find('#')) + " [" + c.condition +
                                    "]配置错误";
        EXPECT_EQ(log.count(5, message), c.logged ? 1 : 0) << c.condition;
        EXPECT_EQ(log.count(5), c.logged ? 1 : 0) << c.condition;
    }
    NewAchievementGroup unknown;
    EXPECT_FALSE(table.initGroup(withCondition("没有这个条件#1", 7), unknown));
    EXPECT_EQ(unknown.counterId, 0);
    // A condition quoting a format directive is logged as text.
    GlobalLogCapture log;
    NewAchievementGroup quoted;
    EXPECT_FALSE(table.initGroup(withCondition("坐骑性格#%s%n#1"), quoted));
    EXPECT_EQ(log.count(5, "NewAchievementCfg::initGroup 坐骑性格 [坐骑性格#%s%n#1]配置错误"), 1);
}

TEST(NewAchievementCfgTest, ShowTypes)
{
    PackResources pack;
    NewAchievementCfg table;
    ASSERT_TRUE(table.initCfg());
    const struct
    {
        int32_t id, counterId, type;
        size_t params;
        int32_t show;
    } cases[] = {
        {0, 7, 110, 2, 0}, {0, 7, 110, 3, 3}, {0, 7, 1, 0, 1}, {0, 7, 195, 1, 0}, {0, 7, 276, 2, 5},
        {8, 0, 6, 2, 4},   {5, 0, 1, 1, 3},   {7, 0, 0, 0, 5}, {9, 0, 0, 0, 0},   {99, 0, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        NewAchievementGroup group;
        group.id = c.id;
        group.counterId = c.counterId;
        group.type = c.type;
        group.params.assign(c.params, 1.0f);
        EXPECT_EQ(table.getShowType(group), c.show) << c.id << " " << c.type;
    }
}

TEST(NewAchievementCfgTest, ProgressText)
{
    const std::string green = "color='#007C00'>";
    const std::string black = "color='#000000'>";
    const auto cellOf = [](int width, const std::string& colour, const char* label)
    {
        return "<div align='center' valign='middle' width='" + std::to_string(width) +
               "' height='18'><font name = 'Font11' " + colour + label + "</font></div>";
    };
    const struct
    {
        const char* show;
        uint32_t progress;
        bool finished;
        std::string text;
        float share; // -1: untouched
    } cases[] = {
        {"特别显示#1#甲#乙#丙", 5, false,
         cellOf(100, green, "甲") + cellOf(100, black, "乙") + cellOf(100, green, "丙"), 2.0f / 3},
        {"特别显示#1#甲#乙#丙", 5, true, cellOf(100, green, "甲") + cellOf(100, green, "乙") + cellOf(100, green, "丙"),
         1},
        {"累计显示#3#甲#乙", 0x0B, false, cellOf(150, green, "甲") + cellOf(150, black, "乙"), 0.5f},
        {"累计显示#3#甲", 3, false, cellOf(300, green, "甲"), 1},
        {"特别显示#1#a#b#c#d#e", 0, false,
         cellOf(75, black, "a") + cellOf(75, black, "b") + cellOf(75, black, "c") + cellOf(75, black, "d") +
             cellOf(75, black, "e"),
         0},
        {"特别显示#0#甲", 1, false, "", -1},
        {"特别显示#1", 1, false, "", -1},
        {"特别显示#255#a#b#c#d", 0, false, "", -1},
        {"特别显示#255#a#b#c", 0xFF, false, cellOf(100, green, "a") + cellOf(100, black, "b") + cellOf(100, black, "c"),
         1.0f / 3},
        {"", 1, false, "", -1},
    };
    NewAchievementCfg table;
    for (const auto& c : cases)
    {
        NewAchievementRecord record;
        record.showText = c.show;
        float share = -1;
        EXPECT_EQ(std::string(table.getProgressText(&record, c.progress, c.finished, &share)), c.text) << c.show;
        EXPECT_FLOAT_EQ(share, c.share) << c.show;
    }
    EXPECT_EQ(table.getProgressText(nullptr, 1, false, nullptr), "");
}

TEST(NewAchievementCfgTest, BitsAndRichText)
{
    NewAchievementCfg table;
    const struct
    {
        uint32_t count;
        int32_t bits;
    } counts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {7, 3}, {255, 8}, {256, 9}, {0x80000000u, 0}};
    for (const auto& c : counts)
        EXPECT_EQ(table.getBitCount(c.count), c.bits) << c.count;
    const struct
    {
        uint32_t word, width, index;
        bool ok;
        uint32_t value;
    } fields[] = {
        {0x1C0, 3, 2, true, 7},
        {0xDEADBEEF, 32, 0, true, 0xDEADBEEF},
        {0xFFFFFFFF, 0, 0, false, 99},
        {0xFFFFFFFF, 8, 4, false, 99},
        {0xFFFFFFFF, 8, 3, true, 0xFF},
        {0xFFFFFFFF, 0x80000000u, 1, false, 99}, // width x (index + 1) would wrap to 0 in 32 bits
        {0xFFFFFFFF, 1, 0xFFFFFFFFu, false, 99},
        {0xFFFFFFFF, 32, 1, false, 99},
    };
    for (const auto& c : fields)
    {
        uint32_t value = 99;
        EXPECT_EQ(table.getBitField(c.word, c.width, c.index, &value), c.ok) << c.width << " " << c.index;
        EXPECT_EQ(value, c.value) << c.width << " " << c.index;
    }
    EXPECT_EQ(table.makeFontText("甲", "", ""), "<font name=\"Font4\">甲</font>");
    EXPECT_EQ(table.makeFontText("甲", "#FF0000", "Font11"),
              "<font name=\"Font11\"><font color=\"#FF0000\">甲</font></font>");
    EXPECT_EQ(table.makeFontText("甲", "", "Font11"), "<font name=\"Font11\">甲</font>");
    EXPECT_EQ(table.getLevelImage(10, true), "jiemian_gaiban_5.new_jiemian_gb_204_25");
    EXPECT_EQ(table.getLevelImage(30, false), "jiemian_gaiban_5.new_jiemian_gb_204_32");
    EXPECT_EQ(table.getLevelImage(15, true), "");
    EXPECT_EQ(table.makeTitleBar("标题", false, "Font9", "FFFFFFFF"),
              "<div align=\"center\" valign=\"middle\" width=\"100%%\" height=\"38\"><table><tr>"
              "<td align='center' valign='middle' width='12' height='38' /><td align='center' valign='middle' "
              "width='100%' height='38'><font name = 'Font9' color='FFFFFFFF'>标题</font></td>"
              "<td align='center' valign='middle' width='14' height='38'><img width='14' height='12' "
              "src='Q9_jiemian_2.Q9_jiemian_41_02'/></td><td align='center' valign='middle' width='22' height='38'/>"
              "</tr></table></div>");
    EXPECT_NE(std::string(table.makeTitleBar("%s", true, "", "")).find("'>%s</font>"), std::string::npos);
}
