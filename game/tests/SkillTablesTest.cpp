#include "GameTestSupport.h"

#include "tables/battle/BattleSceneRandomEventCfg.h"
#include "tables/skill/SkillCfg.h"
#include "tables/skill/SkillSideTables.h"

#include "TdbcWriter.h"

#include <gtest/gtest.h>

namespace
{

std::vector<float> floats(std::initializer_list<float> v)
{
    return v;
}

} // namespace

TEST(SkillCfgTest, LoadsThePackSkillsAndCoefficients)
{
    PackResources pack;
    GlobalLogCapture log;
    SkillCfg table;
    ASSERT_TRUE(table.create("GameConfig/csv/Skill.dbc"));

    const SkillCfgRecord* fire = table.getSkillCfg(1001);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->name, "烈焰斩");
    EXPECT_EQ(fire->category, 1);
    EXPECT_EQ(fire->level, 1);
    EXPECT_EQ(fire->targetArea, 4); // column 10 holding 0
    EXPECT_EQ(fire->isMagic, 0);
    EXPECT_EQ(fire->attackStyle, "近战");
    EXPECT_EQ(fire->attackCounts[0], 1);
    EXPECT_EQ(fire->attackCounts[1], 3);
    ASSERT_EQ(fire->rateTriples31.size(), 3u); // the piece of four numbers is skipped
    EXPECT_EQ(fire->rateTriples31[0].rate, 10000);
    EXPECT_EQ(fire->rateTriples31[0].value, 100);
    EXPECT_EQ(fire->rateTriples31[1].rate, 20);
    EXPECT_EQ(fire->rateTriples31[2].extra, 2);
    ASSERT_EQ(fire->effects.size(), 1u);
    EXPECT_EQ(fire->effects[0].kind, 276);
    ASSERT_EQ(fire->effectList.size(), 2u); // the unknown effect is left out
    EXPECT_EQ(fire->effectList[0].kind, 14);
    EXPECT_EQ(fire->effectList[1].kind, 35);
    EXPECT_EQ(fire->targetIdList, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_TRUE(fire->secondTargetIdList.empty());
    ASSERT_EQ(fire->intIntFloats38.size(), 1u);
    EXPECT_FLOAT_EQ(fire->intIntFloats38[0].factor, 0.5f);
    ASSERT_EQ(fire->kindValues40.size(), 2u); // kind 4 is skipped
    EXPECT_EQ(fire->kindValues40[0].values, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(fire->kindValues40[1].kind, 3);
    EXPECT_EQ(fire->intList41, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(fire->pairs43.size(), 1u);
    EXPECT_EQ(fire->targetPick, 1);
    EXPECT_EQ(fire->teShuParam.kind, 1);
    EXPECT_EQ(fire->teShuParam.values, floats({1, 2, 3, 4}));
    EXPECT_FALSE(fire->column56Flag);
    EXPECT_EQ(fire->activateOn, (std::vector<int32_t>{0, 2, 0}));

    const SkillCfgRecord* proficiency = table.getSkillCfg(1002);
    ASSERT_NE(proficiency, nullptr);
    EXPECT_EQ(proficiency->targetArea, 2);
    EXPECT_TRUE(proficiency->targetIdList.empty());
    EXPECT_EQ(proficiency->secondTargetIdList, (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(proficiency->teShuParam.kind, 36);
    EXPECT_EQ(proficiency->teShuParam.values, floats({3, 2}));

    EXPECT_EQ(table.getSkillCfg(1003), nullptr); // a proficiency skill without a self-defined shape
    EXPECT_EQ(table.getSkillCfg(0), nullptr);
    EXPECT_EQ(table.getSkillCfg(1004)->name, "新名");
    EXPECT_EQ(table.getSkillCfg(1005)->targetArea, -2);
    EXPECT_EQ(table.getSkillCfg(1005)->attackCounts[0], 0);
    EXPECT_EQ(table.getSkillCfg(4242), nullptr);

    const std::vector<std::string> errors = log.messages(5);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "EffectCfgParse::parse  效果[没有这个效果],配置错误\n");
    EXPECT_EQ(errors[1], "SkillCfg::create skillid:[1003],熟练度技能区域必须是自设定的\n");
    EXPECT_EQ(errors[2], "SkillCfg::create skillid:[1005],攻击次数错误:5\n");

    const SkillXiShuRecord* x = table.getSkillXiShuCfg(1001);
    ASSERT_NE(x, nullptr);
    EXPECT_FLOAT_EQ(x->column2A, 0.5f);
    EXPECT_FLOAT_EQ(x->column2B, 0.0f);
    EXPECT_FLOAT_EQ(x->set3.b, 2.0f);
    EXPECT_FLOAT_EQ(x->set3.c, 0.0f);
    EXPECT_FLOAT_EQ(x->set4.d, 4.0f);
    EXPECT_FLOAT_EQ(x->set5.a, 0.0f); // five numbers leave the set at 0
    EXPECT_EQ(x->list14, floats({1.5f, 2, 2.5f}));
    EXPECT_EQ(x->column8, 8);
    EXPECT_FLOAT_EQ(table.getSkillXiShuCfg(1002)->column2B, 2.0f);
    EXPECT_FLOAT_EQ(table.getSkillXiShuCfg(1003)->column2A, 0.0f);
    EXPECT_EQ(table.getSkillXiShuCfg(1004)->column8, 2);
    EXPECT_EQ(table.getSkillXiShuCfg(7), nullptr);
}

TEST(SkillCfgTest, CategoryCellEndsTheLoad)
{
    struct Case
    {
        const char* cell;
        const char* message;
    };
    const Case cases[] = {
        {"", "SkillCfg::create 技能配置错误,技能ID：2，没有配置分类和等级\n"},
        {"1#2#3", "SkillCfg::create 技能配置错误,技能ID：2，分类和等级配置错误\n"},
    };
    for (const Case& c : cases)
    {
        PackResources pack;
        GlobalLogCapture log;
        datapack::DbcTable dbc(std::vector<std::string>(8, "string"));
        dbc.row({"1", "a", "", "", "", "", "", "1#1"}).row({"2", "b", "", "", "", "", "", c.cell});
        dbc.row({"3", "c", "", "", "", "", "", "1#1"});
        const std::vector<uint8_t> bytes = dbc.bytes();
        pack.set("broken.dbc", std::string(bytes.begin(), bytes.end()));
        pack.remove("GameConfig/csv/SkillXiShu.csv"); // not read: no second message
        SkillCfg table;
        EXPECT_FALSE(table.create("broken.dbc"));
        EXPECT_NE(table.getSkillCfg(1), nullptr);
        EXPECT_EQ(table.getSkillCfg(2), nullptr);
        EXPECT_EQ(table.getSkillCfg(3), nullptr);
        const std::vector<std::string> errors = log.messages(5);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.message);
    }
}

TEST(SkillCfgTest, TwoIntValueAndSpecialParameterCells)
{
    GlobalLogCapture log;
    int32_t a = 7, b = 8;
    EXPECT_FALSE(SkillCfg::paraseTwoIntValue(nullptr, a, b));
    EXPECT_EQ(a + b, 0);
    a = b = 7;
    EXPECT_TRUE(SkillCfg::paraseTwoIntValue("", a, b));
    EXPECT_EQ(a + b, 0);
    a = b = 7;
    EXPECT_FALSE(SkillCfg::paraseTwoIntValue("3", a, b));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(log.count(5, "SkillCfg::paraseTwoIntValue :[3],"), 1);
    EXPECT_TRUE(SkillCfg::paraseTwoIntValue("3#4#5", a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);

    struct Case
    {
        const char* text;
        int32_t kind;
        std::vector<float> values;
        bool logged;
    };
    const Case cases[] = {
        {"侦查", 2, {}, false},
        {"侦查#1", 0, {}, true},
        {"双倍或治疗#1#2#3#4", 1, {1, 2, 3, 4}, false},
        {"双倍或治疗#1#2#3", 0, {}, true},
        {"造成伤害后给血量低队友加护盾#3.7#2", 36, {3, 2}, false},
        {"法术吸血#3.7#2", 7, {3.7f, 2}, false},
        {"虎噬#1#2#3", 40, {1, 2, 3}, false},
        {"虎噬", 0, {}, true},
        {"偷取buff", 43, {}, false},
        {"偷取BUFF#1#2#3#4#5", 43, {1, 2, 3, 4, 5}, false},
        {"芭蕉扇#1#2", 10, {}, false},
        {"全体只能使用一次", 41, {}, false},
        {"123", 0, {}, false},
        {"", 0, {}, false},
    };
    for (const Case& c : cases)
    {
        log.reset();
        SkillTeShuParam param;
        SkillCfg::paraseSkillTeShuParam(c.text, param);
        EXPECT_EQ(param.kind, c.kind) << c.text;
        EXPECT_EQ(param.values, c.values) << c.text;
        EXPECT_EQ(log.count(5), c.logged ? 1 : 0) << c.text;
    }
    log.reset();
    SkillTeShuParam param;
    SkillCfg::paraseSkillTeShuParam("侦查#1", param);
    EXPECT_EQ(log.count(5, "SkillCfg::paraseSkillTeShuParam 侦查 Effect[侦查#1],配置错误"), 1);
}

TEST(SkillSideTablesTest, LookupsAndRepeatedKeys)
{
    PackResources pack;
    SkillIconGrayCfg gray;
    ModelNotMoveCfg notMove;
    ModelNewPerformanceCfg newPerformance;
    ModelSkillPerformanceCfg skillPerformance;
    SpcPetSkillTipsCfg tips;
    gray.createCfg();
    notMove.createCfg();
    newPerformance.createCfg();
    skillPerformance.createCfg();
    tips.createCfg();

    ASSERT_NE(gray.getSkillIconGray(10), nullptr);
    EXPECT_EQ(gray.getSkillIconGray(10)->grayIconName, "y");
    EXPECT_EQ(gray.getSkillIconGray(12), nullptr);
    EXPECT_EQ(gray.getAll().size(), 2u);
    EXPECT_EQ(gray.getAll().begin()->first, 10);

    EXPECT_TRUE(notMove.isNotMove(7));
    EXPECT_TRUE(notMove.hasModel(7));
    EXPECT_FALSE(notMove.isNotMove(8));
    EXPECT_TRUE(notMove.hasModel(8));
    EXPECT_FALSE(notMove.isNotMove(9));
    EXPECT_FALSE(notMove.hasModel(9));

    EXPECT_EQ(newPerformance.getNewPerformance(10), 2);
    EXPECT_EQ(newPerformance.getNewPerformance(11), 0);
    EXPECT_EQ(skillPerformance.getPerformance(7, 100), 5);
    EXPECT_EQ(skillPerformance.getPerformance(7, 101), 0);
    EXPECT_TRUE(tips.hasSkill(10));
    EXPECT_EQ(tips.getTips(10), 1);
    EXPECT_EQ(tips.getTips(11), 0);

    // A second load empties the maps that empty themselves and adds to the others.
    pack.set("GameConfig/csv/ModelNotMove.csv", "a,b\r\nint,int\r\n9,0\r\n");
    pack.set("GameConfig/csv/SpePetSkillTips.csv", "a,b\r\nint,int\r\n10,5\r\n13,4\r\n");
    notMove.createCfg();
    tips.createCfg();
    EXPECT_FALSE(notMove.hasModel(7));
    EXPECT_TRUE(notMove.isNotMove(9));
    EXPECT_EQ(tips.getTips(10), 1);
    EXPECT_EQ(tips.getTips(13), 4);
}

TEST(BattleSceneRandomEventCfgTest, RecordsByEventId)
{
    PackResources pack;
    BattleSceneRandomEventCfg table;
    ASSERT_TRUE(table.create("GameConfig/csv/BattleRandomEvent.csv"));
    const BattleRandomEventRecord* rain = table.getRandomEvent(12);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->name, "第二场雨"); // the later row of an id replaces the earlier
    struct Case
    {
        int32_t id;
        uint8_t skillKind;
        uint8_t targetScope;
        std::vector<int32_t> list3;
    };
    pack.set("GameConfig/csv/BattleRandomEvent.csv",
             pack.locator.files["GameConfig/csv/BattleRandomEvent.csv"] + "20,x,,5#7#,,,武器技能#范围\r\n");
    ASSERT_TRUE(table.create("GameConfig/csv/BattleRandomEvent.csv"));
    const Case cases[] = {
        {20, 3, 1, {5, 7}},
        {13, 2, 2, {5, 0, 7}},
        {14, 0, 2, {}},
        {15, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        const BattleRandomEventRecord* r = table.getRandomEvent(c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(r->skillKind, c.skillKind) << c.id;
        EXPECT_EQ(r->targetScope, c.targetScope) << c.id;
        EXPECT_EQ(r->list3, c.list3) << c.id;
    }
    EXPECT_EQ(table.getRandomEvent(99), nullptr);
}
