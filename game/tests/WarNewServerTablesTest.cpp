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

TEST(PersonalShopCfgTest, CellsAndWeightedDraws)
{
    const struct
    {
        const char* times;
        Pairs expected;
    } times[] = {{"0:0#12:00#24:0#7:60#9", {{0, 0}, {12, 0}}},
                 {"23:59#-1:0#1:2:3", {{23, 59}}},
                 {"", {}},
                 {"8:30#8:30", {{8, 30}, {8, 30}}}};
    for (const auto& c : times)
    {
        PackResources pack;
        auto table = loadWith<CPersonalShopCfg>(pack, kWar + "PersonalShop/PersonalShop.csv",
                                                rows(14, {{"1", "1", "", "1", "0", "7", "1", "1", "1", c.times}}));
        EXPECT_EQ(table->getShopSetting().timesOfDay, c.expected) << c.times;
    }
    const struct
    {
        const char* cell;
        int32_t first, second;
    } pairs[] = {{"3#20", 3, 20}, {"3", 0, 0}, {"3#20#1", 0, 0}, {"", 0, 0}, {"#4", 0, 4}};
    for (const auto& c : pairs)
    {
        int32_t first = 9, second = 9;
        CPersonalShopCfg::parseTwoInts(c.cell, &first, &second);
        EXPECT_EQ(first, c.first) << c.cell;
        EXPECT_EQ(second, c.second) << c.cell;
    }

    PackResources pack; // the first pool: ids 1, 10, 20 and 30 of weights 5, 1, 1 and 1
    CPersonalShopCfg table;
    table.create();
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        const int r = firstDraw(seed) % 8;
        EXPECT_EQ(table.drawFirstPoolItem({}), r < 5 ? 1 : r == 5 ? 10 : r == 6 ? 20 : 30) << r;
        const int s = firstDraw(seed) % 3;
        EXPECT_EQ(table.drawFirstPoolItem({1}), s == 0 ? 10 : s == 1 ? 20 : 30) << s;
    }
    EXPECT_EQ(table.drawFirstPoolItem({1, 10, 20, 30}), 0);
    std::srand(3);
    EXPECT_EQ(table.drawSecondPoolItem({}), 1); // weights 7 (id 1) and 0 (id 2)
    EXPECT_EQ(table.drawSecondPoolItem({1}), 0);

    // Weights whose sum no int holds, and a file of the header lines only.
    pack.set(kWar + "PersonalShop/PersonalShop.csv",
             rows(14, {{"1", "1", "", "1", "0", "7", "1", "1", "2147483647", "", "3"},
                       {"2", "1", "", "1", "0", "7", "1", "1", "2147483647"}}));
    CPersonalShopCfg heavy;
    heavy.create();
    for (unsigned seed = 1; seed <= 5; ++seed)
    {
        std::srand(seed);
        EXPECT_EQ(heavy.drawFirstPoolItem({}), 1); // every draw of 0 to 32767 lands in the first weight
    }
    pack.set(kWar + "PersonalShop/PersonalShop.csv", rows(14, {}));
    heavy.create();
    EXPECT_TRUE(heavy.isLoaded());
    EXPECT_EQ(heavy.getFirstPoolCount(), 0);
    EXPECT_EQ(heavy.getShopSetting().maxStoredFreeRefreshes, 3); // the settings of the earlier load stay
    pack.remove(kWar + "PersonalShop/PersonalShop.csv");
    heavy.create();
    EXPECT_FALSE(heavy.isLoaded());
}

