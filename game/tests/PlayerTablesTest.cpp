#include "GameTestSupport.h"

#include "tables/comrade/ComradeCfg.h"
#include "tables/mall/MallCfg.h"
#include "tables/mount/MountCfg.h"
#include "tables/skill/MenPaiSkill.h"
#include "tables/talent/TalentCfg.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(MenPaiSkillTest, TwoFileFormAndLookups)
{
    PackResources pack;
    MenPaiSkill table;
    table.init();
    for (int g = 0; g < 3; ++g)
    {
        const MenPaiSkillCfgRecord* r = table.getSkillCfg(1, 0, g);
        ASSERT_NE(r, nullptr) << g;
        EXPECT_EQ(r->nextLevel, g + 1);
        ASSERT_EQ(r->ids.size(), 2u); // 12#345 and #5; 12#34#56 gives none
        EXPECT_EQ(r->ids[0].level, g + 1);
        EXPECT_EQ(r->ids[1].value, 0);
        EXPECT_EQ(r->ids[1].id, 5);
    }
    EXPECT_EQ(table.getSkillCfg(1, 0, 0)->needValue, 12); // the later row of key 0
    EXPECT_EQ(table.getSkillCfg(1, 0, 1)->needSilver, 110);
    EXPECT_EQ(table.getSkillCfg(1, 0, 2)->needSilver, 0); // no row for key 2
    EXPECT_EQ(table.getSkillCfg(1, 0, 3), nullptr);
    EXPECT_EQ(table.getSkillCfg(1, 1, 0), nullptr); // no level, the series exists
    EXPECT_TRUE(table.hasSkillId(7));               // named by a row without levels
    EXPECT_FALSE(table.hasSkillId(34));
    EXPECT_EQ(table.getSkillIds(1, 2), (std::vector<int32_t>{3, 7}));
    EXPECT_TRUE(table.getSkillIds(9, 0).empty());

    table.init(); // a second load leaves the table as it was
    EXPECT_EQ(table.getSkillCfg(1, 0, 0)->ids.size(), 2u);

    GlobalLogCapture log;
    EXPECT_FALSE(table.create(nullptr));
    EXPECT_FALSE(table.create("nothing.csv"));
    EXPECT_EQ(log.count(5, "MenPaiSkill::create fileName NULL"), 1);
    pack.set("one.csv", "a,b,c,d,e,f,g,h,i,j,k,l\r\nint,int,string,string,string,int,int,int,int,int,int,string\r\n"
                        "2,1,n,t,i,4,5,9,1,2,3,8#9\r\n");
    EXPECT_TRUE(table.create("one.csv"));
    ASSERT_NE(table.getSkillCfg(2, 1, 4), nullptr);
    EXPECT_EQ(table.getSkillCfg(2, 1, 4)->ids[0].level, 5);
    EXPECT_TRUE(table.hasSkillId(9));
}

TEST(TalentCfgTest, PlayerAndPetTalents)
{
    PackResources pack;
    PlayerTalentCfg player;
    PetTalentCfg pet;
    ASSERT_TRUE(player.create("GameConfig/csv/PlayerTalent/PlayerTalent.csv"));
    ASSERT_TRUE(pet.create("GameConfig/csv/PlayerTalent/PetTalent.csv"));
    const TalentCfgRecord* t = player.getPlayerTalentCfg(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->needLevel, 10);
    EXPECT_EQ(t->levelEffects.size(), 5u);
    ASSERT_EQ(t->levelEffects.at(0).size(), 2u);
    EXPECT_EQ(t->levelEffects.at(0)[1].kind, 14);
    EXPECT_EQ(t->levelEffects.at(0)[1].params, std::vector<float>{10}); // only its own values
    EXPECT_TRUE(t->levelEffects.at(1).empty());
    ASSERT_EQ(t->levelEffects.at(2).size(), 1u); // the rejected one is dropped
    EXPECT_EQ(t->pairs, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {7, 8}}));
    EXPECT_FLOAT_EQ(t->costFactors[1], 0.5f);
    EXPECT_EQ(t->levelTexts.size(), 5u);
    EXPECT_EQ(t->levelTexts[4], "五级");
    EXPECT_EQ(player.getPlayerTalentCfg(2)->name, "迅捷二"); // the later row of an id in every field
    EXPECT_TRUE(player.getPlayerTalentCfg(2)->pairs.empty());
    EXPECT_EQ(player.getPlayerTalentCfg(3), nullptr);
    EXPECT_NE(pet.getPetTalentCfg(1), nullptr);

    GlobalLogCapture log;
    EXPECT_FALSE(pet.create("missing.csv"));
    EXPECT_EQ(log.count(5, "PetTalentCfg::create [missing.csv] PetTalentCfg open error"), 1);
}

