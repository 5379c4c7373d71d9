#include "GameTestSupport.h"

#include "tables/group/CGroupAuthorityCfg.h"
#include "tables/logicobj/LogicObjCfg.h"
#include "tables/mission/RandomTargetCfg.h"
#include "tables/shop/ShopSystemCfg.h"
#include "tables/skill/SkillPerformanceCfg.h"
#include "tables/team/TeamCfg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

using Tavik::String;

TEST(SkillPerformanceCfgTest, RowsByPerformanceId)
{
    PackResources pack;
    GlobalLogCapture log;
    SkillPerformanceCfg table;
    ASSERT_TRUE(table.create("GameConfig/csv/SkillPerformance.csv"));
    const SkillPerformanceCfgRecord* r = table.getSkillPerformance(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->preAction, (TextList{"跳", "挥"}));
    EXPECT_EQ(r->moveTargetOffset, (std::vector<float>{5, 0}));
    EXPECT_TRUE(r->attackFlag);
    EXPECT_TRUE(r->attackEffectFlag);
    ASSERT_EQ(r->attackActionPreEffect.size(), 2u); // the empty middle entry is logged and skipped
    ASSERT_EQ(r->attackActionEffect.size(), 2u);
    EXPECT_EQ(r->attackActionEffect[0].anchor, ANCHOR_SCREEN_CENTER);
    EXPECT_EQ(r->attackActionEffect[1].anchor, ANCHOR_ATTACKER);
    EXPECT_EQ(r->attackActionFinEffect[0].anchor, ANCHOR_ENEMY_FRIEND_CENTER);
    EXPECT_EQ(r->attackActionFinEffect[1].anchor, ANCHOR_ATTACKER);
    EXPECT_EQ(r->actionLists[0][0], (TextList{"x", "y"}));
    EXPECT_TRUE(r->actionLists[1][0].empty());
    EXPECT_EQ(r->actionLists[0][1], (TextList{"x"}));
    EXPECT_EQ(r->actionLists[1][1], (TextList{"y", "z"}));
    EXPECT_TRUE(r->actionLists[2][0].empty() && r->actionLists[3][0].empty());
    ASSERT_EQ(r->effectGroups.size(), 2u);
    EXPECT_EQ(r->effectGroups.count(2), 0u);
    EXPECT_EQ(r->effectGroups.at(1).effects.size(), 2u);
    EXPECT_EQ(r->effectGroups.at(1).effects[1].anchor, ANCHOR_SCREEN_CENTER);
    EXPECT_EQ(r->effectGroups.at(3).names, (TextList{"g3"}));
    EXPECT_EQ(r->direction, 3);
    EXPECT_FLOAT_EQ(r->distance, 2.5f);
    ASSERT_EQ(r->directionSteps.size(), 2u);
    EXPECT_EQ(r->directionSteps[1].first, 0);
    EXPECT_EQ(r->pairFirst, 3);
    EXPECT_EQ(r->pairSecond, 4);
    EXPECT_EQ(log.count(5, "SkillPerformanceCfg::parseAttackEffectString error"), 3);

    const SkillPerformanceCfgRecord* later = table.getSkillPerformance(2);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->preAction, (TextList{"后来"})); // the later row of an id
    EXPECT_EQ(later->moveTargetOffset, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(later->direction, 0);
    EXPECT_EQ(later->pairFirst, 0);
    EXPECT_EQ(later->effectGroups.at(1).effects[0].anchor, ANCHOR_ATTACKER); // no attack effect in column 15
    EXPECT_EQ(table.getSkillPerformance(9), nullptr);

    EXPECT_FALSE(table.create(nullptr));
    EXPECT_FALSE(table.create("nothing.csv"));
    EXPECT_EQ(log.count(5, "SkillPerformanceCfg::create [nothing.csv]文件打开失败"), 1);

    ModelAttackEffectCfg effects;
    EXPECT_TRUE(effects.create("missing.csv")); // a missing file still reports success
    EXPECT_EQ(log.count(5, "ModelAttackEffectCfg::create [missing.csv]文件打开失败"), 1);
    ASSERT_TRUE(effects.create("GameConfig/csv/ModelAttackEffectEx.csv"));
    EXPECT_EQ(effects.getModelAttackEffect(7, "attack")->effectName, "fx_c");
    EXPECT_EQ(effects.getModelAttackEffect(7, "Attack")->effectName, "fx_b");
    EXPECT_EQ(effects.getModelAttackEffect(7, "cast"), nullptr);
    EXPECT_EQ(effects.getModelAttackEffect(9, "attack"), nullptr);
    EXPECT_TRUE(effects.getModelAttackEffect(8, "cast")->effectName.empty());
}