TEST(FantasyTrialCfgTest, Triggers)
{
    const struct
    {
        const char* cell;
        int32_t kind;
        IntList params;
    } cases[] = {
        {"每n回合执行效果#随机敌人#3#5", 3, {3, 3, 5, 0, 0, 0}},
        {"超过回合战斗失败#20", 2, {20, 0, 0, 0, 0, 0}},
        {"两两分摊#x", 6, {0, 0, 0, 0, 0, 0}},
        {"根据玩家倒地状况加BUFF#我方玩家#1", 5, {5, 1, 0, 0, 0, 0}},
        {"设置敌方阵法等级#随机敌人", 4, {0, 0, 0, 0, 0, 0}}, // targets only for kinds 1, 3, 5 and 6
        {"开场学习技能#9#1#2#3#4#5#6#7", 1, {9, 1, 2, 3, 4, 5}},
        {"别的#7#8", 0, {7, 8, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        FantasyTrialTrigger trigger; // as the loader makes it
        FantasyTrialCfg::parseTrigger(c.cell, &trigger);
        EXPECT_EQ(trigger.kind, c.kind) << c.cell;
        EXPECT_EQ(IntList(trigger.params, trigger.params + 6), c.params) << c.cell;
    }
    // Only the pieces there are write, and an empty text writes nothing.
    FantasyTrialTrigger kept{7, {7, 7, 7, 7, 7, 7}};
    FantasyTrialCfg::parseTrigger("", &kept);
    FantasyTrialCfg::parseTrigger("别的#1", &kept);
    EXPECT_EQ(kept.kind, 7);
    EXPECT_EQ(IntList(kept.params, kept.params + 6), (IntList{1, 7, 7, 7, 7, 7}));
    PackResources pack;
    pack.remove(kWar + "FantasyTrial/FantasyTrialDebuff.csv");
    pack.remove(kWar + "FantasyTrial/FantasyTrial.csv");
    GlobalLogCapture log;
    FantasyTrialCfg empty;
    empty.create();
    EXPECT_EQ(empty.getDebuffCfg(1), nullptr);
    EXPECT_TRUE(empty.getAllDebuffs().empty());
    EXPECT_EQ(empty.drawEntryKey(), 0);
    EXPECT_EQ(empty.drawListValue(5), 0);
    EXPECT_EQ(log.count(5), 0);
    FantasyTrialCfg table;
    pack.set(kWar + "FantasyTrial/FantasyTrial.csv", rows(8, {{"2#0#0;5#0#0;9#0#0", "", "", "", "", "", "4#1#2#3"}}));
    table.loadTrialCfg();
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        const int r = firstDraw(seed);
        EXPECT_EQ(table.drawEntryKey(), r % 3 == 0 ? 2 : r % 3 == 1 ? 5 : 9);
        std::srand(seed);
        EXPECT_EQ(table.drawListValue(4), r % 3 + 1);
    }
}

TEST(FashionSystemCfgTest, PositionLadder)
{
    const struct
    {
        std::vector<int32_t> minValues;
        int32_t value;
        const char* name;        // of getPositionProgress and getPositionName
        int32_t progress, width; // -7: left as it was
        const char* found;       // findPosition; null: none
    } cases[] = {
        {{0, 100, 300}, 150, "p1", 50, 200, "p1"},
        {{0, 100, 300}, 100, "p1", 0, 200, "p1"},
        {{0, 100, 300}, 300, "p2", 200, 0, "p2"},
        {{0, 100, 300}, INT32_MAX, "p2", 200, 0, "p2"},
        {{10, 100}, 5, "p0", -5, -7, nullptr},
        {{10, 100}, INT32_MIN, "p0", INT32_MIN, -7, nullptr}, // the difference held inside int
        {{50}, 80, "p0", 0, 0, "p0"},                         // one position: no last step
        {{INT32_MIN, INT32_MAX}, 0, "p0", INT32_MAX, INT32_MAX, "p0"},
        {{}, 5, "", -7, -7, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        PackResources pack;
        CsvTable positions = CsvTable::ofTypes(std::vector<std::string>(4, "string"));
        for (size_t i = 0; i < c.minValues.size(); ++i)
            positions.row({"0", "0", "p" + std::to_string(i), std::to_string(c.minValues[i])});
        pack.set("GameConfig/csv/Fascination/FascinationPosition.csv", positions.text());
        FashionSystemCfg table;
        table.create();
        int32_t progress = -7, width = -7;
        EXPECT_EQ(table.getPositionProgress(c.value, progress, width), c.name);
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(width, c.width);
        const FascinationPositionCfg* found = table.findPosition(c.value);
        ASSERT_EQ(found != nullptr, c.found != nullptr);
        if (c.found)
        {
            EXPECT_EQ(found->name, c.found);
        }
        EXPECT_EQ(table.getPositionName(c.value), c.minValues.empty() ? "平平无奇" : c.name);
    }
    const struct
    {
        int32_t kind, code;
    } codes[] = {{1, 8}, {2, 10}, {3, 15}, {4, 4}, {5, 5}, {0, 0}, {6, 0}};
    for (const auto& c : codes)
        EXPECT_EQ(FashionSystemCfg::getCategoryCode(c.kind), c.code) << c.kind;
}

TEST(AllServerDailyTeamCfgTest, TimeWindowAndIndexes)
{
    ScopedTimeZone zone("CST-8");
    PackResources pack; // 10:00 to 12:30
    CAllServerDailyTeamCfg table;
    table.create();
    const struct
    {
        int hour, minute, second;
        bool open;
    } moments[] = {{9, 59, 59, false}, {10, 0, 0, true}, {12, 30, 0, true}, {12, 30, 1, false}, {0, 0, 0, false}};
    for (const auto& c : moments)
    {
        ScopedWallTime clock(localTime(2024, 5, 6, c.hour, c.minute, c.second));
        EXPECT_EQ(table.isInTimeWindow(), c.open) << c.hour << ":" << c.minute << ":" << c.second;
    }
    pack.set(kWar + "AllServerDailyTeam/AllServerDailyTeamCommon.csv",
             rows(19, {{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "12#0", "10#0"}}));
    CAllServerDailyTeamCfg reversed;
    reversed.create();
    for (int hour : {0, 10, 11, 12, 23})
    {
        ScopedWallTime clock(localTime(2024, 5, 6, hour));
        EXPECT_FALSE(reversed.isInTimeWindow()) << hour; // an end before the start: never open
    }
    for (int32_t index : {-1, 3, INT32_MIN})
    {
        EXPECT_EQ(table.getValue(index), 0);
        EXPECT_EQ(table.getPairFirst(index), 0);
        EXPECT_EQ(table.getPairSecond(index), 0);
    }
    ActivityTime untouched{7, 7, 7};
    table.getTime(4, untouched);
    table.getTime(-1, untouched);
    EXPECT_EQ(untouched.hour, 7);
    EXPECT_EQ(table.getValue(2), 4);
}

TEST(CYBaoJianCfgTest, ConditionsExperienceAndPicks)
{
    const struct
    {
        const char* cell;
        int32_t kind, target, param;
    } conditions[] = {{"运镖", 4, 1, 0},
                      {"打造装备#3#特效或特技", 16, 3, 1},
                      {"打造装备#3#普通", 16, 3, 2},
                      {"打造装备#3#5#9", 16, 3, 5},
                      {"xyz#5", 0, 5, 0},
                      {"", 0, 0, 0},
                      {"每日答题#2", 6, 2, 0},
                      {"任务链环数", 14, 1, 0}};
    for (const auto& c : conditions)
    {
        BaoJianMissionCfg mission;
        mission.conditionKind = mission.targetCount = mission.conditionParam = 99;
        CCYBaoJianCfg::parseMissionCondition(c.cell, &mission);
        EXPECT_EQ(mission.conditionKind, c.kind) << c.cell;
        EXPECT_EQ(mission.targetCount, c.target) << c.cell;
        EXPECT_EQ(mission.conditionParam, c.param) << c.cell;
    }

    PackResources pack;
    CCYBaoJianCfg table;
    table.create();
    const String before = global()->getServerName();
    const struct
    {
        const char* server;
        int32_t exp;
    } servers[] = {{"", 20}, {"服三", 20}, {"服一", 20}, {"服", 10}, {"服三 ", 10}};
    for (const auto& c : servers)
    {
        global()->setServerName(c.server);
        EXPECT_EQ(table.getMissionExp(44), c.exp) << c.server;
    }
    global()->setServerName(before.c_str());
    EXPECT_EQ(table.getMissionExp(9), 0);

    // Category 2 holds 1, 2 and 4; 4 completes every daily mission and is never picked.
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        const int r = firstDraw(seed);
        std::vector<uint8_t> out{200, 7};
        table.pickMissions(out, 2, 1);
        EXPECT_EQ(out, (std::vector<uint8_t>{r % 2 == 0 ? uint8_t{2} : uint8_t{1}, 7, 200})); // sorted
    }
    std::vector<uint8_t> out{9, 3};
    table.pickMissions(out, 2, 5);
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 9})); // never more than the candidates
    out = {9, 3};
    table.pickMissions(out, 2, 0);
    EXPECT_EQ(out, (std::vector<uint8_t>{3, 9})); // nothing added, still sorted
    out = {9, 3};
    table.pickMissions(out, 7, 3);
    EXPECT_EQ(out, (std::vector<uint8_t>{9, 3})); // no list: untouched
}

