// The activity tables from the personal shop to the south dipper, made by id through the factory: their lookups
// on the pack, the line of every missing file, and each table's cell rules, clocks and draws.
#include "WarCfgTestSupport.h"

#include "game/core/GlobalProvider.h"
#include "tables/war/AllServerDailyTeamCfg.h"
#include "tables/war/AllServerPetPKCfg.h"
#include "tables/war/CYBaoJianCfg.h"
#include "tables/war/CatchRunningAnimalsCfg.h"
#include "tables/war/CuttingedgeSprintCfg.h"
#include "tables/war/DirectLevelUpCfg.h"
#include "tables/war/DrawCfg.h"
#include "tables/war/FantasyTrialCfg.h"
#include "tables/war/FashionSystemCfg.h"
#include "tables/war/NewServerActvCfg.h"
#include "tables/war/NewServerCurrencyCfg.h"
#include "tables/war/NewServerRushListCfg.h"
#include "tables/war/NewServerTargetCfg.h"
#include "tables/war/NewServerTreasureCfg.h"
#include "tables/war/OnlineTreasureCfg.h"
#include "tables/war/PersonalShopCfg.h"
#include "tables/war/SouthDipperCfg.h"
#include "tables/war/SpringFestivalLotteryTicketCfg.h"
#include "tables/war/XianLingAwakeCfg.h"

#include <memory>

using datapack::CsvTable;
using Tavik::String;
using IntList = std::vector<int32_t>;
using Texts = std::vector<String>;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