TEST(LogicObjCfgTest, ObjectsByHeader)
{
    PackResources pack;
    GlobalLogCapture log;
    LogicObjCfg table;
    EXPECT_EQ(table.getLogicObj(1), nullptr);
    EXPECT_EQ(log.count(5, "LogicObjCfg::getLogicObj: No such logicobj[id=1]"), 1);
    ASSERT_TRUE(table.loadAll());
    const LogicObjCfgRecord* ore = table.getLogicObj(1);
    ASSERT_NE(ore, nullptr);
    EXPECT_TRUE(ore->operable);
    EXPECT_EQ(ore->blockRange[3], 4);
    EXPECT_EQ(ore->objectEffect, "fx01");
    EXPECT_EQ(ore->objectEffectHideDelay, 3);
    EXPECT_TRUE(ore->hideModelAfterEffect);
    ASSERT_EQ(ore->missionConditions.size(), 1u);
    EXPECT_EQ(ore->missionConditions[0].missionState, 2);
    EXPECT_TRUE(ore->hasConditions);
    EXPECT_EQ(ore->teleportValues[2], 30);
    EXPECT_EQ(ore->teleportFacing, 5);
    EXPECT_EQ(ore->displayLevelMin, 10);
    EXPECT_EQ(ore->displayLevelMax, 60);
    EXPECT_EQ(ore->deleteMode, 0);
    EXPECT_EQ(ore->operateMode, 0);
    EXPECT_EQ(ore->operateEffect1.kind, 276);
    EXPECT_EQ(log.countContaining(5, "LogicObjCfg::loadLogicObjCfg 0行:5列|任务限制【101#1#2;102#0】配置错误"), 1);

    const LogicObjCfgRecord* herb = table.getLogicObj(2);
    ASSERT_NE(herb, nullptr);
    EXPECT_EQ(herb->name, "草药二"); // the later row wins whole
    EXPECT_TRUE(herb->missionConditions.empty());
    EXPECT_EQ(log.countContaining(5, "1行:3列|逻辑物件阻挡范围【1#2#3】配置错误，格式应该为x#x#x#x"), 1);
    const LogicObjCfgRecord* stone = table.getLogicObj(3);
    ASSERT_NE(stone, nullptr);
    EXPECT_FALSE(stone->operable); // 2 leaves the flag
    EXPECT_TRUE(stone->hasConditions);
    EXPECT_EQ(stone->displayLevelMax, 999);
    EXPECT_EQ(table.findRangeEntry(5), nullptr);
    EXPECT_EQ(table.getReserved1(1, 2), nullptr);
    EXPECT_TRUE(table.getFirstList().empty());

    // A mission state outside 0..3 reads 0; a facing that is no direction word keeps 0.
    pack.set("GameConfig/csv/LogicObj/LogicObj.csv",
             "ID,任务ID及任务状态限制,传送角色模型\r\nint,string,string\r\n5,101#1#7,1#20#30#北\r\n");
    LogicObjCfg other;
    other.loadAll();
    EXPECT_EQ(other.getLogicObj(5)->missionConditions[0].missionState, 0);
    EXPECT_EQ(other.getLogicObj(5)->teleportFacing, 0);
    EXPECT_EQ(other.getLogicObj(5)->teleportValues[0], 1);

    pack.remove("GameConfig/csv/LogicObj/LogicObj.csv");
    LogicObjCfg missing;
    EXPECT_TRUE(missing.loadAll());
    EXPECT_EQ(log.count(5, "LogicObjCfg::loadLogicObjCfg GameConfig/csv/LogicObj/LogicObj.csv打开失败"), 1);
}