TEST(DirectLevelUpCfgTest, NamesTiersAndSchools)
{
    const struct
    {
        const char* cell;
        int32_t attribute; // 0: nothing added
        int32_t value;
    } attributes[] = {{"速度#30", 57, 30}, {"速度", 0, 0},        {"速度#30#1", 0, 0}, {"未知#30", 0, 0},
                      {"", 0, 0},          {"治疗效果#7", 93, 7}, {"敏捷#x", 127, 0}};
    for (const auto& c : attributes)
    {
        std::vector<SpecifiedItemAttribute> out;
        DirectLevelUpCfg::parseAttribute(c.cell, out);
        ASSERT_EQ(out.size(), c.attribute ? 1u : 0u) << c.cell;
        if (c.attribute)
        {
            EXPECT_EQ(out[0].attributeId, c.attribute);
            EXPECT_EQ(out[0].value, c.value);
        }
    }
    EXPECT_EQ(DirectLevelUpCfg::parseSkillName("心愈术"), 1702);
    EXPECT_EQ(DirectLevelUpCfg::parseSkillName("火眼金晶"), 1749);
    EXPECT_EQ(DirectLevelUpCfg::parseSkillName("气愈术#1"), 0);
    EXPECT_EQ(DirectLevelUpCfg::parseEffectNames("连击#X#自愈#连击"), (IntList{1, 28, 1}));
    EXPECT_EQ(DirectLevelUpCfg::parseTierLists("1#2;;3").size(), 3u);
    EXPECT_TRUE(DirectLevelUpCfg::parseTierLists("").empty());

    PackResources pack;
    DirectLevelUpCfg table;
    table.create();
    const struct
    {
        int32_t school, tier;
        IntList items;
    } tiers[] = {{0, 0, {1, 2}},  {0, 1, {}},  {0, 2, {3}}, {0, 3, {}},  {0, -1, {}},    {8, 0, {4, 5}}, {3, 0, {4, 5}},
                 {10, 0, {4, 5}}, {9, 0, {6}}, {5, 0, {6}}, {7, 0, {6}}, {1, 0, {1, 2}}, {11, 0, {1, 2}}};
    for (const auto& c : tiers)
        EXPECT_EQ(table.getModelItems(1, c.school, c.tier), c.items) << c.school << " " << c.tier;
    EXPECT_TRUE(table.getModelItems(2, 0, 0).empty());
}