TEST(NewServerTablesTest, MadeByIdFromThePack)
{
    const WarIdCase cases[] = {
        {73,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IPersonalShopCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getShopItem(1)->itemId, 5001); // the first pool before the second
             EXPECT_EQ(table->getShopItem(2)->itemId, 5002);
             EXPECT_EQ(table->getShopItem(3), nullptr); // pool 3: read and dropped
             EXPECT_EQ(table->getFirstPoolCount(), 4);
             EXPECT_EQ(table->getSecondPoolCount(), 2);
             const PersonalShopSetting s = table->getShopSetting();
             EXPECT_EQ(s.timesOfDay, (Pairs{{0, 0}, {12, 0}}));
             EXPECT_EQ(s.maxStoredFreeRefreshes, 3);
             EXPECT_EQ(s.paidRefreshCost, 20);
             EXPECT_EQ(s.column12First, 0);
             EXPECT_EQ(s.column13Second, 5);
         }},
        {80,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IFantasyTrialCfg*>(t);
             ASSERT_NE(table, nullptr);
             const FantasyTrialDebuffCfg* broken = table->getDebuffCfg(44);
             ASSERT_NE(broken, nullptr);
             EXPECT_EQ(broken->trigger.kind, 3);
             EXPECT_EQ(IntList(broken->trigger.params, broken->trigger.params + 6), (IntList{3, 3, 5, 0, 0, 0}));
             EXPECT_NE(broken->effect.kind, 0);
             EXPECT_EQ(broken->pointsByLevel, (std::map<int32_t, int32_t>{{1, 10}, {2, 20}, {3, 30}}));
             EXPECT_EQ(broken->column8Values, (IntList{4, 0, 6}));
             EXPECT_EQ(broken->column9Values, (IntList{4, 6}));
             EXPECT_EQ(table->getDebuffCfg(1)->name, "二"); // 257 replaced 1
             EXPECT_EQ(table->getDebuffsOfCategory(1).size(), 2u);
             EXPECT_EQ(table->getDebuffCfg(2)->trigger.params[0], 1);
             const FantasyTrialSetting s = table->getTrialSetting();
             EXPECT_EQ(s.entries.size(), 1u); // the last row's
             EXPECT_EQ(s.column5Value, 15);
             EXPECT_EQ(s.listsByKey.at(5), (IntList{1, 2, 3, 9})); // joined over the rows
             EXPECT_EQ(s.pointsByLevel.at(3), 50);
             int32_t first = 9, second = 9;
             table->getEntryValues(4, &first, &second);
             EXPECT_EQ(first + second, 0);
             table->getEntryValues(2, &first, &second);
             EXPECT_EQ(second, 4);
             EXPECT_EQ(table->drawListValue(6), 0);
             EXPECT_EQ(table->drawEntryKey(), 2);
         }},
        {83,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IFashionSystemCfg*>(t);
             ASSERT_NE(table, nullptr);
             int32_t progress = 0, width = 0;
             EXPECT_EQ(table->getPositionProgress(150, progress, width), "名流");
             EXPECT_EQ(progress, 50);
             EXPECT_EQ(width, 200);
             EXPECT_EQ(table->findPosition(99)->name, "平民");
             auto* fashion = dynamic_cast<FashionSystemCfg*>(t);
             EXPECT_EQ(fashion->getSourceText(1, 1001), "商城购买");
             EXPECT_EQ(fashion->getSourceText(2, 2001), "坐骑来源");
             EXPECT_EQ(fashion->getSourceText(1, 9), "来源暂未配置");
             EXPECT_EQ(fashion->getSourceText(3, 1001), "");
             EXPECT_EQ(fashion->getChatBuValue(1), 10); // the first row of an id
             EXPECT_EQ(fashion->getChatBuValue(3), 0);
         }},
        {84,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IDirectLevelUpCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getLevelInfo(60)->schoolSkillLevel, 11); // the later row of the level
             EXPECT_EQ(table->getAllLevelInfo().size(), 2u);
             const DirectLevelUpSettings s = table->getSettings();
             EXPECT_EQ(s.column13Second, 6); // the first row's
             EXPECT_FLOAT_EQ(s.cultivationPriceFactor, 2.5f);
             EXPECT_FLOAT_EQ(s.officialPointsPerPrice, 4.0f);
             const SpecifiedItemInfo* item = table->getSpecifiedItem(1);
             ASSERT_NE(item, nullptr);
             EXPECT_EQ(item->forgeKind, 1);
             ASSERT_EQ(item->attributes.size(), 2u);
             EXPECT_EQ(item->attributes[0].attributeId, 57);
             EXPECT_EQ(item->attributes[1].value, 10);
             EXPECT_EQ(item->skillId, 1701);
             EXPECT_EQ(item->effectIds, (IntList{1, 28, 1}));
             EXPECT_EQ(table->getSpecifiedItem(2)->skillId, 1749);
             EXPECT_EQ(table->getSpecifiedItem(3)->forgeKind, 2);
             EXPECT_EQ(table->getSpecifiedPet(1)->skillIds, (IntList{1001, 1002}));
             EXPECT_EQ(table->getSpecifiedPet(1)->aptitudes[4], 5);
             EXPECT_EQ(table->getModelItems(1, 8, 0), (IntList{4, 5}));
         }},
        {85,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CAllServerDailyTeamCfg*>(t);
             ASSERT_NE(table, nullptr);
             const AllServerDailyTeamMatchCfg* one = table->getMatchCfg(1);
             EXPECT_EQ(one->name, "日常一改"); // the later row, with its own lists
             EXPECT_EQ(one->column6Pairs, (Pairs{{5, 6}}));
             EXPECT_EQ(one->minLevel, 40);
             EXPECT_EQ(table->getMatchCfg(2)->minLevel, 0); // "#3"
             EXPECT_EQ(table->getMatchCfg(2)->maxLevel, 3);
             EXPECT_EQ(table->getMatchCfg(2)->column5Second, 2);
             EXPECT_EQ(table->getMatchCfg(3), nullptr);
             EXPECT_FALSE(table->isNotListed(0));
             EXPECT_TRUE(table->isNotListed(3));
             EXPECT_EQ(table->getPairFirst(2), 9);
             EXPECT_EQ(table->getPairSecond(0), 6);
             EXPECT_EQ(table->getFlaggedValue(true), 11);
             ActivityTime time;
             table->getTime(2, time);
             EXPECT_EQ(time.hour, 8);
             table->getTime(3, time);
             EXPECT_EQ(time.hour, 0); // "3#": neither field written
             EXPECT_EQ(table->getColumn18(), 18);
         }},
        {86,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CCYBaoJianCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getAwardCfg(1)->advancedItemCount, 3);
             EXPECT_EQ(table->getAwardCfg(2)->basicItemId, 0); // three pieces
             EXPECT_EQ(table->getAwardCfg(2)->advancedItemCount, 5);
             EXPECT_EQ(table->getAwardCfg(3)->basicItemId, 0); // one piece
             const BaoJianBaseCfg base = table->getBaseCfg();
             EXPECT_EQ(base.endDay, 31);
             EXPECT_EQ(base.unlockRefreshes2, 3);
             EXPECT_EQ(base.altExpServers, (Texts{"服一", "", "服三"}));
             EXPECT_EQ(table->getMaxLevel(), 3);
             const BaoJianMissionCfg* m = table->getMissionCfg(44);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->conditionKind, 4);
             EXPECT_EQ(m->targetCount, 1);
             EXPECT_EQ(table->getMissionCfg(1)->conditionParam, 1);
             EXPECT_EQ(table->getMissionCfg(2)->conditionParam, 2);
             EXPECT_EQ(table->getMissionCfg(3)->category, 1);
             EXPECT_EQ(table->getMissionCfg(5)->category, -1);
             EXPECT_EQ(table->getCategoryMissions(2), (std::vector<uint8_t>{1, 2, 4}));
             EXPECT_EQ(table->getCategoryMissions(0), (std::vector<uint8_t>{44}));
             EXPECT_EQ(table->findMissionByCondition(16), 1);
             EXPECT_EQ(table->findMissionByCondition(99), 0);
         }},
        {87,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<COnlineTreasureCfg*>(t);
             ASSERT_NE(table, nullptr);
             const OnlineTreasureBaseCfg* base = table->getBaseCfg();
             EXPECT_EQ(base->column0Third, 3); // four pieces: the first three
             EXPECT_EQ(base->endMonth, 1);
             EXPECT_EQ(base->column6Second, 4);
             EXPECT_EQ(base->column7First, 0); // one piece
             EXPECT_EQ(base->bonusTarget, 10);
             EXPECT_EQ(table->getTreasureTypeCfg(1)->rewardItems, (Pairs{{1001, 2}, {1002, 5}}));
             EXPECT_EQ(table->getTreasureTypeCfg(5)->rewardItems, (Pairs{{1001, 2}}));
             EXPECT_TRUE(table->getTreasureTypeCfg(3)->rewardItems.empty());
             EXPECT_TRUE(table->isLastTreasureType(5));
             EXPECT_FALSE(table->isLastTreasureType(3));
             EXPECT_EQ(table->getTreasureTypeMap().size(), 3u);
         }},
        {89,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CDrawCfg*>(t);
             ASSERT_NE(table, nullptr);
             ASSERT_EQ(table->getGroupItems(1)->size(), 20u);
             EXPECT_EQ(table->getGroupItems(1)->front().slotId, 1); // 257
             EXPECT_EQ(table->getGroupItems(2)->front().nameColour[1], 128);
             EXPECT_EQ(table->getGroupItems(3), nullptr);
             const DrawSettings* s = table->getSettings();
             EXPECT_EQ(s->column0Values[2], 3);
             EXPECT_EQ(s->column1Values[0], 0); // two pieces: unchanged
             EXPECT_EQ(s->pointsItemId, 8001);
             EXPECT_EQ(s->pointsNeeded, 10);
         }},
        {91,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CXianLingAwakeCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getBaseCfg()->pricePerUnit, 20);
             EXPECT_EQ(table->getBaseCfg()->lingQiCap, 1000);
             EXPECT_EQ(table->getBaseCfg()->column14Value, 14);
             EXPECT_EQ(table->getXianLingSoulCfg(7)->name, "魂七改");
             EXPECT_EQ(table->findSoulIdByKind(1), 3);
             EXPECT_EQ(table->findSoulIdByKind(9), 0);
             EXPECT_EQ(table->getMaxSoulLevel(), 10);
             EXPECT_EQ(table->getXianLingSoulLevelCfg(11), nullptr);
             const XianLingAwakeSkillCfg* one = table->getXianLingAwakeSkillCfg(1);
             EXPECT_TRUE(one->column3IsZero);     // empty
             EXPECT_EQ(one->column5Values[0], 0); // four numbers
             EXPECT_TRUE(one->isMainSkill);
             const XianLingAwakeSkillCfg* two = table->getXianLingAwakeSkillCfg(2);
             EXPECT_FALSE(two->column3IsZero);
             EXPECT_EQ(two->column5Values[4], 5); // six numbers: the first five
             EXPECT_FALSE(two->isMainSkill);
         }},
        {92,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CAllServerPetPKCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_TRUE(table->isLoaded());
             const AllServerPetPKBaseCfg* base = table->getBaseCfg();
             EXPECT_EQ(base->scoreRanges.size(), 3u);
             EXPECT_EQ(base->column6Second, 7);
             EXPECT_EQ(base->weekSkillStartDate, static_cast<int32_t>(localTime(2016, 3, 7)));
             EXPECT_EQ(base->weeklyBattleCount, 5);
             EXPECT_EQ(base->advancedDrawScore, 200);
             const AllServerPetPKScoreLvCfg* one = table->getScoreLvCfg(1);
             EXPECT_EQ(one->name, "青铜改");
             EXPECT_EQ(one->requiredScore, 0); // one number: the fresh record's
             EXPECT_EQ(one->awards.levelAwards, (Pairs{{10, 1}}));
             const AllServerPetPKScoreLvCfg* two = table->getScoreLvCfg(2);
             EXPECT_EQ(two->secondAllowance, 2);
             EXPECT_EQ(table->getSkillCfg(2)->options[3].skillId, 204);
             EXPECT_EQ(table->getSkillCfg(3), nullptr);
             EXPECT_EQ(table->getNormalLotteryTable()->size(), 8u);
             EXPECT_EQ(table->getAdvancedLotteryItem(1, 1).itemId, 900);
         }},
        {93,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<ISpringFestivalLotteryTicketCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getLotteryTicketInfo(44)->itemId, 5003); // the later row of prize 44
             EXPECT_EQ(table->getLotteryTicketInfo(44)->prizeGrade, 2);
             EXPECT_EQ(table->getLotteryTicketInfo(1)->prizeGrade, 4);
             EXPECT_EQ(table->getLotteryTicketInfo(2), nullptr);
             const LotteryTicketConstInfo* c = table->getConstInfo();
             EXPECT_EQ(c->dateTimes[0].time.minute, 30);
             EXPECT_EQ(c->dateTimes[0].time.second, 0);
             EXPECT_EQ(c->dateTimes[1].date.year, 0); // four numbers
             EXPECT_EQ(c->dateTimes[2].time.minute, 30);
             EXPECT_EQ(c->openLevel, 30);
             EXPECT_EQ(c->tipsText, "tips");
             EXPECT_EQ(c->awardItemIds, (IntList{101, 0, 103}));
         }},
        {95,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CatchRunningAnimalsCfg*>(t);
             ASSERT_NE(table, nullptr);
             const CatchRunningAnimalsInfo& info = table->getInfo();
             EXPECT_EQ(info.endDate.day, 20);
             EXPECT_EQ(info.endTime.minute, 30);
             EXPECT_EQ(table->getDailyCatchLimit(), 5);
             EXPECT_EQ(info.column8Numbers, (IntList{1, 2, 3, 4}));
             EXPECT_TRUE(table->isRunningAnimal(6));
             EXPECT_FALSE(table->isRunningAnimal(1003));
             EXPECT_EQ(table->getAnimalValue(5, false), 0);
             EXPECT_EQ(table->getAnimalValue(1002, false), 6);
             EXPECT_EQ(table->getAnimalValue(2001, true), 7);
             EXPECT_EQ(table->getAnimalValue(2001, false), 0);
             EXPECT_FLOAT_EQ(info.column11Float, 1.5f);
             EXPECT_EQ(info.column12Pairs.size(), 2u);
             EXPECT_EQ(info.column14Text, "abc");
             EXPECT_EQ(info.groups[1].column17Pair[1], 12);
             EXPECT_EQ(info.groups[0].column16Pair[0], 5);
             EXPECT_EQ(info.groups[1].column18Value, 19);
         }},
        {97,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<INewServerActvCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getActvInfo(-1)->title, "全部");
             const NewServerActvInfo* targets = table->getActvInfo(0);
             EXPECT_EQ(targets->title, "目标改"); // every field of the later row
             EXPECT_TRUE(targets->flag);
             EXPECT_EQ(targets->sortOrder, 1);
             EXPECT_EQ(table->getActvInfo(1)->sortOrder, 0); // five cells
             EXPECT_EQ(table->getActvInfo(2), nullptr);
         }},
        {98,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<INewServerTargetCfg*>(t);
             ASSERT_NE(table, nullptr);
             const NewServerTargetInfo* one = table->getTargetInfo(1);
             EXPECT_EQ(one->name, "后");
             EXPECT_EQ(one->rewardItemId, 1001); // one number: the earlier row's reward stays
             EXPECT_EQ(one->day, 3);
             EXPECT_EQ(table->getTargetInfo(3)->rewardItemId, 0);
             EXPECT_EQ(table->getTargetInfo(3)->rewardCount, 5);
             EXPECT_EQ(*table->getAllTargetIds(), (IntList{1, 2, 3, 1}));
             EXPECT_EQ(*table->getTargetIdsByDay(1), (IntList{1, 3}));
             EXPECT_EQ(*table->getTargetIdsByDay(3), (IntList{1}));
             EXPECT_EQ(table->getTargetIdsByDay(4), nullptr);
             EXPECT_EQ(*table->getTargetIdsByGroup(20), (IntList{3, 1}));
         }},
        {99,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CNewServerCurrencyCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getCurrencyInfo()->secondCurrencyItemId, 5002);
             EXPECT_EQ(table->getCurrencyInfo()->thirdValue, 3);
         }},
        {100,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CuttingedgeSprintCfg*>(t);
             ASSERT_NE(table, nullptr);
             const CuttingedgeSprintInfo* two = table->getSprintInfo(2); // 258
             ASSERT_NE(two, nullptr);
             EXPECT_EQ(*two->getGroupAwards(0), (Pairs{{1001, 2}, {1002, 5}}));
             ASSERT_EQ(two->tiers.size(), 2u); // an empty tier cell ends them
             EXPECT_EQ(two->tiers[0].low, 3);
             EXPECT_EQ(two->tiers[0].high, 3);
             EXPECT_EQ(two->tiers[1].high, 10);
             EXPECT_EQ(*two->getGroupAwards(2), (Pairs{{2002, 2}}));
             EXPECT_EQ(two->getGroupAwards(3), nullptr);
             EXPECT_TRUE(table->getSprintInfo(1)->tiers.empty());             // 1#2#3 ends the tiers
             EXPECT_EQ(table->getSprintInfo(3)->text, "三后");                // 259, the later row
             EXPECT_EQ(table->getSprintInfo(3)->baseAwards, (Pairs{{8, 8}})); // the lone piece dropped
             EXPECT_EQ(table->getSprintInfo(0), nullptr);
         }},
        {101,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CNewServerRushListCfg*>(t);
             ASSERT_NE(table, nullptr);
             CommonRankAwardInfo award;
             ASSERT_TRUE(table->getCommonRankAward(award, 1));
             EXPECT_EQ(award.awards, (Pairs{{1001, 2}, {1002, 5}})); // the earlier of two
             EXPECT_TRUE(award.extraAwards.empty());
             ASSERT_TRUE(table->getCommonRankAward(award, 2));
             EXPECT_EQ(award.awards, (Pairs{{1001, 2}, {1002, 5}}));
             EXPECT_FALSE(table->getCommonRankAward(award, 3));
             NewServerRushListRankInfo rank;
             ASSERT_TRUE(table->getRushListRank(0, rank));
             EXPECT_EQ(rank.dayOffset, 3);
             EXPECT_EQ(rank.tipText, "tip");
             ASSERT_EQ(rank.rankRanges.size(), 3u);
             EXPECT_EQ(rank.rankRanges[0].high, 1);
             rank.dayOffset = 77;
             EXPECT_FALSE(table->getRushListRank(3, rank));
             EXPECT_FALSE(table->getRushListRank(-1, rank));
             EXPECT_EQ(rank.dayOffset, 77);
             RushListRankRange range;
             ASSERT_TRUE(table->findRankRange(0, range, 3));
             EXPECT_EQ(range.awardId, 101);
             ASSERT_TRUE(table->findRankRange(0, range, 4));
             EXPECT_EQ(range.awardId, 102);
             EXPECT_FALSE(table->findRankRange(0, range, 11));
             EXPECT_FALSE(table->findRankRange(2, range, 5)); // one piece: no range
         }},
        {102,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CNewServerTreasureCfg*>(t);
             ASSERT_NE(table, nullptr);
             const NewServerTreasureInfo* info = table->getTreasureInfo();
             EXPECT_EQ(info->awardItemIds.size(), 7u);
             EXPECT_EQ(info->targetPosition.y, 45);
             EXPECT_EQ(info->targetId, 9);
             EXPECT_EQ(info->npcText(4, 2, 0), "去Old Well和Old Well");
             EXPECT_EQ(info->fragmentNumber(5002), 2);
         }},
        {103,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<ISouthDipperCfg*>(t);
             ASSERT_NE(table, nullptr);
             const SouthDipperActvInfo* a = table->getActvInfo();
             EXPECT_EQ(IntList(a->column0Values, a->column0Values + 3), (IntList{7, 8, 9}));
             EXPECT_EQ(a->column3Triples.size(), 2u);
             EXPECT_EQ(a->cardPageMinLevel, 30);
             EXPECT_TRUE(a->envOpen);
             EXPECT_FALSE(a->cardOpen);
             EXPECT_EQ(a->column21List, (IntList{5, 0, 7}));
             EXPECT_EQ(a->columns22To37[15], 37);
             EXPECT_EQ(a->column39Text, "t39");
             EXPECT_EQ(table->getDayInfo(1)->column4List, (IntList{5, 7}));
             EXPECT_TRUE(table->getDayInfo(1)->alternateTexts);
             EXPECT_EQ(table->getBattleInfo(10)->descIds, (IntList{101, 102, 103, 0, 0, 0}));
             EXPECT_EQ(table->getStarOfDesc(102), 2);
             EXPECT_EQ(table->getStarOfDesc(101), 2); // the later battle's place
             EXPECT_EQ(table->getStarOfDesc(0), 6);
             EXPECT_EQ(table->getStarOfDesc(999), 0);
             EXPECT_EQ(table->getCardInfo(4)->icon, "icon4b");
             EXPECT_EQ(*table->getCardIds(), (IntList{4, 4, 5}));
             const SouthDipperMonsterInfo* monster = table->getMonsterInfo(9);
             EXPECT_EQ(monster->icon, "micon2");
             ASSERT_EQ(monster->textGroup1.size(), 12u); // six more for the second row of the key
             EXPECT_EQ(monster->textGroup1[1], "");
             EXPECT_EQ(monster->textGroup1[6], "second");
             EXPECT_EQ(*table->getMonsterIds(), (IntList{9, 9}));
             EXPECT_EQ(table->getEnvInfo(1)->desc, "天象一");
             EXPECT_EQ(table->getBattleDescInfo(102)->text, "描述二");
             EXPECT_EQ(table->getRewardInfoByScore(150)->icon, "r2");
         }},
    };
    checkWarTables(cases);
    EXPECT_EQ(std::size(cases), 19u); // every table of the family
}