TEST(RandomTargetCfgTest, PositionsConvoysAndDraws)
{
    PackResources pack;
    GlobalLogCapture log;
    RandomTargetCfg table;
    ASSERT_TRUE(table.load());
    EXPECT_EQ(table.getRandomTarget(1)->mapId, 103); // the later row of an id
    EXPECT_EQ(table.getRandomTarget(2)->showY, 4);   // 3#4#5 is logged and read from its first two pieces
    EXPECT_EQ(log.count(5, "RandomTargetCfg::initRandomWorldPosCfg [3#4#5]配置错误"), 1);
    EXPECT_EQ(log.count(5, "RandomTargetCfg::initRandomWorldPosCfg [30]配置错误"), 1);
    EXPECT_EQ(table.getNpcPosition(5001)->id, 4);
    EXPECT_EQ(table.countMapPositions(102, true), 0); // an NPC's position is in no per-map list
    EXPECT_EQ(table.countMapPositions(101, true), 2);
    EXPECT_EQ(table.countMapPositions(101, false), 1);
    EXPECT_EQ(table.countMapPositions(999, false), 0);
    EXPECT_EQ(table.randomMapPosition(101, true, 1)->id, 2);
    EXPECT_EQ(table.randomMapPosition(103, false, 1)->id, 1); // the exclusion does not apply to the plain list
    EXPECT_EQ(table.randomMapPosition(999, true, 0), nullptr);

    IRandomTargetCfg::WorldPositions out;
    EXPECT_TRUE(table.collectMapPositions(101, out));
    EXPECT_EQ(out.size(), 3u);
    EXPECT_FALSE(table.collectMapPositions(999, out));
    EXPECT_TRUE(out.empty());
    out.push_back({});
    EXPECT_TRUE(table.randomMapPositions(101, 5, out));
    ASSERT_EQ(out.size(), 6u);
    std::set<int32_t> firstThree{out[1].id, out[2].id, out[3].id};
    EXPECT_EQ(firstThree, (std::set<int32_t>{1, 2, 3}));
    EXPECT_TRUE(table.randomMapPositions(101, 0, out));
    EXPECT_EQ(out.size(), 6u);

    const ConvoyMissionRecord* convoy = table.getConvoyMission(1);
    ASSERT_NE(convoy, nullptr);
    EXPECT_EQ(convoy->pairSecond, 4);
    EXPECT_TRUE(convoy->firstList.empty());
    EXPECT_EQ(convoy->secondList, (std::vector<int32_t>{7, 8}));
    ASSERT_EQ(convoy->effects.size(), 1u);
    EXPECT_EQ(table.getConvoyMission(2)->pairFirst, 9);

    // Tables without rows answer with their miss results.
    RandomTargetResult result{1, 2, 3, 4, 5};
    EXPECT_FALSE(table.makeTarget(0, 0, 0, result, 0, 0, 0));
    EXPECT_FALSE(table.makeBanPaiDailyTarget(0, 5, 113, result, 0, 0, 0, 0));
    EXPECT_EQ(result.sourceId, 2);
    EXPECT_EQ(table.getGeneralTarget(1), nullptr);
    EXPECT_EQ(table.randomGeneralTarget(1, 1, true), nullptr);
    EXPECT_EQ(RandomTargetCfg().getQingHuaTarget(1), nullptr); // the pack has QingHua rows: an unloaded set
    EXPECT_TRUE(table.getSpareTargets().empty());
    EXPECT_EQ(table.getBanPaiShangYeTarget(1), nullptr);

    // The weighted band draw.
    table.qiYuBattles()[1] = {{1, 10, {{10000, {7}}}}, {5, 20, {{10000, {8}}}}};
    table.qiYuBattles()[2] = {{1, 10, {{3000, {9}}}}};
    std::srand(3);
    int hits = 0;
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(table.pickQiYuBattle(1, 7), 7);
        EXPECT_EQ(table.pickQiYuBattle(1, 15), 8);
        EXPECT_EQ(table.pickQiYuBattle(1, 25), 0);
        const int32_t drawn = table.pickQiYuBattle(2, 5);
        EXPECT_TRUE(drawn == 0 || drawn == 9);
        hits += drawn == 9;
    }
    EXPECT_GT(hits, 20);
    EXPECT_LT(hits, 120);
    EXPECT_EQ(table.pickQiYuBattle(3, 5), 0);
}

TEST(TeamCfgTest, TargetsAndLevelRanges)
{
    PackResources pack;
    TeamCfg table;
    ASSERT_TRUE(table.initCfg());
    int32_t low = -1, high = -1;
    const struct
    {
        int32_t index;
        int32_t low;
        int32_t high;
    } ranges[] = {{0, 30, 52}, {1, 52, 52}, {2, 0, 60}, {3, 0, 60}};
    for (const auto& r : ranges)
    {
        ASSERT_TRUE(table.getLevelRange(1, r.index, 52, low, high)) << r.index;
        EXPECT_EQ(low, r.low) << r.index;
        EXPECT_EQ(high, r.high) << r.index;
    }
    low = high = -1;
    EXPECT_FALSE(table.getLevelRange(1, 4, 52, low, high)); // 1#2#3, 5 and 5# are not kept
    EXPECT_FALSE(table.getLevelRange(1, -1, 52, low, high));
    EXPECT_FALSE(table.getLevelRange(99, 0, 52, low, high));
    EXPECT_EQ(low, -1);
    String text("unchanged");
    ASSERT_TRUE(table.getTargetText(1, 0, 52, text));
    EXPECT_EQ(text, "副本  30级-52级");
    EXPECT_FALSE(table.getTargetText(7, 0, 52, text));

    TeamTargetCfgRecord record;
    ASSERT_TRUE(table.getTarget(7, record));
    EXPECT_EQ(record.name, "乙");
    const auto& groups = *table.getTargetGroups();
    EXPECT_EQ(groups.at(2).size(), 1u);
    EXPECT_EQ(groups.at(3).size(), 1u);
    ASSERT_EQ(groups.at(5).size(), 3u);
    EXPECT_EQ(groups.at(5)[2].name, "丁");
    EXPECT_EQ(groups.begin()->first, 2);

    ASSERT_TRUE(table.initCfg()); // a second load appends the rows to the groups again
    EXPECT_EQ(table.getTargetGroups()->at(5).size(), 6u);
}