TEST(OnlineTreasureCfgTest, DrawsAndPairs)
{
    PackResources pack; // types 1, 3 and 5 of weights 3000, 0 and 7000
    COnlineTreasureCfg table;
    table.create();
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        const int draw = firstDraw(seed) % 10000;
        EXPECT_EQ(table.drawTreasureType(), draw < 3000 ? 1 : 5) << draw;
    }
    pack.set(kWar + "OnlineTreasure/OnlineTreasureType.csv", rows(8, {}));
    COnlineTreasureCfg empty;
    empty.create();
    EXPECT_EQ(empty.drawTreasureType(), 1);
    EXPECT_TRUE(empty.isLastTreasureType(-1));
    EXPECT_FALSE(empty.isLastTreasureType(0));
    const struct
    {
        const char* cell;
        int32_t first, second;
    } pairs[] = {{"3:4:5", 3, 4}, {"3", 0, 0}, {"", 0, 0}, {":4", 0, 4}};
    for (const auto& c : pairs)
    {
        int32_t first = 9, second = 9;
        COnlineTreasureCfg::parseIntPair(c.cell, ":", &first, &second);
        EXPECT_EQ(first, c.first) << c.cell;
        EXPECT_EQ(second, c.second) << c.cell;
    }
}

TEST(XianLingAwakeCfgTest, CompoundCells)
{
    const struct
    {
        const char* cell;
        int32_t first, second;
    } twos[] = {{"10#20#30", 10, 20}, {"12#", 0, 0}, {"#5", 0, 5}, {"", 0, 0}};
    for (const auto& c : twos)
    {
        int32_t first = 9, second = 9;
        CXianLingAwakeCfg::parseTwoInts(c.cell, "#", first, second);
        EXPECT_EQ(first, c.first) << c.cell;
        EXPECT_EQ(second, c.second) << c.cell;
    }
    int32_t five[5] = {9, 9, 9, 9, 9};
    CXianLingAwakeCfg::parseFiveInts("1#2#3#4", "#", five);
    EXPECT_EQ(IntList(five, five + 5), (IntList{0, 0, 0, 0, 0}));
    CXianLingAwakeCfg::parseFiveInts("1#2#3#4#5#6", "#", five);
    EXPECT_EQ(IntList(five, five + 5), (IntList{1, 2, 3, 4, 5}));
    PackResources pack;
    pack.set(kWar + "XianLingAwake/XianLingSoulLevel.csv", rows(3, {{"-3", "0", "1"}, {"0", "0", "1"}}));
    CXianLingAwakeCfg table;
    table.create();
    EXPECT_EQ(table.getMaxSoulLevel(), 0);
    EXPECT_NE(table.getXianLingSoulLevelCfg(-3), nullptr);
}