TEST(MountCfgTest, MountsCommonRecordsAndCombinations)
{
    PackResources pack;
    GlobalLogCapture log;
    MountCfg table;
    ASSERT_TRUE(table.create("GameConfig/csv/Mount/Mount.csv"));
    const MountCfgRecord* white = table.getMountCfg(1);
    ASSERT_NE(white, nullptr);
    EXPECT_TRUE(white->flag33);
    EXPECT_EQ(white->altKeys, (std::set<int32_t>{3, 7}));
    EXPECT_EQ(white->slotTextsB[1], "slot4");
    EXPECT_EQ(white->altTextsA[1], "alt3");
    EXPECT_TRUE(white->altTextsA[2].empty());
    EXPECT_EQ(white->text31, "text31");
    EXPECT_EQ(table.getMountCfg(2)->name, "黑马二");
    EXPECT_FALSE(table.getMountCfg(2)->flag33);
    EXPECT_EQ(table.getMountCfg(2)->altKeys, (std::set<int32_t>{5}));
    EXPECT_EQ(table.findMountCfg(2), table.getMountCfg(2));
    std::vector<int32_t> ids{99};
    table.getMountIds(ids);
    EXPECT_EQ(ids.size(), 3u);

    const MountCommonCfgRecord* a = table.getMountCommonCfg(1);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->attrRanges.size(), 1u);
    EXPECT_EQ(a->attrRanges.at(37).min, 1); // the later piece of one property wins
    EXPECT_EQ(a->attrRanges.at(37).max, 2);
    EXPECT_EQ(log.count(5, "MountCfg::create [MountCommon.csv] MountCfg 属性key: 未知属性配置错误"), 1);

    // Rule (1, 2, 2) tier 3; mounts of categories 2, 1, 2 and grades 3, 2, 5.
    EXPECT_EQ(table.getCombineResult({2, 1, 3}), 8);
    EXPECT_EQ(table.getCombineResult({2, 1}), 0);
    EXPECT_EQ(table.getCombineResult({2, 1, 42}), 0);
    // Categories 9, 9, 9: the rules with tiers 0 and 6 are passed over, the one with tier 1 gives m (0 raised to 1).
    EXPECT_EQ(table.getCombineResult({4, 5, 5}), 1);

    MountCfg empty;
    EXPECT_FALSE(empty.create("GameConfig/csv/Mount/None.csv"));
    EXPECT_EQ(log.count(5, "MountCfg::create [GameConfig/csv/Mount/None.csv] MountCfg open error"), 1);
    pack.remove("GameConfig/csv/Mount/MountCommon.csv");
    EXPECT_TRUE(empty.create("GameConfig/csv/Mount/Mount.csv"));
    EXPECT_EQ(log.count(5, "MountCfg::create [MountCommon.csv] MountCfg open error"), 1);
}