TEST(NewServerTablesTest, MissingFiles)
{
    const MissingWarFile cases[] = {
        {73, "GameConfig/csv/WarSystem/PersonalShop/PersonalShop.csv",
         "CPersonalShopCfg::LoadPersonalShopCfg [GameConfig/csv/WarSystem/PersonalShop/PersonalShop.csv]文件打开失败",
         "PersonalShopCfg|123"},
        {80, "GameConfig/csv/WarSystem/FantasyTrial/FantasyTrialDebuff.csv", nullptr},
        {80, "GameConfig/csv/WarSystem/FantasyTrial/FantasyTrial.csv", nullptr},
        {83, "GameConfig/csv/Fascination/FascinationPosition.csv",
         "ChatCfg::init GameConfig/csv/Fascination/FascinationPosition.csv打开失败", "FashionSystemCfg|29"},
        {83, "GameConfig/csv/Fascination/ChatBu.csv", "ChatCfg::init GameConfig/csv/Fascination/ChatBu.csv打开失败",
         "FashionSystemCfg|49"},
        {83, "GameConfig/csv/Fascination/FascinationCfgInfo.csv",
         "ChatCfg::init GameConfig/csv/Fascination/FascinationCfgInfo.csv打开失败", "FashionSystemCfg|74"},
        {84, "GameConfig/csv/WarSystem/DirectLevelUp/DirectLevelUp.csv",
         "DirectLevelUpCfg::loadDirectLevelCfg [GameConfig/csv/WarSystem/DirectLevelUp/DirectLevelUp.csv]文件打开失败",
         "DirectLevelUpCfg|115"},
        {84, "GameConfig/csv/WarSystem/DirectLevelUp/SpecifiedItem.csv",
         "DirectLevelUpCfg::loadSpecifiedItemCfg "
         "[GameConfig/csv/WarSystem/DirectLevelUp/SpecifiedItem.csv]文件打开失败",
         "DirectLevelUpCfg|159"},
        {84, "GameConfig/csv/WarSystem/DirectLevelUp/SpecifiedPet.csv",
         "DirectLevelUpCfg::loadSpecifiedPetCfg [GameConfig/csv/WarSystem/DirectLevelUp/SpecifiedPet.csv]文件打开失败",
         "DirectLevelUpCfg|220"},
        {84, "GameConfig/csv/WarSystem/DirectLevelUp/modelToItem.csv",
         "DirectLevelUpCfg::loadMenPaiSpecifiedItemCfg "
         "[GameConfig/csv/WarSystem/DirectLevelUp/modelToItem.csv]文件打开失败",
         "DirectLevelUpCfg|269"},
        {85, "GameConfig/csv/WarSystem/AllServerDailyTeam/AllServerDailyTeamMatch.csv", nullptr},
        {85, "GameConfig/csv/WarSystem/AllServerDailyTeam/AllServerDailyTeamCommon.csv", nullptr},
        {86, "GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianAward.csv",
         "CCYBaoJianCfg::loadAwardCfg [GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianAward.csv]文件打开失败",
         "CYBaoJianCfg|275"},
        {86, "GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianConf.csv",
         "CCYBaoJianCfg::loadBaseCfg [GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianConf.csv]文件打开失败",
         "CYBaoJianCfg|326"},
        {86, "GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianLevelUp.csv",
         "CCYBaoJianCfg::loadLevelUpCfg [GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianLevelUp.csv]文件打开失败",
         "CYBaoJianCfg|302"},
        {86, "GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianMission.csv",
         "CCYBaoJianCfg::loadMissionCfg [GameConfig/csv/WarSystem/CYBaoJian/CYBaoJianMission.csv]文件打开失败",
         "CYBaoJianCfg|360"},
        {87, "GameConfig/csv/WarSystem/OnlineTreasure/OnlineTreasureConf.csv",
         "COnlineTreasureCfg::loadBaseCfg [GameConfig/csv/WarSystem/OnlineTreasure/OnlineTreasureConf.csv]文件打开失败",
         "OnlineTreasureCfg|113"},
        {87, "GameConfig/csv/WarSystem/OnlineTreasure/OnlineTreasureType.csv",
         "COnlineTreasureCfg::loadTreasureCfg "
         "[GameConfig/csv/WarSystem/OnlineTreasure/OnlineTreasureType.csv]文件打开失败",
         "OnlineTreasureCfg|68"},
        {89, "GameConfig/csv/WarSystem/Draw/StarPrayConf.csv",
         "CDrawCfg::loadDrawItemInfo [GameConfig/csv/WarSystem/Draw/StarPrayConf.csv]文件打开失败", "DrawCfg|79"},
        {89, "GameConfig/csv/WarSystem/Draw/StarPrayIntegralConf.csv",
         "CDrawCfg::loadConf [GameConfig/csv/WarSystem/Draw/StarPrayIntegralConf.csv]文件打开失败", "DrawCfg|123"},
        {91, "GameConfig/csv/WarSystem/XianLingAwake/XianLingConf.csv",
         "CXianLingAwakeCfg::loadBaseCfg [GameConfig/csv/WarSystem/XianLingAwake/XianLingConf.csv]文件打开失败",
         "XianLingAwakeCfg|180"},
        {91, "GameConfig/csv/WarSystem/XianLingAwake/XianLingSoul.csv",
         "CXianLingAwakeCfg::loadXianLingSoulCfg [GameConfig/csv/WarSystem/XianLingAwake/XianLingSoul.csv]文件打开失败",
         "XianLingAwakeCfg|83"},
        {91, "GameConfig/csv/WarSystem/XianLingAwake/XianLingSoulLevel.csv",
         "CXianLingAwakeCfg::loadXianLingSoulLevelCfg "
         "[GameConfig/csv/WarSystem/XianLingAwake/XianLingSoulLevel.csv]文件打开失败",
         "XianLingAwakeCfg|117"},
        {91, "GameConfig/csv/WarSystem/XianLingAwake/XianLingAwakeSkill.csv",
         "CXianLingAwakeCfg::loadXianLingAwakeSkillCfg "
         "[GameConfig/csv/WarSystem/XianLingAwake/XianLingAwakeSkill.csv]文件打开失败",
         "XianLingAwakeCfg|144"},
        {92, "GameConfig/csv/WarSystem/AllServerPetPK/AllServerPetPKBasic.csv",
         "CAllServerPetPKCfg::loadASPPKBasicCfg [AllServerPetPKBasic.csv]文件打开失败", "AllServerPetPKCfg|185"},
        {92, "GameConfig/csv/WarSystem/AllServerPetPK/AllServerPetPKScoreLevel.csv",
         "CAllServerPetPKCfg::loadASPPKScoreLvCfg [AllServerPetPKScoreLevel.csv]文件打开失败", "AllServerPetPKCfg|332"},
        {92, "GameConfig/csv/WarSystem/AllServerPetPK/AllServerPetPKWeekSkill.csv",
         "CAllServerPetPKCfg::loadASPPKWeekSkillCfg [AllServerPetPKWeekSkill.csv]文件打开失败",
         "AllServerPetPKCfg|407"},
        {92, "GameConfig/csv/WarSystem/AllServerPetPK/AllServerPetPKSkill.csv",
         "CAllServerPetPKCfg::loadASPPKSkillCfg [AllServerPetPKSkill.csv]文件打开失败", "AllServerPetPKCfg|433"},
        {92, "GameConfig/csv/WarSystem/AllServerPetPK/AllServerPetPKLotteryAwar.csv",
         "CAllServerPetPKCfg::loadASPPKLotteryAwardCfg [AllServerPetPKLotteryAwar.csv]文件打开失败",
         "AllServerPetPKCfg|461"},
        {93, "GameConfig/csv/WarSystem/SpringFestivalLotteryTicket/LotteryTicketSystem.csv",
         "SpringFestivalLotteryTicket/LotteryTicketSystem.csv "
         "[SpringFestivalLotteryTicketCfg::loadConstCfg]文件打开失败",
         "SpringFestivalLotteryTicketCfg|42"},
        {93, "GameConfig/csv/WarSystem/SpringFestivalLotteryTicket/LotteryTicket.csv",
         "SpringFestivalLotteryTicket/LotteryTicket.csv "
         "[SpringFestivalLotteryTicketCfg::loadLotteryTicketCfg]文件打开失败",
         "SpringFestivalLotteryTicketCfg|85"},
        {95, "GameConfig/csv/WarSystem/CatchRunningAnimals/CatchRunningAnimals.csv",
         "CatchRunningAnimals/CatchRunningAnimals.csv [CatchRunningAnimalsCfg::loadCfg]文件打开失败",
         "CatchRunningAnimalsCfg|30"},
        {97, "GameConfig/csv/WarSystem/NewServerActv/NewServerActv.csv",
         "CNewServerActvCfg::loadData [GameConfig/csv/WarSystem/NewServerActv/NewServerActv.csv]文件打开失败",
         "NewServerActvCfg|30"},
        {98, "GameConfig/csv/WarSystem/NewServerActv/NewServerTask.csv",
         "CNewServerTargetCfg::loadData [GameConfig/csv/WarSystem/NewServerActv/NewServerTask.csv]文件打开失败",
         "NewServerTargetCfg|33"},
        {99, "GameConfig/csv/WarSystem/NewServerActv/NewServerCurrency/NewServerCurrency.csv",
         "CNewServerCurrencyCfg::loadNewServerCurrencyCfg [NewServerCurrency.csv]文件打开失败",
         "NewServerCurrencyCfg|29"},
        {100, "GameConfig/csv/WarSystem/NewServerActv/CuttingedgeSprint.csv",
         "NewServerActv/CuttingedgeSprint.csv [CuttingedgeSprintCfg::loadCuttingedgeSprintCfg]文件打开失败",
         "CuttingedgeSprintCfg|42"},
        {101, "GameConfig/csv/WarSystem/NewServerActv/NewServerRushList/CommonRankAward.csv",
         "CNewServerRushListCfg::loadCommonRankAward [CommonRankAward.csv]文件打开失败", "NewServerRushListCfg|159"},
        {101, "GameConfig/csv/WarSystem/NewServerActv/NewServerRushList/NewServerRushListRank.csv",
         "CNewServerRushListCfg::loadNewServerRushListRankCfg [NewServerRushListRank.csv]文件打开失败",
         "NewServerRushListCfg|183"},
        {102, "GameConfig/csv/WarSystem/NewServerActv/NewServerTreasure/NewServerTreasureClient.csv",
         "CNewServerTreasureCfg::loadNewServerTreasureCfg [NewServerTreasureClient.csv]文件打开失败",
         "NewServerTreasureCfg|29"},
        {103, "GameConfig/csv/WarSystem/SouthDipper/SouthDipper.csv",
         "CSouthDipperCfg::LoadActvData [GameConfig/csv/WarSystem/SouthDipper/SouthDipper.csv]文件打开失败",
         "SouthDipperCfg|167"},
        {103, "GameConfig/csv/WarSystem/SouthDipper/SouthDipperDay.csv",
         "CSouthDipperCfg::loadData [GameConfig/csv/WarSystem/SouthDipper/SouthDipperDay.csv]文件打开失败",
         "SouthDipperCfg|277"},
        {103, "GameConfig/csv/WarSystem/SouthDipper/SouthDipperBattle.csv",
         "CSouthDipperCfg::loadData [GameConfig/csv/WarSystem/SouthDipper/SouthDipperBattle.csv]文件打开失败",
         "SouthDipperCfg|316"},
        {103, "GameConfig/csv/WarSystem/SouthDipper/SouthDipperReward.csv",
         "CSouthDipperCfg::loadData [GameConfig/csv/WarSystem/SouthDipper/SouthDipperReward.csv]文件打开失败",
         "SouthDipperCfg|350"},
        {103, "GameConfig/csv/WarSystem/SouthDipper/SouthDipperCard.csv",
         "CSouthDipperCfg::loadData [GameConfig/csv/WarSystem/SouthDipper/SouthDipperCard.csv]文件打开失败",
         "SouthDipperCfg|380"},
        {103, "GameConfig/csv/WarSystem/SouthDipper/SouthDipperMonster.csv",
         "CSouthDipperCfg::loadData [GameConfig/csv/WarSystem/SouthDipper/SouthDipperMonster.csv]文件打开失败",
         "SouthDipperCfg|412"},
        {103, "GameConfig/csv/WarSystem/SouthDipper/SouthDipperEnv.csv",
         "CSouthDipperCfg::loadData [GameConfig/csv/WarSystem/SouthDipper/SouthDipperEnv.csv]文件打开失败",
         "SouthDipperCfg|466"},
        {103, "GameConfig/csv/WarSystem/SouthDipper/SouthDipperBattleDesc.csv",
         "CSouthDipperCfg::loadData [GameConfig/csv/WarSystem/SouthDipper/SouthDipperBattleDesc.csv]文件打开失败",
         "SouthDipperCfg|497"},
    };
    for (const MissingWarFile& c : cases)
        expectMissingWarFile(c);
}