TEST(AllServerPetPKCfgTest, WeeksBetweenMondays)
{
    ScopedTimeZone zone("CST-8");
    const int64_t monday = localTime(2016, 3, 7); // a Monday
    const struct
    {
        int64_t a, b;
        int weeks;
    } cases[] = {
        {monday, monday, 0},
        {monday, monday + 6 * 86400 + 86399, 0}, // Sunday 23:59:59
        {monday, monday + 7 * 86400, 1},
        {monday - 1, monday, 1}, // Sunday before: the week before
        {monday + 7 * 86400 + 5, monday + 3, 1},
        {monday, monday + 52 * 7 * 86400 + 3600, 52},
        {0, monday, -1},
        {monday, 0, -1},
        {-5, -5, -1},
        {1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlobalProvider::getWeekDiff(c.a, c.b), c.weeks) << c.a << " " << c.b;
}

TEST(AllServerPetPKCfgTest, WeekSkillsAndLottery)
{
    ScopedTimeZone zone("CST-8");
    PackResources pack; // five week skills from Monday 2016-03-07
    CAllServerPetPKCfg table;
    table.create();
    const int32_t start = static_cast<int32_t>(localTime(2016, 3, 7));
    const struct
    {
        int32_t time;
        int32_t skillId; // 0: none
    } weeks[] = {{start, 901},
                 {start + 6 * 86400, 901},
                 {start + 7 * 86400, 902},
                 {start + 7 * 7 * 86400 + 3 * 86400, 903}, // seven weeks later: the third row
                 {start + 5 * 7 * 86400, 901},
                 {0, 0}};
    for (const auto& c : weeks)
    {
        const AllServerPetPKWeekSkillCfg* skill = table.getWeekSkillAt(c.time);
        EXPECT_EQ(skill ? skill->skillId : 0, c.skillId) << c.time - start;
    }
    EXPECT_EQ(table.getCurrentWeekSkill(), nullptr); // no main player: server time 0

    // Slot 1 holds three items; slot 2 one; the advanced lottery one row.
    const struct
    {
        int32_t level, slot, itemId;
    } items[] = {{1, 1, 11}, {3, 1, 13}, {9, 1, 13}, {0, 1, 0},          {1, 0, 0},
                 {1, 9, 0},  {2, 2, 20}, {1, 8, 80}, {INT32_MAX, 1, 13}, {1, INT32_MIN, 0}};
    for (const auto& c : items)
        EXPECT_EQ(table.getNormalLotteryItem(c.level, c.slot).itemId, c.itemId) << c.level << " " << c.slot;
    EXPECT_EQ(table.getAdvancedLotteryItem(1, 2).itemId, 0);
    ASSERT_EQ(table.getNormalLotteryItems(2).size(), 8u);
    EXPECT_EQ(table.getNormalLotteryItems(2)[0].column3Value, 2);
    EXPECT_TRUE(table.getNormalLotteryItems(0).empty());
    EXPECT_EQ(table.getAdvancedLotteryItems(1).size(), 8u);
}

TEST(AllServerPetPKCfgTest, ChecksClearTheLoadedFlag)
{
    const std::string basic = kWar + "AllServerPetPK/AllServerPetPKBasic.csv";
    const struct
    {
        const char* ranges;
        const char* column6;
        const char* date;
        bool loaded;
    } cases[] = {
        {"1#0#100;2#101#200;3#201#300", "6#7", "2016#3#7", true},
        {"1#0#100;2#100#200;3#201#300", "6#7", "2016#3#7", false},
        {"1#0#100;2#101#200", "6#7", "2016#3#7", false},
        {"1#0#100;2#101#200;3#201#300;4#301#400", "6#7", "2016#3#7", false},
        {"1#0#100;2#101#200#1;3#201#300", "6#7", "2016#3#7", false},
        {"1#0#100;2#150#101;3#201#300", "6#7", "2016#3#7", false},
        {"1#0#100;2#101#200;3#201#70000", "6#7", "2016#3#7", false}, // a bound 16 bits cannot hold
        {"1#0#100;2#101#200;3#201#300", "6", "2016#3#7", false},
        {"1#0#100;2#101#200;3#201#300", "6#7#8", "2016#3", true},
        {"1#0#100;2#101#200;3#201#300", "6#7", "-2147483648#-2147483648#1", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.ranges) + " " + c.column6 + " " + c.date);
        PackResources pack;
        GlobalLogCapture log;
        auto table = loadWith<CAllServerPetPKCfg>(
            pack, basic, rows(15, {{c.ranges, "", "", "", "", "", c.column6, "", "", c.date, "40", "5#6"}}));
        EXPECT_EQ(table->isLoaded(), c.loaded);
        EXPECT_EQ(log.count(5), 0);
        if (std::string(c.date) == "2016#3")
        {
            EXPECT_EQ(table->getBaseCfg()->weekSkillStartDate, 0);
        }
        if (c.loaded)
        {
            EXPECT_EQ(table->getBaseCfg()->quickPanelOffset, 40);
        }
    }
    PackResources pack;
    auto lottery = loadWith<CAllServerPetPKCfg>(
        pack, kWar + "AllServerPetPK/AllServerPetPKLotteryAwar.csv",
        rows(5, {{"1", "1", "0", "0", "fx"}, {"2", "1#2#3", "0#0", "1#2#3", "fx2"}, {"3", "1", "1", "1", "fx3"}}));
    EXPECT_FALSE(lottery->isLoaded());
    EXPECT_EQ(lottery->getNormalLotteryTable()->size(), 1u); // the rows before the bad one stay
    auto levels = loadWith<CAllServerPetPKCfg>(
        pack, kWar + "AllServerPetPK/AllServerPetPKScoreLevel.csv",
        rows(20, {{"1", "a", "", "", "", "", "", "", "", "", "", "", "1#2", "", "", "", "", "1#2"},
                  {"2", "b", "", "", "", "", "", "", "", "", "", "", "1#2", "", "", "", "", "7"}}));
    EXPECT_FALSE(levels->isLoaded());
    EXPECT_NE(levels->getScoreLvCfg(1), nullptr);
    EXPECT_EQ(levels->getScoreLvCfg(2), nullptr);
}