TEST(MallCfgTest, CategoriesDatesAndRecommendations)
{
    PackResources pack;
    MallCfg table;
    ASSERT_TRUE(table.create());
    const MallItemRecord* first = table.getItem(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->itemId, 5001); // the one nearer the top
    EXPECT_EQ(first->saleStart.tm_year, 120);
    EXPECT_EQ(first->saleStart.tm_mon, 0);
    EXPECT_EQ(first->saleStart.tm_mday, 5);
    EXPECT_EQ(first->saleEnd.tm_mon, 1);
    EXPECT_EQ(first->saleEnd.tm_mday, 10);
    EXPECT_EQ(first->permanentLimit, 1);
    EXPECT_EQ(table.getItem(2)->saleStart.tm_year, 0);
    EXPECT_EQ(table.getItem(3)->saleStart.tm_mday, 5);
    EXPECT_EQ(table.getItem(3)->saleEnd.tm_year, 0);
    EXPECT_EQ(table.getItem(4)->saleStart.tm_year, 0);
    EXPECT_EQ(table.getItem(4)->saleEnd.tm_mday, 10);
    EXPECT_EQ(table.getItem(3)->permanentLimit, 0);
    EXPECT_EQ(table.getCategory0Items().size(), 1u);
    EXPECT_EQ(table.getCategory3Items()[0].id, 2);
    EXPECT_EQ(table.getCategory4Items()[0].id, 3);
    EXPECT_EQ(table.getCategory6Items().size(), 1u);
    EXPECT_EQ(table.getAllItems().size(), 5u); // category 5 is only here
    EXPECT_EQ(table.getItem(99), nullptr);

    ASSERT_EQ(table.getRecommendGroups().size(), 2u);
    EXPECT_EQ(table.getRecommendEntry(7, 2)->itemId, 5003);
    EXPECT_EQ(table.getRecommendEntry(7, 0), nullptr);
    EXPECT_EQ(table.getRecommendEntry(7, 3), nullptr);
    EXPECT_EQ(table.getRecommendEntry(5, 1), nullptr);
    const MallRecommendDiscount* d = table.getRecommendDiscount();
    EXPECT_EQ(d->minCount, 2);
    EXPECT_EQ(d->maxCount, 5);
    EXPECT_EQ(d->startDate[0], 2021);
    EXPECT_EQ(d->startDate[2], 1);
    EXPECT_EQ(d->endDate[0], 0); // two parts leave it
    EXPECT_EQ(d->timeText, "限时");

    GlobalLogCapture log;
    pack.remove("GameConfig/csv/Mall/Mall.csv");
    MallCfg missing;
    EXPECT_FALSE(missing.create());
    EXPECT_EQ(log.count(5, "MallCfg::create GameConfig/csv/Mall/Mall.csv打开失败"), 1);
    EXPECT_TRUE(missing.getRecommendGroups().empty());
}

TEST(ComradeCfgTest, ComradesGrowthAndAdvancement)
{
    PackResources pack;
    ComradeCfg table;
    ASSERT_TRUE(table.create());
    EXPECT_EQ(table.getComradeCfg(7)->name, "新");
    EXPECT_EQ(table.getComradeCfg(3)->noCallReason, "不可招募");
    EXPECT_EQ(table.getComradeCfg(9), nullptr);
    EXPECT_EQ(table.getAttributeKey(3), 93);
    EXPECT_EQ(table.getAttributeKey(8), -1);
    EXPECT_EQ(table.getAttributeKey(-1), -1);

    const ComradeGrowLevelCfgRecord& one = table.getGrowLevelMap().at(1);
    EXPECT_EQ(one.growItemCount, 10);
    EXPECT_EQ(one.advanceItemId, 4001);
    EXPECT_EQ(one.attrs.size(), 1u); // 0#0, one piece and three pieces make no entry
    EXPECT_EQ(table.getGrowLevelMap().at(2).advanceItemId, 0);
    EXPECT_EQ(table.getGrowLevelMap().at(3).growItemId, 0);
    EXPECT_EQ(table.getAttributeNameMap().at(25), "额外气血"); // the extra file is read last
    EXPECT_EQ(table.getAttributeNameMap().count(37), 0u);

    std::map<int32_t, float> out;
    ASSERT_TRUE(table.calcGrowAttributes(1, 2, 40, &out));
    EXPECT_FLOAT_EQ(out.at(25), 24.0f);
    out.clear();
    ASSERT_TRUE(table.calcGrowAttributes(3, 2, 40, &out));
    EXPECT_FLOAT_EQ(out.at(25), 30.0f);
    EXPECT_FALSE(table.calcGrowAttributes(3, 9, 40, &out));

    EXPECT_EQ(table.getAdvanceCount(3, 0), 1);
    EXPECT_EQ(table.getAdvanceCount(4, 400), 1);
    EXPECT_EQ(table.getAdvanceCount(4, 401), 2);

    int counts[4] = {};
    std::srand(7);
    for (int i = 0; i < 2000; ++i)
    {
        const int32_t id = table.randomComrade();
        ASSERT_TRUE(id == 0 || id == 1 || id == 3) << id;
        ++counts[id];
    }
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[3], counts[1]);

    pack.remove("GameConfig/csv/Pet/ComradeGrowLevelCfg.csv");
    ComradeCfg partial;
    EXPECT_FALSE(partial.create());
    EXPECT_FALSE(partial.getComradeMap().empty());
    EXPECT_TRUE(partial.getGrowLevelMap().empty() && partial.getExtraGrowMap().empty());
}