TEST(GroupAuthorityCfgTest, RightsByPosition)
{
    PackResources pack;
    CGroupAuthorityCfg table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.getRights(3), 2049);
    EXPECT_TRUE(table.hasRight(3, GROUP_RIGHT_CREATE));
    EXPECT_TRUE(table.hasRight(3, GROUP_RIGHT_DISSOLVE));
    EXPECT_FALSE(table.hasRight(3, GROUP_RIGHT_INVITE));
    EXPECT_TRUE(table.hasRight(3, 2049));
    EXPECT_EQ(table.getRights(2), 1); // the first row of a position; 5 grants like 1
    EXPECT_EQ(table.getRights(9), 0);
    EXPECT_FALSE(table.hasRight(9, 1));
    pack.remove("GameConfig/csv/Group/GroupAuthority.csv");
    EXPECT_FALSE(table.reload());
    EXPECT_EQ(table.getRights(3), 0);
}

TEST(ShopSystemCfgTest, ShopsOffersAndPrices)
{
    PackResources pack;
    ShopSystemCfg table;
    std::FILE* errors = std::tmpfile();
    ASSERT_TRUE(table.load(errors));
    const ShopInfo* general = table.getShop(1);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->npcId, 1001);
    EXPECT_EQ(general->npcY, 20);
    EXPECT_EQ(general->repair, 1);
    EXPECT_EQ(general->shopItemIds, (std::vector<int32_t>{11, 12})); // 0 and 物品ID51 are left out
    EXPECT_EQ(table.getShop(2)->name, "药店二");
    EXPECT_EQ(table.getShop(2)->npcId, 0);              // five parts
    ASSERT_EQ(table.getShopsOfShopItem(12).size(), 4u); // 1 once, the first row of 2 twice, the second once
    EXPECT_TRUE(table.getShopsOfShopItem(77).empty());

    const ShopItemInfo* item = table.getShopItem(11, 0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->price3, 50);
    EXPECT_EQ(item->price2, 10);
    EXPECT_EQ(item->price, 10);
    EXPECT_EQ(item->priceKind, 2);
    EXPECT_EQ(item->limitKind, SHOP_LIMIT_WEEK);
    EXPECT_EQ(item->auxText, "词");
    EXPECT_EQ(item->auxValue2, 4);
    EXPECT_EQ(table.getShopItem(12, 0, 0)->price1, 7);
    EXPECT_EQ(table.getShopItem(12, 0, 0)->limitKind, SHOP_LIMIT_NONE);
    EXPECT_TRUE(table.getShopItem(12, 0, 0)->auxText.empty());
    EXPECT_EQ(table.getShopItem(14, 0, 0)->priceKind, 14);
    EXPECT_EQ(table.getShopItem(11, 1, 0), nullptr);
    ASSERT_EQ(table.getShopItems(2).size(), 1u);
    EXPECT_EQ(table.getShopItems(1).size(), 2u);
    EXPECT_TRUE(table.getShopItems(9).empty());

    std::rewind(errors);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, errors), nullptr);
    EXPECT_STREQ(line, "error:[GameConfig/csv/Shop/ShopID.csv][ID=2]重复了!\n");
    std::fclose(errors);

    GlobalLogCapture log;
    pack.remove("GameConfig/csv/Shop/ShopItem.csv");
    ShopSystemCfg partial;
    EXPECT_FALSE(partial.load(nullptr));
    EXPECT_NE(partial.getShop(1), nullptr);
    EXPECT_TRUE(partial.getAllShopItems().empty());
    EXPECT_EQ(log.count(5, "GameConfig/csv/Shop/ShopItem.csv 打开失败!"), 1);
}