TEST(CatchRunningAnimalsCfgTest, ClockLookups)
{
    ScopedTimeZone zone("CST-8");
    PackResources pack; // 2018-02-10 to 2018-02-20, 10:00 to 22:30
    CatchRunningAnimalsCfg table;
    table.create();
    const int64_t open15 = localTime(2018, 2, 15, 10, 0);
    const struct
    {
        int64_t now;
        bool open;
        int64_t next;
        int64_t close;
    } cases[] = {
        {localTime(2018, 2, 15, 10, 0), true, open15, localTime(2018, 2, 15, 22, 30)},
        {localTime(2018, 2, 15, 9, 59, 59), false, open15, localTime(2018, 2, 15, 22, 30)},
        {localTime(2018, 2, 15, 22, 30), false, open15 + 86400, localTime(2018, 2, 15, 22, 30)},
        {localTime(2018, 2, 15, 12, 0), true, open15 + 86400, localTime(2018, 2, 15, 22, 30)},
        {localTime(2018, 2, 20, 12, 0), true, 0, localTime(2018, 2, 20, 22, 30)}, // the last day
        {localTime(2018, 2, 20, 8, 0), false, localTime(2018, 2, 20, 10, 0), localTime(2018, 2, 20, 22, 30)},
        {localTime(2018, 2, 21, 8, 0), false, 0, localTime(2018, 2, 21, 22, 30)},
        {localTime(2018, 2, 1, 12, 0), false, localTime(2018, 2, 10, 10, 0), localTime(2018, 2, 1, 22, 30)},
    };
    for (const auto& c : cases)
    {
        ScopedWallTime clock(c.now);
        EXPECT_EQ(table.isOpenNow(), c.open) << c.now;
        EXPECT_EQ(table.getNextOpenTime(), c.next) << c.now;
        EXPECT_EQ(table.getTodayCloseTime(), c.close) << c.now;
    }

    const struct
    {
        const char* dates;
        int32_t startDay, endDay;
    } dates[] = {{"2018-02-10#2018-02-20", 10, 20}, {"2018-02-10", 0, 0}, {"2018-02-10#2018-02", 10, 0}};
    for (const auto& c : dates)
    {
        auto one = loadWith<CatchRunningAnimalsCfg>(pack, kWar + "CatchRunningAnimals/CatchRunningAnimals.csv",
                                                    rows(19, {{"0", c.dates, "10:00#22:30"}}));
        EXPECT_EQ(one->getInfo().startDate.day, c.startDay) << c.dates;
        EXPECT_EQ(one->getInfo().endDate.day, c.endDay) << c.dates;
    }
    auto years = loadWith<CatchRunningAnimalsCfg>(pack, kWar + "CatchRunningAnimals/CatchRunningAnimals.csv",
                                                  rows(19, {{"0", "2000-1-1#2147483647-12-31", "0:0#23:59"}}));
    ScopedWallTime clock(localTime(2018, 2, 15, 12, 0));
    EXPECT_TRUE(years->isOpenNow());        // day numbers run in 64 bits
    EXPECT_GE(years->getNextOpenTime(), 0); // a far year is held inside the 32-bit result
}

TEST(NewServerFamilyTest, DaysSprintsAndTexts)
{
    const struct
    {
        int32_t start, end, day;
        bool open;
    } days[] = {{3, 5, 2, false}, {3, 5, 3, true}, {3, 5, 4, true}, {3, 5, 5, false}, {4, 4, 4, false}};
    for (const auto& c : days)
    {
        NewServerActvInfo row;
        row.startDay = c.start;
        row.endDay = c.end;
        EXPECT_EQ(row.isOpenOnDay(c.day), c.open) << c.start << "-" << c.end << " " << c.day;
    }
    const struct
    {
        const char* cell;
        Pairs awards;
    } awards[] = {{"1001#2#1002#5", {{1001, 2}, {1002, 5}}}, {"1001#2#7", {{1001, 2}}}, {"", {}}, {"x#y", {{0, 0}}}};
    for (const auto& c : awards)
        EXPECT_EQ(CuttingedgeSprintCfg::parseAwards(c.cell), c.awards) << c.cell;

    PackResources pack;
    CNewServerTreasureCfg treasure;
    treasure.create();
    const NewServerTreasureInfo* info = treasure.getTreasureInfo();
    const struct
    {
        int32_t step, n, count;
        const char* text;
    } texts[] = {{3, 1, 1, "s3"}, {3, 1, 0, ""}, {4, 1, 0, "去Stone Bridge和Stone Bridge"},
                 {4, 0, 1, ""},   {4, 3, 1, ""}, {5, 0, 0, "s5"},
                 {6, 1, 1, ""}};
    for (const auto& c : texts)
        EXPECT_EQ(info->npcText(c.step, c.n, c.count), c.text) << c.step << " " << c.n;
    EXPECT_EQ(info->fragmentNumber(5003), 3);
    EXPECT_EQ(info->fragmentNumber(5004), 0);
    pack.set(kWar + "NewServerActv/NewServerTreasure/NewServerTreasureClient.csv",
             rows(10, {{"5001", "", "", "", "", "", "", "", "", "12#30"}}));
    CNewServerTreasureCfg short_;
    short_.create();
    EXPECT_EQ(short_.getTreasureInfo()->fragmentNumber(0), 0); // a missing fragment matches nothing
    EXPECT_EQ(short_.getTreasureInfo()->targetPosition.mapId, 0);
}

TEST(SouthDipperCfgTest, RewardLevelsAndMissingFiles)
{
    PackResources pack; // levels 1 (0 to 99), 2 (100 to 199) and 3 (300 to 399)
    CSouthDipperCfg table;
    table.create();
    const struct
    {
        int32_t score, level;
    } scores[] = {{-1, 0}, {0, 1}, {150, 2}, {250, 2}, {399, 3}, {1000, 3}, {INT32_MIN, 0}, {INT32_MAX, 3}};
    for (const auto& c : scores)
        EXPECT_EQ(table.getRewardLevel(c.score), c.level) << c.score;
    EXPECT_EQ(table.getRewardInfoByScore(-5), nullptr);

    pack.set(kWar + "SouthDipper/SouthDipperReward.csv", rows(5, {{"1", "0", "100"}, {"2", "50", "150"}}));
    CSouthDipperCfg overlapping;
    overlapping.create();
    EXPECT_EQ(overlapping.getRewardLevel(70), 1);
    EXPECT_EQ(overlapping.getRewardLevel(151), 2);

    EXPECT_TRUE(table.loadData()); // all eight files there
    {
        PackResources none;
        for (const char* name :
             {"SouthDipper.csv", "SouthDipperDay.csv", "SouthDipperBattle.csv", "SouthDipperReward.csv",
              "SouthDipperCard.csv", "SouthDipperMonster.csv", "SouthDipperEnv.csv", "SouthDipperBattleDesc.csv"})
            none.remove(kWar + "SouthDipper/" + name);
        GlobalLogCapture log;
        CSouthDipperCfg empty;
        EXPECT_FALSE(empty.loadData());
        EXPECT_EQ(log.count(5), 8);
        EXPECT_EQ(empty.getRewardLevel(50), 0);
        EXPECT_TRUE(empty.getCardIds()->empty());
        EXPECT_EQ(empty.getActvInfo()->cardPageMinLevel, 0);
        EXPECT_EQ(empty.getMonsterInfo(9), nullptr);
    }
}
