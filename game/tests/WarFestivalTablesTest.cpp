// The activity tables from school conversion to the souls record, made by id through the factory: their
// lookups on the pack, the line of every missing file, and each table's cell rules on small files of its own.
#include "WarCfgTestSupport.h"

#include "game/config/IConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/property/IEntityPropertyCfg.h"
#include "game/tables/war/DirectionName.h"
#include "tables/war/AllServerPKCfg.h"
#include "tables/war/AutoChessCfg.h"
#include "tables/war/CakeCfg.h"
#include "tables/war/CandyCfg.h"
#include "tables/war/ChunJieHongBaoCfg.h"
#include "tables/war/CollectResCfg.h"
#include "tables/war/DevelopPotentialCfg.h"
#include "tables/war/DragonBoatDungeonCfg.h"
#include "tables/war/DrawCfg.h"
#include "tables/war/FlyUpSkillCfg.h"
#include "tables/war/HappyWoodenManCfg.h"
#include "tables/war/HomeworkCfg.h"
#include "tables/war/MenPaiConvertCfg.h"
#include "tables/war/QiXiBlessingCfg.h"
#include "tables/war/ReadingBooksCfg.h"
#include "tables/war/RunningMenCfg.h"
#include "tables/war/ShaPoLangCfg.h"
#include "tables/war/SoulsRecordCfg.h"
#include "tables/war/SpringFestivalIntegralCfg.h"
#include "tables/war/SpringFestivalKaiYunFuCfg.h"
#include "tables/war/SpringFestivalLuckyBagCfg.h"
#include "tables/war/TeamGroupFBCfg.h"
#include "tables/war/WishesUniverseCfg.h"
#include "tables/war/YinDaoCfg.h"

#include <memory>

using datapack::CsvTable;
using Tavik::String;
using IntList = std::vector<int32_t>;
using Texts = std::vector<String>;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

TEST(FestivalTablesTest, MadeByIdFromThePack)
{
    const WarIdCase cases[] = {
        {35,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IMenPaiConvertCfg*>(t);
             ASSERT_NE(table, nullptr);
             int32_t index = -1;
             ASSERT_TRUE(table->getLevelIndex(60, index));
             EXPECT_EQ(index, 1);
             const MenPaiConvertData* data = table->getConvertData();
             ASSERT_NE(data, nullptr);
             EXPECT_EQ(data->levelBands, (Pairs{{1, 59}, {60, 79}})); // the band column stood second
             EXPECT_EQ(data->roleYuanBaoCosts, (IntList{2000, 3000}));
             EXPECT_EQ(data->menPaiYuanBaoCosts[1], 1999);
             EXPECT_EQ(data->discounts[1].itemId, 3002);
             EXPECT_EQ(data->discounts[1].rate * data->menPaiYuanBaoCosts[1] / 10000, 1599); // the window's truncation
         }},
        {37,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IShaPoLangCfg*>(t);
             ASSERT_NE(table, nullptr);
             const ShaPoLangLevelCfg* low = table->getLevelCfg(39);
             ASSERT_NE(low, nullptr);
             EXPECT_EQ(low->npcStoneItems, (std::map<int32_t, int32_t>{{18501, 3003}, {18502, 3002}}));
             EXPECT_FLOAT_EQ(low->energyLimit, 100.5f);
             EXPECT_EQ(low->energyDrops.size(), 2u);
             EXPECT_EQ(table->getLevelCfg(40)->battleEnergyLimits.at(100), 60.0f);
             EXPECT_EQ(table->getLevelCfg(70), nullptr);
             EXPECT_EQ(*table->getEnergyLimitBattles(), (std::set<int32_t>{100, 200}));
             EXPECT_FALSE(table->isEnergyLimitBattle(300));
             const ShaPoLangBattleNpc* npc = table->getBattleNpc();
             EXPECT_EQ(npc->npcId, 1001); // the first row's; the second row's cell is not read
             EXPECT_EQ(npc->rotation[1], 80);
         }},
        {38,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<TeamGroupFBCfg*>(t);
             ASSERT_NE(table, nullptr);
             const TeamGroupFBRecord* two = table->getTeamGroupFB(2);
             ASSERT_NE(two, nullptr);
             EXPECT_EQ(two->name, "副本二"); // the later row of the id
             EXPECT_EQ(two->column7A, 0);    // three parts: none set
             EXPECT_EQ(two->column8C, 3);
             EXPECT_EQ(two->column10List, (IntList{5, 3, 5, 7}));
             EXPECT_EQ(two->column11List, (IntList{5, 3, 7}));
             EXPECT_EQ(table->getTeamGroupFB(8)->column7C, 4464);
             const AIActionCfgRecord* action = table->getAction(2);
             ASSERT_NE(action, nullptr);
             EXPECT_EQ(action->speech, "说话"); // the first row of the id
             ASSERT_EQ(action->points.size(), 2u);
             EXPECT_EQ(action->points[1].x, 40);
             EXPECT_EQ(action->action, 1);
             EXPECT_NE(action->effect.kind, 0);
             EXPECT_EQ(action->point9Y, 6);
             EXPECT_EQ(table->getAction(3)->action, 0);
             EXPECT_EQ(table->getAction(3)->point9Flag, 0);
         }},
        {39,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<ChunJieHongBaoCfg*>(t);
             ASSERT_NE(table, nullptr);
             const ChunJieHongBaoSetting& s = table->getSetting();
             EXPECT_EQ(IntList(s.column0First, s.column0First + 3), (IntList{1, 2, 3}));
             EXPECT_EQ(IntList(s.column0Second, s.column0Second + 3), (IntList{9, 10, 11}));
             EXPECT_EQ(s.column1Second[1], 4);
             EXPECT_FLOAT_EQ(s.column3Float, 1.5f);
             EXPECT_EQ(s.column4, 800);
             EXPECT_EQ(s.blessings, (Texts{"新年快乐", "", "恭喜发财"}));
             EXPECT_EQ(table->getJinBiLevel(31)->minLevel, 31);
             EXPECT_EQ(table->getJinBiLevel(5)->entries.size(), 1u);
             EXPECT_EQ(table->getJinBiLevel(-3)->minLevel, -5);
             EXPECT_EQ(table->getJinBiLevel(61), nullptr);
         }},
        {41,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CSpringFestivalIntegralCfg*>(t);
             ASSERT_NE(table, nullptr);
             const std::vector<SpringFestivalIntegralItem>* three = table->getGroupItems(3);
             ASSERT_NE(three, nullptr);
             ASSERT_EQ(three->size(), 20u);
             EXPECT_EQ((*three)[0].slotId, 44);
             EXPECT_EQ((*three)[1].itemId, 5002); // the rows of the two groups interleaved
             EXPECT_EQ((*three)[0].column4, (IntList{1, 0, 2}));
             EXPECT_EQ((*three)[0].nameColour[1], 200);
             EXPECT_EQ(table->getGroupItems(7)->size(), 20u);
             EXPECT_EQ(table->getGroupItems(5), nullptr);
             SpringFestivalIntegralItem item;
             ASSERT_TRUE(table->findGroupItem(3, 44, item));
             EXPECT_EQ(item.itemId, 5000); // the first of two with the slot
             EXPECT_FALSE(table->findGroupItem(3, 99, item));
         }},
        {43,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CRunningMenCfg*>(t);
             ASSERT_NE(table, nullptr);
             const auto* skills = table->getSkillMap();
             ASSERT_NE(skills, nullptr);
             const RunningMenSkillRecord& seven = skills->at(7);
             EXPECT_EQ(seven.column1, "乙"); // the later row of the id
             EXPECT_EQ(seven.itemType, 0);
             EXPECT_EQ(seven.targetType, 1);
             EXPECT_EQ(seven.modelEffects, (Texts{"a", "", "b"}));
             EXPECT_EQ(skills->at(9).itemType, 4);
             EXPECT_EQ(skills->at(9).targetType, 3);
             EXPECT_EQ(skills->at(9).column9, 4464);
             const auto* npcs = table->getAtmosphereNpcs();
             ASSERT_EQ(npcs->size(), 2u);
             EXPECT_EQ((*npcs)[0].shouts.size(), 2u); // a trailing ";" adds none
             EXPECT_EQ(*(*npcs)[0].shoutFor(2999), "加油");
             EXPECT_EQ(*(*npcs)[0].shoutFor(3000), "快跑");
             EXPECT_EQ((*npcs)[0].actionInterval, 8);
         }},
        {45,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IAutoChessCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getBuffMap()->count(5), 0u);
             EXPECT_TRUE(table->getBuff(5)->isMaster);
             EXPECT_FALSE(table->getBuff(1)->isMaster); // the normal bond wins over the master one
             std::vector<int32_t> scopes;
             for (const AutoChessBuffLevel& level : table->getBuff(1)->levels)
                 scopes.push_back(level.scope);
             EXPECT_EQ(scopes, (IntList{1, 2, 3}));
             ASSERT_EQ(table->getBuff(2)->levels.size(), 2u);
             EXPECT_EQ(table->getBuff(2)->levels[0].scope, 0);
             EXPECT_EQ(table->getBuff(2)->levels[1].scope, 1);
             EXPECT_EQ(table->getPiece(1001)->buffIds, (IntList{2, 1})); // profession column first
             EXPECT_EQ(table->getPiece(1001)->skills, (Texts{"301", "", "302"}));
             EXPECT_EQ(table->getPieceByCreature(5001)->pieceId, 1002);
             EXPECT_EQ(table->getGain(8)->score, -20);
             EXPECT_EQ(table->getGain(2), nullptr);
             EXPECT_EQ(table->getMapInfo(1)->battleMap, "map1b");
             EXPECT_EQ(table->getMapInfo(2)->fightCells.size(), 10u);
             float x = 1, y = 1;
             ASSERT_TRUE(table->getGridPosition(3, 4, x, y));
             EXPECT_FLOAT_EQ(x, 3.9f);
             EXPECT_FLOAT_EQ(y, 4.5f);
             EXPECT_FLOAT_EQ(table->getMatchMap()->at(1).interestRate, 0.1f);
             EXPECT_EQ(table->getManualCount(), 3);
             EXPECT_EQ(table->getTimeValue0(), 100);
             EXPECT_EQ(table->getSecondTimeBlock()->waitMapId, 302);
         }},
        {46,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IDevelopPotentialCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getSystemOpenControl(2)->needValue, 35); // the later row of the id
             EXPECT_EQ(table->getSystemOpenControl(9), nullptr);
             EXPECT_EQ(table->getPotentialItemConf(3001)->cost.size(), 2u);
             EXPECT_EQ(table->getPotentialItemConf(3002)->cost.size(), 1u);
             EXPECT_EQ(table->getPotentialLevelUp(2)->gains.at(3002).propertyId, 127);
         }},
        {47,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<IHomeworkCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getHomework(1, 1)->description, "完成任务"); // the earlier of two with the id
             EXPECT_EQ(table->getHomework(1, 2)->silverA, 0);
             EXPECT_EQ(table->getHomework(2, 3)->type, -1);
             EXPECT_EQ(table->getCategory1Count(), 3);
             EXPECT_EQ(table->getCategory12Count(), 4);
             EXPECT_EQ(table->getHomeworkByTarget(1002)->position, 1);
         }},
        {53,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CFlyUpSkillCfg*>(t);
             ASSERT_NE(table, nullptr);
             const FlyUpSkillCfgRecord* first = table->getSkillCfg(1, 1, 1);
             ASSERT_NE(first, nullptr);
             ASSERT_EQ(first->levels[0].effects.size(), 1u);
             EXPECT_EQ(first->levels[0].effects[0].params, (std::vector<float>{0.05f, 0.0f, 5.0f}));
             EXPECT_EQ(first->levels[1].effects.size(), 1u);
             EXPECT_EQ(table->getSkillCfg(11, 6, 3)->silverCost, 600);
             EXPECT_EQ(table->getFlyUpSkillExCfg()->materials.size(), 3u);
             EXPECT_EQ(table->getUnlockLevel(6), 60);
             EXPECT_EQ(table->getLearnablePoints(15), 20);
         }},
        {55,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CSpringFestivalLuckyBagCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getLuckyBagCfg(1)->countWeights.size(), 3u);
             EXPECT_EQ(table->getLuckyBagCfg(2)->countWeights, (std::map<int32_t, int32_t>{{1, 4000}}));
             EXPECT_EQ(table->getLuckyBagCfg(1)->activityDate.tm_year, 119);
             EXPECT_EQ(table->getLuckyBagCfg(1)->activityDate.tm_mon, 1);
             EXPECT_EQ(table->drawCount(6), 0);
             EXPECT_EQ(table->getLuckyBagCfg(3), nullptr);
         }},
        {56,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CSpringFestivalKaiYunFuCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getTaskCfg(1)->param, 1);
             EXPECT_EQ(table->getTaskCfg(1)->target, 60);
             EXPECT_EQ(table->getTaskCfg(1)->extraPairA[1], 2);
             EXPECT_EQ(table->getTaskCfg(1)->extraPairB[0], 0);
             EXPECT_EQ(table->getTaskCfg(2)->kind, 3); // the later row of the id
             EXPECT_EQ(table->getHongBaoCfg(1)->needScore, 100);
             EXPECT_EQ(table->getHongBaoCfg(2)->icon, "slot2");
             EXPECT_EQ(table->getAllTaskCfg().size(), 3u);
             EXPECT_EQ(table->getGrandHongBaoIcon(true), "got");
             EXPECT_EQ(table->getActivityDate().tm_mday, 28); // the later rows' dates change nothing
         }},
        {61,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CReadingBooksCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getReadingBook(5).context, "二");
             EXPECT_EQ(table->getReadingBook(0).name, "丙"); // an empty id is 0
         }},
        {62,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CandyCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getProductItemId(), 9001);
             EXPECT_EQ(table->getMaterialBIds().count(202), 1u);
             EXPECT_TRUE(table->isMaterialA(101));
             EXPECT_FALSE(table->isMaterialA(201));
             EXPECT_EQ(table->findCombination(101, 201)->column3, 8);
             EXPECT_EQ(table->getCombinations().front().column2Map, (std::map<int32_t, int32_t>{{5, 1}, {7, 2}}));
             EXPECT_EQ(table->getColumn6Set(), (std::set<int32_t>{4, 5}));
         }},
        {63,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CHappyWoodenManCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_TRUE(table->isLoaded());
             EXPECT_TRUE(table->isGameSceneMap(1002));
             EXPECT_FALSE(table->isGameSceneMap(0));
             EXPECT_FLOAT_EQ(table->getScoreRate(4), 1.2f);
             EXPECT_FLOAT_EQ(table->getScoreRate(9), 1.0f);
             const HappyWoodenManSceneCfg* s = table->getGameSceneCfg();
             EXPECT_EQ(s->column1, 44);
             EXPECT_EQ(s->weightedEntries.size(), 2u);
             EXPECT_EQ(s->faceDirectionOther, "右下");
             EXPECT_EQ(s->tripleColumn34.third, 6);
             EXPECT_EQ(s->column37, 37);
             EXPECT_EQ(table->getRandomTalk(3), "");
         }},
        {65,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<DragonBoatDungeonCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getNode(1)->column6A, 0);
             EXPECT_EQ(table->getNode(1)->column7B, 8);
             EXPECT_EQ(table->getNode(3)->name, "三二");
             int32_t a = 9, b = 9, c = 9;
             table->getColumn8Values(a, b, c);
             EXPECT_EQ(a + b + c, 0); // 1#2 sets all three to 0
             EXPECT_TRUE(table->isInColumn10Set(2));
             EXPECT_EQ(table->getColumn11(), 11);
         }},
        {66,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<ICakeCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getCakeStageCfg(1)->column1, 11);
             EXPECT_FALSE(table->getCakeStageCfg(1)->complete);
             EXPECT_EQ(table->getCakeStageCfg(2)->column2First, 0);
             const CakeCalendarCfg calendar = table->getCakeCalendarCfg();
             EXPECT_EQ(calendar.timeColumn9.tm_year, 121);
             EXPECT_EQ(calendar.timeColumn10.tm_year, 0);
             EXPECT_EQ(table->findRangeValue(7), 5);
             EXPECT_EQ(table->getCakeClockCfg().clockColumn12Second.seconds, 15);
         }},
        {67,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CQiXiBlessingCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(*table->getBlessingItems(), (IntList{4001, 4002, 1}));
             const QiXiBlessingSettings* s = table->getQiXiBlessingSettings();
             EXPECT_EQ(s->itemGroupValues, (IntList{1, 2, 3, 4, 5, 6}));
             EXPECT_EQ(s->progressLevels.back(), 520);
             EXPECT_EQ(s->timeColumn5.seconds, 0);
             EXPECT_EQ(s->endDate.day, 4);
             EXPECT_EQ(s->shareLimit, 20);
         }},
        {68,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<ICollectResCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getCollectResCfg(3)->value3, 9); // the later row, whole
             EXPECT_TRUE(table->getCollectResCfg(3)->list2.empty());
             EXPECT_EQ(table->getCollectResCfg(4)->pair4, std::make_pair(1, 2));
             EXPECT_EQ(table->getFirstRowValue12(), 12);
             EXPECT_EQ(table->getFirstRowValue13(), 13);
         }},
        {70,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CAllServerPKCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_TRUE(table->isLoaded());
             EXPECT_EQ(table->getScoreLevelName(199), "白银"); // the earlier of two levels holding it
             EXPECT_EQ(table->getLevelNumberByScore(-1), 0);
             EXPECT_EQ(table->getLastLevelNumber(), 3);
             EXPECT_EQ(table->getLevelAwardId(3), 7);
             EXPECT_EQ(table->getBracketIndex(75), 2);
             EXPECT_EQ(table->getBracketValue(201), 0);
             EXPECT_TRUE(table->matchesBaseId(7));
             EXPECT_TRUE(table->hasListedId(0));
             EXPECT_EQ(table->getBasicCfg().maxFightCount, 4464);
             EXPECT_EQ(table->getBasicCfg().value6, 44);
             EXPECT_EQ(table->getWinAwards().size(), 2u);
             EXPECT_EQ(table->getBasicCfg().rows17.size(), 1u);
             EXPECT_EQ(table->getTips(), (Texts{"提示一", ""}));
         }},
        {72,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<YinDaoCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getYinDaoCfg(12).buttonTips, (Texts{"x", "y"}));
             EXPECT_EQ(table->getYinDaoCfg(13).buttonTips, (Texts{"a", "", "b"}));
         }},
        {74,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<CSoulsRecordCfg*>(t);
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->getCardById(1)->album, 2);
             EXPECT_EQ(table->getCardCfg(0)->count(1), 1u); // both albums keep the card
             EXPECT_EQ(table->getCardCfg(2)->count(1), 1u);
             EXPECT_EQ(table->getCardIdByItem(5), 1);
             EXPECT_EQ(table->getCardIdByItem(0), -1);
             EXPECT_EQ(table->getCardCfg(6), nullptr);
             EXPECT_EQ(table->getCardIdByItem(99), 9);
             EXPECT_EQ(table->getPearl(0, 0)->propertyId, 435);
             EXPECT_EQ(table->getPearl(0, 0)->value, 10);
             EXPECT_EQ(table->getPearl(0, 1)->effectParts, (Texts{"a", "b"}));
             EXPECT_EQ(table->getPearl(0, 2), nullptr);
             EXPECT_EQ(table->getPearl(1, 0)->propertyId, -1);
             EXPECT_EQ(table->getPearlSkill(0, 3)->name, "后来");
             EXPECT_EQ(table->getPearlSkill(2, 2)->effects.size(), 1u);
             EXPECT_EQ(table->getPearlSkill(3, 1), nullptr);
         }},
        {90,
         [](IWarCfg* t)
         {
             auto* table = dynamic_cast<WishesUniverseCfg*>(t);
             ASSERT_NE(table, nullptr);
             ASSERT_NE(dynamic_cast<IWishesUniverseCfg*>(t), nullptr);
             EXPECT_EQ(table->findPlay(1012)->missionId, 5);
             EXPECT_EQ(table->findPlay(1024)->missionId, -1);
             EXPECT_EQ(table->findPlay(1023)->minLevel, 0); // three numbers
             EXPECT_EQ(table->buildPlayMap().size(), table->getPlayMap().size());
             EXPECT_EQ(table->getCommonCfg()->idPool, (IntList{5, 8, 9, 10}));
             EXPECT_EQ(table->getCommonCfg()->unlockCost, 100); // the last row
             EXPECT_EQ(table->getRunBusinessNpcs()[1].y, 3);
             EXPECT_EQ(table->getGatherLevel("鲤鱼", 1024), 3);
             EXPECT_EQ(table->getGatherLevel("铁矿", 1023), 4);
             EXPECT_EQ(table->getGatherLevel("丹", 1025), 5);
             EXPECT_EQ(table->getGatherLevel("后", 1025), 0xFFFFF); // after the row of id 0
             EXPECT_EQ(table->getGatherLevel("丹", 1026), 0xFFFFF);
         }},
    };
    checkWarTables(cases);
    EXPECT_EQ(std::size(cases), 23u); // every table of the family
}

TEST(FestivalTablesTest, MissingFiles)
{
    const MissingWarFile cases[] = {
        {35, "GameConfig/csv/WarSystem/MenPaiConvert/MenPaiConvert.csv",
         "MenPaiConvertCfg::create [GameConfig/csv/WarSystem/MenPaiConvert/MenPaiConvert.csv]文件打开失败"},
        {37, "GameConfig/csv/WarSystem/ShaPoLang/ShaPoLang.csv",
         "ShaPoLangCfg::create [GameConfig/csv/WarSystem/ShaPoLang/ShaPoLang.csv]文件打开失败"},
        {38, "GameConfig/csv/WarSystem/TeamGroupFB/TeamGroupFB.csv", nullptr},
        {38, "GameConfig/csv/WarSystem/TeamGroupFB/TeamGroupFBAction.csv",
         "TeamGroupFBCfg::loadTeamGroupFBAction [TeamGroupFBAction.csv]文件打开失败"},
        {39, "GameConfig/csv/WarSystem/ChunJieHongBao/ChunJieHongBao.csv", nullptr},
        {39, "GameConfig/csv/WarSystem/ChunJieHongBao/ChunJieHongBaoJinBiLevel.csv", nullptr},
        {41, "GameConfig/csv/WarSystem/SpringFestivalIntegral/SpringFestivalIntegral.csv",
         "CSpringFestivalIntegralCfg::create "
         "[GameConfig/csv/WarSystem/SpringFestivalIntegral/SpringFestivalIntegral.csv]文件打开失败"},
        {43, "GameConfig/csv/WarSystem/RunningMen/RunningMenSkill.csv",
         "CRunningMenCfg::LoadRunningMenSkillCfg "
         "[GameConfig/csv/WarSystem/RunningMen/RunningMenSkill.csv]文件打开失败"},
        {43, "GameConfig/csv/WarSystem/RunningMen/RunningMenAtmosphereNpc.csv",
         "CRunningMenCfg::LoadAtmosphereNpcCfg "
         "[GameConfig/csv/WarSystem/RunningMen/RunningMenAtmosphereNpc.csv]文件打开失败"},
        {45, "GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessBuff.csv",
         "AutoChessCfg::createAutoChessBuff [GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessBuff.csv]文件打开失败"},
        {45, "GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessConf.csv",
         "AutoChessCfg::createAutoChessConf [GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessConf.csv]文件打开失败"},
        {45, "GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessGain.csv",
         "AutoChessCfg::createAutoChessGain [GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessGain.csv]文件打开失败"},
        {45, "GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessMapInfo.csv",
         "AutoChessCfg::createAutoChessMapInfo "
         "[GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessMapInfo.csv]文件打开失败"},
        {45, "GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessMatch.csv",
         "AutoChessCfg::createAutoChessMatch [GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessMatch.csv]文件打开失败"},
        {45, "GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessManual.csv",
         "AutoChessCfg::createAutoChessManual "
         "[GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessManual.csv]文件打开失败"},
        {45, "GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessTime.csv",
         "AutoChessCfg::createAutoChessTime [GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessTime.csv]文件打开失败"},
        {46, "GameConfig/csv/WarSystem/DevelopPotential/SystemOpenControl.csv", nullptr},
        {46, "GameConfig/csv/WarSystem/DevelopPotential/PotentialItemConf.csv", nullptr},
        {46, "GameConfig/csv/WarSystem/DevelopPotential/PotentialLevelUp.csv", nullptr},
        {47, "GameConfig\\csv\\WarSystem\\Homework\\homework.csv",
         "HomeworkCfg::create [GameConfig\\csv\\WarSystem\\Homework\\homework.csv]文件打开失败"},
        {53, "GameConfig/csv/WarSystem/FlyUp/FlyUpSkill.csv",
         "CFlyUpSkillCfg::create [GameConfig/csv/WarSystem/FlyUp/FlyUpSkill.csv]文件打开失败"},
        {53, "GameConfig/csv/WarSystem/FlyUp/FlyUpSkillEX.csv",
         "CFlyUpSkillCfg::LoadFlyUpSkillExCfg [GameConfig/csv/WarSystem/FlyUp/FlyUpSkillEX.csv]文件打开失败"},
        {55, "GameConfig/csv/WarSystem/SpringFestivalLuckyBag/SpringFestivalLuckyBag.csv",
         "CSpringFestivalLuckyBagCfg::create "
         "[GameConfig/csv/WarSystem/SpringFestivalLuckyBag/SpringFestivalLuckyBag.csv]文件打开失败"},
        {56, "GameConfig/csv/WarSystem/SpringFestivalKaiYunFu/SpringFestivalKaiYunFu.csv",
         "CSpringFestivalKaiYunFuCfg::create "
         "[GameConfig/csv/WarSystem/SpringFestivalKaiYunFu/SpringFestivalKaiYunFu.csv]文件打开失败"},
        {61, "GameConfig/csv/WarSystem/ReadingBooks/ReadingBooks.csv",
         "CReadingBooksCfg::create [GameConfig/csv/WarSystem/ReadingBooks/ReadingBooks.csv]文件打开失败"},
        {62, "GameConfig\\csv\\Item\\CandyCombine.csv",
         "CandyCfg::create [GameConfig\\csv\\Item\\CandyCombine.csv]文件打开失败"},
        {63, "GameConfig/csv/WarSystem/HappyWoodenMan/HappyWoodenMan.csv",
         "CHappyWoodenManCfg::LoadGameSceneCfg "
         "[GameConfig/csv/WarSystem/HappyWoodenMan/HappyWoodenMan.csv]文件打开失败"},
        {65, "GameConfig\\csv\\WarSystem\\DragonBoatDungeon\\DragonBoatDungeonNode.csv",
         "DragonBoatDungeonCfg::create "
         "[GameConfig\\csv\\WarSystem\\DragonBoatDungeon\\DragonBoatDungeonNode.csv]文件打开失败"},
        {66, "GameConfig/csv/WarSystem/Cake/Cake.csv",
         "CCakeCfg::LoadCakeCfg [GameConfig/csv/WarSystem/Cake/Cake.csv]文件打开失败"},
        {67, "GameConfig/csv/WarSystem/QiXiBlessing/QiXiBlessing.csv",
         "CQiXiBlessingCfg::create [GameConfig/csv/WarSystem/QiXiBlessing/QiXiBlessing.csv]文件打开失败"},
        {68, "GameConfig/csv/WarSystem/CollectRes/CollectRes.csv",
         "CCollectResCfg::LoadCollectResCfg [GameConfig/csv/WarSystem/CollectRes/CollectRes.csv]文件打开失败"},
        {70, "GameConfig/csv/WarSystem/AllServerPK/AllServerPKBasic.csv",
         "CAllServerPKCfg::LoadBasicCfg [GameConfig/csv/WarSystem/AllServerPK/AllServerPKBasic.csv]文件打开失败"},
        {70, "GameConfig/csv/WarSystem/AllServerPK/AllServerPKScoreLevel.csv",
         "CAllServerPKCfg::LoadScoreLevel "
         "[GameConfig/csv/WarSystem/AllServerPK/AllServerPKScoreLevel.csv]文件打开失败"},
        {70, "GameConfig/csv/WarSystem/AllServerPK/AllServerPKTip.csv",
         "CAllServerPKCfg::LoadTipCfg [GameConfig/csv/WarSystem/AllServerPK/AllServerPKTip.csv]文件打开失败"},
        {72, "GameConfig/csv/WarSystem/YinDao/YinDao.csv",
         "YinDaoCfg::create [GameConfig/csv/WarSystem/YinDao/YinDao.csv]文件打开失败"},
        {74, "GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordCard.csv",
         "CSoulsRecordCfg::create [GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordCard.csv]文件打开失败"},
        {74, "GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordPearl.csv",
         "CSoulsRecordCfg::createYunLingZhuCfg "
         "[GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordPearl.csv]文件打开失败"},
        {74, "GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordPearlSkill.csv",
         "CSoulsRecordCfg::createYunLingZhuSkillCfg "
         "[GameConfig/csv/WarSystem/SoulsRecord/SoulsRecordPearlSkill.csv]文件打开失败"},
        {90, "GameConfig/csv/WarSystem/WishesUniverse/WishesUniverse.csv", nullptr},
        {90, "GameConfig/csv/WarSystem/WishesUniverse/WishesUniverseCommon.csv", nullptr},
        {90, "GameConfig/csv/WarSystem/WishesUniverse/CaiKuang.csv", nullptr},
        {90, "GameConfig/csv/WarSystem/WishesUniverse/Fishing.csv", nullptr},
        {90, "GameConfig/csv/WarSystem/WishesUniverse/LianJin.csv", nullptr},
        {90, "GameConfig/csv/WarSystem/WishesUniverse/CollectPosInfo.csv", nullptr},
        {90, "GameConfig/csv/WarSystem/WishesUniverse/RunBussinessNpc.csv", nullptr},
    };
    for (const MissingWarFile& c : cases)
        expectMissingWarFile(c);
}

TEST(WarCellRulesTest, DirectionNames)
{
    const struct
    {
        const char* name;
        int32_t angle; // 999: the facing stays as it was
    } cases[] = {{"左上", -170}, {"左", -135}, {"左下", -80}, {"下", -45}, {"右下", -10}, {"右", 45},
                 {"右上", 80},   {"上", 135},  {"上 ", 999},  {"中", 999}, {"", 999}};
    for (const auto& c : cases)
    {
        int32_t x = 7, y = 999, z = 7;
        getDirectionRotation(c.name, x, y, z);
        EXPECT_EQ(y, c.angle) << c.name;
        EXPECT_EQ(x, c.angle == 999 ? 7 : 0) << c.name;
        EXPECT_EQ(z, c.angle == 999 ? 7 : 0) << c.name;
    }
}

TEST(WarCellRulesTest, LevelBandsAndHeaders)
{
    const std::string path = kWar + "MenPaiConvert/MenPaiConvert.csv";
    const struct
    {
        const char* band;
        bool aligned; // a malformed band leaves the price lists longer than the bands
    } bands[] = {{"10-20", true}, {"10", false}, {"10-20-30", false}, {"", false}, {"-5-20", false}};
    for (const auto& c : bands)
    {
        PackResources pack;
        auto t = loadWith<MenPaiConvertCfg>(
            pack, path,
            named({"等级段", "转门派金币费用", "转角色金币费用", "转门派元宝费用", "转角色元宝费用"},
                  {{c.band, "1", "2", "3", "4"}, {"21-30", "1", "2", "3", "4"}}));
        EXPECT_EQ(t->getConvertData() != nullptr, c.aligned) << c.band;
        EXPECT_EQ(t->getConvertData() == nullptr ? 0u : t->getConvertData()->discounts.size(), c.aligned ? 2u : 0u);
    }
    PackResources pack;
    // Overlapping bands: the earlier wins; a renamed header leaves its field at 0.
    auto t = loadWith<MenPaiConvertCfg>(
        pack, path,
        named({"等级段", "转门派金币费用", "转角色金币费用", "转门派元宝费用", "转角色元宝费用", "元宝折扣物品编号"},
              {{"1-50", "1", "2", "3", "4", "9"}, {"40-80", "5", "6", "7", "8", "9"}}));
    int32_t index = -1;
    ASSERT_TRUE(t->getLevelIndex(45, index));
    EXPECT_EQ(index, 0);
    index = 7;
    EXPECT_FALSE(t->getLevelIndex(0, index));
    EXPECT_EQ(index, 7);
    EXPECT_EQ(t->getConvertData()->discounts[0].itemId, 0);

    auto sha = loadWith<ShaPoLangCfg>(
        pack, kWar + "ShaPoLang/ShaPoLang.csv",
        named({"等级段", "能量值额外掉落（能量值#dropID）", "战斗npc信息(ID#地图ID#位置X#位置Y#朝向)"},
              {{"40", "1#2;3;4#5;;", "1#2#3"}, {"1-9", "", "1#2#3#4#右"}}));
    ASSERT_NE(sha->getLevelCfg(0), nullptr); // the malformed band is 0-0
    EXPECT_EQ(sha->getLevelCfg(40), nullptr);
    using FloatDrops = std::vector<std::pair<float, int32_t>>;
    EXPECT_EQ(sha->getLevelCfg(0)->energyDrops, (FloatDrops{{1.0f, 2}, {4.0f, 5}}));
    EXPECT_EQ(sha->getBattleNpc()->npcId, 0); // a malformed first cell: nothing set, and no second try
}

TEST(PrizeWheelTest, GroupsOfTwentyOrNothing)
{
    const auto file = [](int group3, int group7, int badColourRow)
    {
        CsvTable t = CsvTable::ofTypes(std::vector<std::string>(6, "string"));
        for (int i = 0; i < group3 + group7; ++i)
            t.row({i < group3 ? "3" : "7", std::to_string(i), "1", "0", "", i == badColourRow ? "255#200" : "1#2#3"});
        return t.text();
    };
    const struct
    {
        int group3, group7, badColourRow;
        const char* festivalMessage; // null: both groups load
        const char* drawMessage;
    } cases[] = {
        {20, 20, -1, nullptr, nullptr},
        {19, 21, -1, "春节积分物品配置错误！ nGroup = 3", "星之祈愿物品配置错误！ nGroup = 3"},
        {20, 21, -1, "春节积分物品配置错误！ nGroup = 7", "星之祈愿物品配置错误！ nGroup = 7"},
        {20, 20, 29, "春节积分物品名称颜色配置错误！ nGroup = 7", "春节积分物品名称颜色配置错误！ nGroup = 7"},
        {0, 0, -1, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group3 * 100 + c.badColourRow);
        PackResources pack;
        GlobalLogCapture log;
        auto festival = loadWith<CSpringFestivalIntegralCfg>(
            pack, kWar + "SpringFestivalIntegral/SpringFestivalIntegral.csv", file(c.group3, c.group7, c.badColourRow));
        pack.set(kWar + "Draw/StarPrayIntegralConf.csv", file(c.group3, c.group7, c.badColourRow));
        CDrawCfg draw;
        draw.loadConf();
        const bool loads = c.festivalMessage == nullptr && c.group3 > 0;
        EXPECT_EQ(festival->getGroupItems(3) != nullptr, loads);
        EXPECT_EQ(draw.getGroupItems(3) != nullptr, loads);
        EXPECT_EQ(festival->getGroupItems(7) != nullptr, loads);
        if (c.festivalMessage == nullptr)
        {
            EXPECT_EQ(log.count(5), 0);
            continue;
        }
        const bool same = std::string(c.festivalMessage) == c.drawMessage;
        EXPECT_EQ(log.count(5), 2);
        EXPECT_EQ(log.count(5, c.festivalMessage), same ? 2 : 1);
        EXPECT_EQ(log.count(5, c.drawMessage), same ? 2 : 1);
    }
}

TEST(RunningMenCfgTest, OneBadFileSwitchesBothOff)
{
    const std::string atmosphere = kWar + "RunningMen/RunningMenAtmosphereNpc.csv";
    const struct
    {
        const char* shouts; // the second row's cell
        bool loaded;
        size_t rowsKept;
    } cases[] = {{"3000#a;7000", false, 1}, {"100#", false, 1}, {"3000#a;", true, 2}, {"", true, 2}};
    for (const auto& c : cases)
    {
        PackResources pack;
        GlobalLogCapture log;
        CRunningMenCfg table;
        pack.set(atmosphere, rows(6, {{"", "", "5", "1#x", "", ""}, {"", "", "5", c.shouts, "", ""}}));
        table.create();
        EXPECT_EQ(table.getSkillMap() != nullptr, c.loaded) << c.shouts;
        EXPECT_EQ(table.getAtmosphereNpcs() != nullptr, c.loaded) << c.shouts;
        EXPECT_EQ(log.count(5), 0); // a bad shout is silent
    }
    PackResources pack;
    pack.remove(atmosphere);
    CRunningMenCfg table;
    table.create();
    EXPECT_EQ(table.getSkillMap(), nullptr); // although the skill file loaded
    std::vector<AtmosphereShout> shouts;
    ASSERT_TRUE(CRunningMenCfg::parseShoutList("1000#a;1000#b", shouts));
    AtmosphereNpcRecord npc;
    npc.shouts = shouts;
    EXPECT_EQ(*npc.shoutFor(1999), "b");
    EXPECT_EQ(npc.shoutFor(2000), nullptr); // draws above the sum stay silent
}

TEST(TeamGroupFBCfgTest, RangesAndOtherIds)
{
    PackResources pack;
    TeamGroupFBCfg table;
    table.create();
    // Dungeon 2 holds 10 to 20, dungeon 8 (no range cell) 0 to 0.
    const struct
    {
        uint32_t value;
        bool inRange;
    } ranges[] = {{0, true}, {9, false}, {10, true}, {15, true}, {20, true}, {21, false}, {0xFFFFFFFFu, false}};
    for (const auto& c : ranges)
        EXPECT_EQ(table.isInAnyRange(c.value), c.inRange) << c.value;
    for (unsigned seed : {1u, 2u, 3u})
    {
        std::srand(seed);
        EXPECT_EQ(table.randomOtherId(2), 8);
        EXPECT_EQ(table.randomOtherId(8), 2);
    }
    pack.set(kWar + "TeamGroupFB/TeamGroupFB.csv", rows(13, {{"3"}}));
    TeamGroupFBCfg one;
    one.loadTeamGroupFB();
    EXPECT_EQ(one.randomOtherId(3), 0);
    EXPECT_EQ(one.randomOtherId(4), 3);
}

TEST(AutoChessCfgTest, ManualWalk)
{
    PackResources pack; // levels 1, 2 and 3 of 100, 200 and 300
    AutoChessCfg table;
    table.create();
    const struct
    {
        int32_t exp, level, restExp;
    } cases[] = {{0, 1, 0},
                 {99, 1, 99},
                 {100, 2, 0},
                 {150, 2, 50},
                 {299, 2, 199},
                 {300, 3, 0},
                 {599, 3, 299},
                 {600, 4, 0},
                 {1000, 4, 400},
                 {-5, 1, -5},
                 {INT32_MAX, 4, INT32_MAX - 600},
                 {INT32_MIN, 1, INT32_MIN}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(table.getManualLevel(c.exp), c.level) << c.exp;
        int32_t level = 0, rest = 12345;
        table.getManualProgress(c.exp, level, rest);
        EXPECT_EQ(level, c.level) << c.exp;
        EXPECT_EQ(rest, c.restExp) << c.exp;
    }
    // An empty manual: level 1 and the whole experience, also a negative one.
    pack.set("GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessManual.csv", named({"棋谱等级"}, {}));
    AutoChessCfg empty;
    empty.create();
    for (int32_t exp : {0, 50, -7})
    {
        int32_t level = 0, rest = 12345;
        empty.getManualProgress(exp, level, rest);
        EXPECT_EQ(level, 1);
        EXPECT_EQ(rest, exp);
        EXPECT_EQ(empty.getManualLevel(exp), 1);
    }
    // Upgrade amounts that would overflow a 32-bit walk.
    pack.set("GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessManual.csv",
             named({"棋谱等级", "棋谱升级经验"}, {{"1", "-2147483648"}, {"2", "-2147483648"}, {"3", "2147483647"}}));
    AutoChessCfg wide;
    wide.create();
    int32_t level = 0, rest = 0;
    wide.getManualProgress(INT32_MAX, level, rest);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(rest, INT32_MAX);
}

TEST(AutoChessCfgTest, BoardLattice)
{
    const auto points = [](int n, const char* insert = nullptr)
    {
        std::string cell = "0#0";
        for (int i = 1; i < n; ++i)
        {
            if (insert && i == 1)
                cell += std::string(";") + insert;
            cell += ";" + std::to_string(i) + "#" + std::to_string(i * 10);
        }
        return cell;
    };
    // An entry of other than two numbers is skipped, so the points after it move up in the lattice.
    const struct
    {
        std::string cell;
        size_t cells;
    } cases[] = {{points(18), 10},           {points(17), 0},      {points(19), 10}, {points(17, "7#7#7"), 0},
                 {points(18, "7#7#7;"), 10}, {points(18, "7"), 10}};
    for (const auto& c : cases)
    {
        PackResources pack;
        pack.set("GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessMapInfo.csv",
                 named({"上场区范围坐标", "信使"}, {{c.cell, "1"}}));
        AutoChessCfg table;
        table.create();
        const std::vector<AutoChessPolygon>& cells = table.getMapInfo(1)->fightCells;
        ASSERT_EQ(cells.size(), c.cells) << c.cell;
        if (c.cells == 0)
            continue;
        using Corners = AutoChessPolygon;
        EXPECT_EQ(cells[0], (Corners{{0, 0}, {3, 30}, {4, 40}, {1, 10}}));
        EXPECT_EQ(cells[4], (Corners{{12, 120}, {15, 150}, {16, 160}, {13, 130}}));
        EXPECT_EQ(cells[5], (Corners{{1, 10}, {4, 40}, {5, 50}, {2, 20}}));
        EXPECT_EQ(cells[9], (Corners{{13, 130}, {16, 160}, {17, 170}, {14, 140}}));
    }
    // Grid keys: truncated toward zero, a float an int cannot hold is no key.
    PackResources pack;
    pack.set("GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessMapInfo.csv",
             named({"信使", "等待区坐标（10个）", "传送坐标"}, {{"1", "3e10#1;-2.5#7.9;nan#1;1#2", "1#2#北"}}));
    AutoChessCfg table;
    table.create();
    ASSERT_EQ(table.getMapInfo(1)->waitSlots.size(), 4u);
    EXPECT_EQ(table.getMapInfo(1)->teleportRotation[1], 0); // an unknown direction writes nothing
    float x = 9, y = 9;
    EXPECT_TRUE(table.getGridPosition(-2, 7, x, y));
    EXPECT_FLOAT_EQ(x, -2.5f);
    EXPECT_FALSE(table.getGridPosition(4, 4, x, y));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_TRUE(table.getGridPosition(1, 2, x, y));
    EXPECT_FALSE(table.getGridPosition(INT32_MAX, 1, x, y));
    EXPECT_FALSE(table.getGridPosition(INT32_MIN, 1, x, y));
}

TEST(AutoChessCfgTest, MatchRulesAndPeriods)
{
    const struct
    {
        const char* interest;
        float rate;
        int32_t max; // -1: the cell sets nothing (the record keeps the previous row's)
    } interests[] = {{"10%#50", 0.1f, 50}, {"10#50", 0.01f, 50}, {"10%", 0, -1}, {"#50", 0, 50}, {"5%#6#7", 0.05f, 6}};
    for (const auto& c : interests)
    {
        PackResources pack;
        pack.set("GameConfig\\csv\\WarSystem\\AutoChess\\AutoChessMatch.csv",
                 named({"回合数", "金币利息（利息#最大值）", "连胜连败金币（连胜次数#金币，连胜连败大于4的都按4算）"},
                       {{"1", "50%#99", ""}, {"2", c.interest, "2#10;3#20;5;2#11"}}));
        AutoChessCfg table;
        table.create();
        const AutoChessMatchRecord& r = table.getMatchMap()->at(2);
        EXPECT_FLOAT_EQ(r.interestRate, c.max < 0 ? 0.5f : c.rate) << c.interest;
        EXPECT_EQ(r.interestMax, c.max < 0 ? 99 : c.max) << c.interest;
        EXPECT_EQ(r.streakGold, (std::map<int32_t, int32_t>{{2, 11}, {3, 20}}));
    }
    PackResources pack;
    AutoChessCfg table;
    table.create();
    const std::vector<AutoChessPeriod>& first = table.getFirstTimeBlock()->periods;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(IntList(first[0].times, first[0].times + 8), (IntList{12, 0, 12, 30, 12, 40, 13, 0}));
    EXPECT_EQ(IntList(first[1].times, first[1].times + 8), (IntList{20, 0, 20, 30, 0, 0, 21, 0}));
    EXPECT_EQ(table.getFirstTimeBlock()->numberList, (IntList{1, 2, 3}));
    EXPECT_EQ(table.getFirstTimeBlock()->positions.size(), 2u);
    EXPECT_EQ(table.getSecondTimeBlock()->periods.size(), 1u);
    EXPECT_EQ(table.getTimeValue12(), 12);
    EXPECT_EQ(table.getSecondLeadValue(), 11);

    std::vector<AutoChessPeriod> periods;
    AutoChessCfg::parseTimeColumn("12:00;20", 1, periods);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].times[0], 12);
    EXPECT_EQ(periods[1].times[0], 0); // the column stops at the malformed time
}

TEST(DevelopPotentialCfgTest, LoadersStopAtTheFirstMissingFile)
{
    const std::string folder = kWar + "DevelopPotential/";
    const struct
    {
        const char* missing;
        bool open, fruits, levels;
    } cases[] = {{"SystemOpenControl.csv", false, false, false},
                 {"PotentialItemConf.csv", true, false, false},
                 {"PotentialLevelUp.csv", true, true, false}};
    for (const auto& c : cases)
    {
        PackResources pack;
        pack.remove(folder + c.missing);
        DevelopPotentialCfg table;
        table.create();
        EXPECT_FALSE(table.isLoaded());
        EXPECT_EQ(table.getSystemOpenControl(1) != nullptr, c.open) << c.missing;
        EXPECT_EQ(table.getPotentialItemConf(3001) != nullptr, c.fruits) << c.missing;
        EXPECT_EQ(table.getPotentialLevelUp(1) != nullptr, c.levels) << c.missing;
    }
    PackResources pack;
    DevelopPotentialCfg table;
    table.create();
    EXPECT_TRUE(table.isLoaded());
    // 3001#气血#120 and then 3001#攻击#70000: the later gain of the fruit, its value cut to 16 bits; the
    // entries of another name, of an unknown fruit or of two parts are dropped.
    const std::map<int32_t, PotentialGain>& gains = table.getPotentialLevelUp(1)->gains;
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains.at(3001).propertyId, 37);
    EXPECT_EQ(gains.at(3001).value, 4464);
    EXPECT_EQ(table.getPotentialLevelUp(1)->column3, 7);
    EXPECT_EQ(table.getPotentialItemConf(3001)->cost[1].itemId, 3002);
    EXPECT_TRUE(table.getPotentialItemConf(3003)->cost.empty());
}

TEST(HomeworkCfgTest, TypesTargetsAndTimes)
{
    ScopedTimeZone zone("CST-8");
    PackResources pack;
    HomeworkCfg table;
    table.create();
    int32_t open = 0, close = 0;
    table.getActivityTime(open, close);
    EXPECT_EQ(open, 1454256000); // 2016-02-01 00:00 at UTC+8, from the second row: the first had four parts
    EXPECT_EQ(close, static_cast<int32_t>(localTime(2016, 2, 15, 12, 30)));
    const HomeworkRecord* first = table.getHomework(1, 1);
    EXPECT_EQ(first->type, 0);
    EXPECT_EQ(first->targets, (IntList{1001, 1002}));
    EXPECT_EQ(first->silverB, 5);
    EXPECT_EQ(first->expA, 200);
    EXPECT_EQ(table.getHomeworkByTarget(1002)->record.id, 1);
    EXPECT_EQ(table.getHomeworkByTarget(9), nullptr);
    EXPECT_EQ(table.getHomeworksByType(5, 2), table.getHomeworksByType(0, 2));
    EXPECT_EQ(table.getHomeworksByType(0, 2)->size(), 1u);
    EXPECT_EQ(table.getHomeworksByType(0, 9), nullptr);
    EXPECT_EQ(table.getCategoryMap()->size(), 2u);

    const struct
    {
        const char* name;
        int32_t type;
    } types[] = {{"完成任务", 0}, {"班级竞赛", 9}, {"分 数", -1}, {"九曜星官", 5}, {"", -1}, {"任务", -1}};
    for (const auto& c : types)
        EXPECT_EQ(HomeworkCfg::parseHomeworkType(c.name), c.type) << c.name;

    pack.set("GameConfig\\csv\\WarSystem\\Homework\\homework.csv",
             named({"成就类别", "ID", "达成类别"}, {{"2", "7", ""}}));
    HomeworkCfg empty;
    empty.create();
    EXPECT_EQ(empty.getHomework(2, 7)->type, -1); // an empty type cell
    empty.getActivityTime(open, close);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(empty.getCategory12Count(), 1);
}

TEST(FlyUpSkillCfgTest, RowsEffectsAndSettings)
{
    const std::string skillPath = kWar + "FlyUp/FlyUpSkill.csv";
    const auto skills = [](int rows, int badRow, const std::string& badCell)
    {
        CsvTable t = CsvTable::ofTypes(std::vector<std::string>(18, "string"));
        for (int i = 0; i < rows; ++i)
        {
            const int column = i % 18 / 3 + 1, position = i % 3 + 1;
            if (i == badRow && badCell.empty())
                t.row({"1", "7", "1"});
            else
                t.row({std::to_string(i / 18 + 1), std::to_string(column), std::to_string(position), "n", "1", "1",
                       i == badRow ? badCell : ""});
        }
        return t.text();
    };
    const struct
    {
        int rows, badRow;
        std::string badCell;
        const char* message; // the line of the skill file, null: none
        bool skillsKept;
    } cases[] = {
        {198, -1, "", nullptr, true},
        {197, -1, "",
         "CFlyUpSkillCfg::create [GameConfig/csv/WarSystem/FlyUp/FlyUpSkill.csv]配置的行数没达到要求，应为198行",
         false},
        {198, 5, "", "CFlyUpSkillCfg::create [GameConfig/csv/WarSystem/FlyUp/FlyUpSkill.csv]文件配置错误，读取失败",
         false},
        {198, 5, "宝石加成#0.05", "CFlyUpSkillCfg::ParseEffect 宝石加成#0.05配置错误, 可能没配置位置", false},
        {198, 5, "宝石加成#0.05#手套栏", "CFlyUpSkillCfg::ParseEffect 宝石加成#0.05#手套栏配置错误", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows * 1000 + c.badRow);
        PackResources pack;
        GlobalLogCapture log;
        auto table = loadWith<CFlyUpSkillCfg>(pack, skillPath, skills(c.rows, c.badRow, c.badCell));
        EXPECT_EQ(table->getSkillCfg(1, 1, 1) != nullptr, c.skillsKept);
        if (c.message)
        {
            EXPECT_EQ(log.count(5, c.message), 1);
        }
        const bool exRead = c.rows >= 198; // the settings follow the skills once the row count holds
        EXPECT_EQ(table->getFlyUpSkillExCfg()->materials.size(), exRead ? 3u : 0u);
        EXPECT_EQ(table->getUnlockLevel(1), exRead ? 10 : 0);
        EXPECT_EQ(log.count(5), c.message && std::string(c.message).find("ParseEffect") != std::string::npos
                                    ? 2
                                    : (c.message ? 1 : 0));
    }

    std::vector<EffectCfgItem> effects;
    ASSERT_TRUE(CFlyUpSkillCfg::ParseEffect("宝石加成#0.05#武器栏#戒指栏;;增加经验加成#5", effects));
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].params, (std::vector<float>{0.05f, 0.0f, 5.0f}));
    effects.clear();
    {
        GlobalLogCapture log;
        EXPECT_TRUE(CFlyUpSkillCfg::ParseEffect("没有这个效果#1;增加经验加成#5", effects)); // only the bad one goes
        EXPECT_EQ(effects.size(), 1u);
    }

    PackResources pack;
    CFlyUpSkillCfg table;
    table.create();
    const struct
    {
        int32_t level, points;
    } points[] = {{0, 0}, {1, 1}, {5, 5}, {10, 10}, {15, 20}, {20, 30}, {25, 30}, {INT32_MAX, 30}, {INT32_MIN, 0}};
    for (const auto& c : points)
        EXPECT_EQ(table.getLearnablePoints(c.level), c.points) << c.level;
    EXPECT_EQ(table.getFlyUpSkillExCfg()->pointRanges.size(), 2u); // 20#10#1 ends the list
    EXPECT_EQ(table.getSkillCfg(12, 1, 1), nullptr);
    EXPECT_EQ(table.getSkillCfg(1, 0, 1), nullptr);
    EXPECT_EQ(table.getSkillCfg(1, 7, 1), nullptr);
    EXPECT_EQ(table.getSkillCfg(1, 1, 4), nullptr);
    EXPECT_EQ(table.getUnlockLevel(7), 0);

    const struct
    {
        const char* ranges;
        size_t kept;
        int32_t pointsAt10;
    } cells[] = {{"9#10#1", 1, 2}, {"1#10#300", 1, 440}, {"1#10#1;1#2", 1, 10}, {"2000000000#2147483647#255", 1, 0}};
    for (const auto& c : cells)
    {
        pack.set(kWar + "FlyUp/FlyUpSkillEX.csv", rows(17, {{"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
                                                             "1", "1", "1", "1", c.ranges}}));
        CFlyUpSkillCfg one;
        one.LoadFlyUpSkillExCfg();
        EXPECT_EQ(one.getFlyUpSkillExCfg()->pointRanges.size(), c.kept) << c.ranges;
        EXPECT_EQ(one.getLearnablePoints(10), c.pointsAt10) << c.ranges;
        EXPECT_GE(one.getLearnablePoints(INT32_MAX), 0) << c.ranges;
    }
    GlobalLogCapture log;
    pack.set(kWar + "FlyUp/FlyUpSkillEX.csv", rows(17, {{"1", "1", "1001", "2", "1002", "0", "1003", "4", "2"}}));
    CFlyUpSkillCfg material;
    material.LoadFlyUpSkillExCfg();
    EXPECT_EQ(material.getFlyUpSkillExCfg()->materials.size(), 1u);
    EXPECT_FLOAT_EQ(material.getFlyUpSkillExCfg()->pillRate, 0.0f); // what follows the bad pair is not read
    EXPECT_EQ(log.count(5, "GameConfig/csv/WarSystem/FlyUp/FlyUpSkillEX.csv :材料配置错误！"), 1);
}

TEST(LuckyBagCfgTest, ChecksAndDraws)
{
    const std::string path = kWar + "SpringFestivalLuckyBag/SpringFestivalLuckyBag.csv";
    const struct
    {
        const char* chances;
        const char* date;
        const char* message; // null: both bags stored
    } cases[] = {
        {"1#5000;2#0", "2019#2#1", "春节福袋概率配置错误！ id = 7"},
        {"1#10001", "2019#2#1", "春节福袋概率配置错误！ id = 7"},
        {"0#100", "2019#2#1", "春节福袋概率配置错误！ id = 7"},
        {"1#10000", "2019#2#1", nullptr},
        {"1#5000;7", "2019#2#30", nullptr},
        {"1#5000", "2019#2", "春节福袋活动时间配置错误！ id = 7"},
        {"1#5000", "", "春节福袋活动时间配置错误！ id = 7"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.chances) + " " + c.date);
        PackResources pack;
        GlobalLogCapture log;
        auto table = loadWith<CSpringFestivalLuckyBagCfg>(pack, path,
                                                          rows(8, {{"3", "1", "0", "0", "0", "1#1", "2000#1#1", ""},
                                                                   {"7", "1", "0", "0", "0", c.chances, c.date, ""},
                                                                   {"9", "1", "0", "0", "0", "1#1", "2000#1#1", ""}}));
        EXPECT_NE(table->getLuckyBagCfg(3), nullptr); // stored before the failing row
        EXPECT_EQ(table->getLuckyBagCfg(7) != nullptr, c.message == nullptr);
        EXPECT_EQ(table->getLuckyBagCfg(9) != nullptr, c.message == nullptr);
        EXPECT_EQ(log.count(5), c.message ? 1 : 0);
        if (c.message)
        {
            EXPECT_EQ(log.count(5, c.message), 1);
        }
    }
    PackResources pack;
    CSpringFestivalLuckyBagCfg table; // bag 1: 1#5000;2#3000;3#2000
    table.create();
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        const int draw = firstDraw(seed) % 10000;
        EXPECT_EQ(table.drawCount(1), draw < 5000 ? 1 : draw < 8000 ? 2 : 3) << draw;
    }
    EXPECT_EQ(table.drawCount(99), 0);
    pack.set(path, rows(8, {{"4", "1", "0", "0", "0", "1#1000;2#1000", "2000#1#1", ""}}));
    CSpringFestivalLuckyBagCfg partial;
    partial.create();
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        const int draw = firstDraw(seed) % 10000;
        EXPECT_EQ(partial.drawCount(4), draw < 1000 ? 1 : draw < 2000 ? 2 : 0) << draw;
    }
}

TEST(KaiYunFuCfgTest, ConditionsStepsAndDate)
{
    const struct
    {
        const char* condition;
        bool parses;
        int32_t kind, target, param;
        const char* missionText;
    } conditions[] = {
        {"在线时长#1#60", true, 0, 60, 1, ""}, {"完成任务#abc#3", true, 7, 3, 0, "abc"},
        {"降妖#5", true, 2, 5, 0, ""},         {"天降红包#2", true, 9, 2, 0, ""},
        {"降妖", false, 0, 0, 0, ""},          {"降妖#1#2", false, 0, 0, 0, ""},
        {"在线时长#60", false, 0, 0, 0, ""},   {"", false, 0, 0, 0, ""},
        {"打怪#1", false, 0, 0, 0, ""},
    };
    for (const auto& c : conditions)
    {
        KaiYunFuTaskCfg task;
        EXPECT_EQ(CSpringFestivalKaiYunFuCfg::parseCondition(c.condition, task), c.parses) << c.condition;
        EXPECT_EQ(task.kind, c.kind) << c.condition;
        EXPECT_EQ(task.target, c.target) << c.condition;
        EXPECT_EQ(task.param, c.param) << c.condition;
        EXPECT_EQ(task.missionText, c.missionText) << c.condition;
    }

    ScopedTimeZone zone("CST-8");
    PackResources pack;
    GlobalLogCapture log;
    auto table = loadWith<CSpringFestivalKaiYunFuCfg>(
        pack, kWar + "SpringFestivalKaiYunFu/SpringFestivalKaiYunFu.csv",
        rows(16,
             {{"1", "降妖", "", "0", "", "", "", "0", "0", "0", "", "", "2017#1#28#20#30#15", "10#1#2;20#3#4", "", ""},
              {"2", "%s%n", "", "0", "", "", "", "3", "9", "0", "i3", "", "", "", "", ""}}));
    EXPECT_EQ(log.count(5), 2); // each failed condition logged, the cell as an argument
    EXPECT_EQ(log.countContaining(5, "文件效果%s%n解析失败"), 1);
    ASSERT_NE(table->getTaskCfg(1), nullptr); // stored all the same
    EXPECT_EQ(table->getTaskCfg(2)->kind, 0);
    EXPECT_EQ(table->getHongBaoCfg(3)->needScore, 9);
    EXPECT_EQ(table->getActivityTime(), localTime(2017, 1, 28, 20, 30, 15));
    const struct
    {
        int32_t value, first, second;
    } steps[] = {{5, 2, 1}, {10, 2, 1}, {15, 4, 3}, {20, 4, 3}, {25, 0, 0}, {INT32_MIN, 2, 1}};
    for (const auto& c : steps)
    {
        int32_t first = -1, second = -1;
        table->getStepCfg(c.value, first, second);
        EXPECT_EQ(first, c.first) << c.value;
        EXPECT_EQ(second, c.second) << c.value;
    }

    PackResources fresh;
    CSpringFestivalKaiYunFuCfg midnight;
    midnight.create();
    EXPECT_EQ(midnight.getActivityTime(), localTime(2017, 1, 28));
    fresh.set(kWar + "SpringFestivalKaiYunFu/SpringFestivalKaiYunFu.csv",
              rows(16, {{"1", "降妖#1", "", "0", "", "", "", "0", "0", "0", "", "", "2017#1", "", "", ""}}));
    CSpringFestivalKaiYunFuCfg noDate;
    noDate.create();
    EXPECT_EQ(noDate.getActivityTime(), 0); // a date of fewer than three parts sets nothing
}

TEST(LookupsThatAddTest, ReadingBooksAndGuides)
{
    PackResources pack;
    CReadingBooksCfg books;
    books.create();
    ReadingBookRecord& absent = books.getReadingBook(77);
    EXPECT_TRUE(absent.context.empty());
    EXPECT_EQ(&books.getReadingBook(77), &absent); // the added record stays
    YinDaoCfg guides;
    guides.create();
    YinDaoRecord& none = guides.getYinDaoCfg(55);
    EXPECT_TRUE(none.buttonActions.empty());
    EXPECT_EQ(&guides.getYinDaoCfg(55), &none);
    EXPECT_EQ(guides.getYinDaoCfg(12).buttonImages.size(), 3u);
}

TEST(AllServerPKCfgTest, BasicChecksAndLevels)
{
    const std::string basic = kWar + "AllServerPK/AllServerPKBasic.csv";
    const struct
    {
        const char* brackets;
        const char* pairs;
        const char* awards;
        bool loaded;
    } cases[] = {
        {"1#0#69;2#70#89;3#90#200", "1#2", "", true},
        {"1#0#69;2#69#89;3#90#200", "1#2", "", false}, // the second lower bound is not above the first upper one
        {"1#5#5;2#70#89;3#90#200", "1#2", "", false},
        {"1#-1#69;2#70#89;3#90#200", "1#2", "", false},
        {"1#0#69;2#70#89", "1#2", "", false},
        {"1#0#69;2#70#89;3#90#200;4#201#300", "1#2", "", false},
        {"1#0#69;2#70#89#1;3#90#200", "1#2", "", false},
        {"1#0#69;2#70#89;3#90#40000", "1#2", "", false}, // a bound 16 bits cannot hold
        {"1#0#69;2#70#89;3#90#200", "3", "", false},     // no pair
        {"1#0#69;2#70#89;3#90#200", "1#2",
         "1#0#0#0#0#0;2#0#0#0#0#0;3#0#0#0#0#0;4#0#0#0#0#0;5#0#0#0#0#0;6#0#0#0#0#0;7#0#0#0#0#0;8#0#0#0#0#0;1#0#0#0#0#0",
         true},
        {"1#0#69;2#70#89;3#90#200", "1#2",
         "1#0#0#0#0#0;2#0#0#0#0#0;3#0#0#0#0#0;4#0#0#0#0#0;5#0#0#0#0#0;6#0#0#0#0#0;7#0#0#0#0#0;8#0#0#0#0#0;9#0#0#0#0#0",
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.brackets);
        PackResources pack;
        GlobalLogCapture log;
        auto table = loadWith<CAllServerPKCfg>(
            pack, basic, rows(21, {{"7", c.brackets, c.pairs, "", "", "", "", "", "", "", "", "", "", "", c.awards}}));
        EXPECT_EQ(table->isLoaded(), c.loaded);
        EXPECT_EQ(table->matchesBaseId(7), c.loaded);
        EXPECT_EQ(table->getBaseId(), 7); // read before any check
        EXPECT_EQ(table->getScoreLevelName(50), c.loaded ? "青铜" : "");
        EXPECT_EQ(table->getLevelNumberByScore(50), 1); // answers from what was read, loaded or not
        EXPECT_EQ(log.count(5), 0);                     // a bad cell is silent
    }
    PackResources pack;
    auto table = loadWith<CAllServerPKCfg>(pack, kWar + "AllServerPK/AllServerPKScoreLevel.csv",
                                           rows(11, {{"", "一", "0#99"}, {"", "二", "100#50"}, {"", "三", "150#160"}}));
    EXPECT_FALSE(table->isLoaded());
    EXPECT_EQ(table->getLastLevelNumber(), 1); // the failing row and those after it are gone
    EXPECT_EQ(table->getScoreLevelName(10), "");
    EXPECT_EQ(table->getLevelNameByNumber(1), "一");
    EXPECT_EQ(table->getBracketValue(10), 0);
    EXPECT_EQ(table->getBracketIndicesByValue(2), (IntList{2})); // no loaded flag needed
}

TEST(HappyWoodenManCfgTest, SettingsChecksAndDraws)
{
    const std::string path = kWar + "HappyWoodenMan/HappyWoodenMan.csv";
    std::vector<std::string> row(38);
    row[4] = "3";             // points needed
    row[5] = "1#1";           // column 5
    row[12] = "1#5#3000;2#6"; // the second triple fails
    row[13] = "3#120;6#150;x;9#0";
    row[14] = "1#1;2#2"; // two points for three
    row[15] = "4#4";
    row[30] = "1#1";
    {
        PackResources pack;
        GlobalLogCapture log;
        auto table = loadWith<CHappyWoodenManCfg>(pack, path, rows(38, {row}));
        EXPECT_FALSE(table->isLoaded());
        EXPECT_EQ(table->getGameSceneCfg()->weightedEntries.size(), 1u);
        EXPECT_TRUE(table->getGameSceneCfg()->pointsColumn15.empty()); // the load stopped before column 15
        EXPECT_EQ(log.count(5), 0);
        const struct
        {
            int32_t count;
            float rate;
        } steps[] = {{0, 1.0f}, {2, 1.0f}, {3, 1.2f}, {5, 1.2f}, {6, 1.5f}, {9, 1.0f}, {INT32_MAX, 1.0f}};
        for (const auto& c : steps)
            EXPECT_FLOAT_EQ(table->getScoreRate(c.count), c.rate) << c.count;
    }
    {
        row[5] = "1#1;2"; // a bad point: logged, and no triple is stored at all
        row[14] = "1#1;2#2;3#3";
        row[16] = "1#2#3";
        PackResources pack;
        GlobalLogCapture log;
        auto table = loadWith<CHappyWoodenManCfg>(pack, path, rows(38, {row}));
        EXPECT_FALSE(table->isLoaded());
        EXPECT_TRUE(table->getGameSceneCfg()->weightedEntries.empty());
        EXPECT_EQ(table->getGameSceneCfg()->pointsColumn15.size(), 1u);
        EXPECT_EQ(log.count(5, "欢乐木头人活动点坐标配置错误！！！"), 1);
    }
    for (const char* count : {"200", "-1"}) // as a signed byte both are negative: never met
    {
        row[4] = count;
        row[5] = "1#1";
        PackResources pack;
        auto table = loadWith<CHappyWoodenManCfg>(pack, path, rows(38, {row}));
        EXPECT_TRUE(table->getGameSceneCfg()->pointsColumn15.empty()) << count;
    }
    {
        PackResources pack;
        pack.remove(path);
        CHappyWoodenManCfg table;
        table.create();
        EXPECT_TRUE(table.isGameSceneMap(0));
        EXPECT_FLOAT_EQ(table.getScoreRate(5), 1.0f);
        EXPECT_EQ(table.randomWeightedKey(), 0);
        EXPECT_EQ(table.getRandomTalk(1), "");
    }
    PackResources pack; // weights 3000 (key 1) and 1000 (key 2)
    CHappyWoodenManCfg table;
    table.create();
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        const int draw = firstDraw(seed) % 10000;
        EXPECT_EQ(table.randomWeightedKey(), draw < 3000 ? 1 : draw < 4000 ? 2 : 0) << draw;
        const int pick = firstDraw(seed) % 2;
        EXPECT_EQ(table.getRandomTalk(1), pick == 0 ? "甲" : "乙");
    }
    EXPECT_EQ(table.getRandomTalk(5), "");
}

TEST(CakeCfgTest, CalendarAndClockCells)
{
    const struct
    {
        const char* calendar;
        int year, month, day, hour, minute, second;
    } calendars[] = {
        {"2021/8/14 20:30", 121, 7, 14, 20, 30, 0},
        {"2021/8/14 20:30:15", 121, 7, 14, 20, 30, 15},
        {"2021/8/14", 0, 0, 0, 0, 0, 0},
        {"2021/8 20:30", 0, 0, 0, 20, 30, 0},
        {"2021/8/14 20", 121, 7, 14, 0, 0, 0},
        {"2021/8/14  20:30", 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : calendars)
    {
        PackResources pack;
        auto table = loadWith<CCakeCfg>(
            pack, kWar + "Cake/Cake.csv",
            rows(19, {{"1", "", "", "", "", "", "", "", "", c.calendar, "", "", "12:00", "", "", "", "", "7", ""}}));
        const std::tm& t = table->getCakeCalendarCfg().timeColumn9;
        EXPECT_EQ(t.tm_year, c.year) << c.calendar;
        EXPECT_EQ(t.tm_mon, c.month) << c.calendar;
        EXPECT_EQ(t.tm_mday, c.day) << c.calendar;
        EXPECT_EQ(t.tm_hour, c.hour) << c.calendar;
        EXPECT_EQ(t.tm_min, c.minute) << c.calendar;
        EXPECT_EQ(t.tm_sec, c.second) << c.calendar;
        const CakeClockCfg clock = table->getCakeClockCfg();
        EXPECT_EQ(clock.clockColumn12First.hours, 0); // one time only: all six numbers 0
        EXPECT_EQ(clock.pairColumn17[0], 0);
    }
    PackResources pack;
    CCakeCfg table;
    table.create();
    EXPECT_TRUE(table.isLoaded());
    EXPECT_EQ(table.getCakeStageCfg(1)->materials, (std::map<int32_t, int32_t>{{3001, 6}}));
    EXPECT_EQ(table.getCakeStageCfg(9), nullptr);
    const struct
    {
        int32_t value, found;
    } ranges[] = {{7, 5}, {15, 7}, {25, 0}, {1, 5}, {20, 7}, {0, 0}};
    for (const auto& c : ranges)
        EXPECT_EQ(table.findRangeValue(c.value), c.found) << c.value;
    EXPECT_EQ(table.getCakeClockCfg().pairColumn16[1], 0);
    EXPECT_EQ(table.getCakeCalendarCfg().pairColumn8[0], 0);
    pack.remove(kWar + "Cake/Cake.csv");
    CCakeCfg missing;
    missing.create();
    EXPECT_FALSE(missing.isLoaded());
}

TEST(WishesUniverseCfgTest, GatheringPositionsAndPools)
{
    PackResources pack;
    WishesUniverseCfg table;
    table.create();
    int32_t index = -1;
    CollectPos* first = table.getNextCollectPos(1023, &index);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(first->x, 10);
    table.markCollectPosUsed(1023, 0);
    table.markCollectPosUsed(1023, 1);
    EXPECT_EQ(table.getNextCollectPos(1023, &index)->x, 12);
    EXPECT_EQ(index, 2);
    table.markCollectPosUsed(1023, 2);
    EXPECT_EQ(table.getNextCollectPos(1023, &index)->param, 0); // three numbers: the fourth reads 0
    EXPECT_EQ(index, 3);
    table.markCollectPosUsed(1023, 3);
    for (int32_t bad : {-1, 4, INT32_MIN})
        table.markCollectPosUsed(1023, bad);                 // nothing
    EXPECT_EQ(table.getNextCollectPos(1023, &index)->x, 10); // all used: freed, the first again
    EXPECT_EQ(index, 0);
    EXPECT_EQ(table.getNextCollectPos(1023, &index)->x, 10); // and free
    index = 77;
    EXPECT_EQ(table.getNextCollectPos(1025, &index), nullptr);
    EXPECT_EQ(index, 77);
    table.markCollectPosUsed(1025, 0);

    const struct
    {
        const char* pool;
        size_t size;
        int32_t last;
    } pools[] = {{"5;8#10;3#1", 4, 10},
                 {"1#65536", 65536, 65536},
                 {"0#65536", 0, 0}, // 65,537 ids: skipped
                 {"-2147483648#2147483647;4", 1, 4},
                 {"2147483640#2147483647", 8, 2147483647},
                 {"1#2#3;;7", 1, 7}};
    for (const auto& c : pools)
    {
        pack.set(kWar + "WishesUniverse/WishesUniverseCommon.csv",
                 rows(10, {{"", "", "", "", "", "", "", "", "", c.pool}}));
        WishesUniverseCfg one;
        one.create();
        const std::vector<int32_t>& pool = one.getCommonCfg()->idPool;
        ASSERT_EQ(pool.size(), c.size) << c.pool;
        if (c.size)
        {
            EXPECT_EQ(pool.back(), c.last) << c.pool;
        }
    }
    pack.remove(kWar + "WishesUniverse/WishesUniverse.csv");
    WishesUniverseCfg noPlays;
    noPlays.create();
    EXPECT_EQ(noPlays.getGatherLevel("鲤鱼", 1024), 0xFFFFF); // the resource files were not read
    EXPECT_TRUE(noPlays.getCommonCfg()->idPool.empty());
    EXPECT_EQ(noPlays.getRunBusinessNpcs().size(), 12u); // read all the same
}

TEST(QiXiBlessingCfgTest, AllOrNothing)
{
    const std::string path = kWar + "QiXiBlessing/QiXiBlessing.csv";
    const std::string bad = "GameConfig/csv/WarSystem/QiXiBlessing/QiXiBlessing.csv 配置错误！！！";
    const std::string badDate = "GameConfig/csv/WarSystem/QiXiBlessing/QiXiBlessing.csv 日期配置错误！！！";
    const std::string badTime = "GameConfig/csv/WarSystem/QiXiBlessing/QiXiBlessing.csv 时间配置错误！！！";
    const auto row = [](const char* date1, const char* time5, const char* groups)
    {
        return rows(21, {{"", date1,     "2022#8#4", "2022#8#2", "1#2#3#4#5#6", time5, "1#2", "1#2#3", "", "",  "",
                          "", "100#520", "",         "",         groups,        "",    "",    "18",    "", "20"}});
    };
    const struct
    {
        const char *date1, *time5, *groups;
        std::vector<std::string> messages; // empty: the row is kept
    } cases[] = {
        {"2022#8#1", "20#30", "1;2;3", {}},          {"2022#8", "20#30", "1;2;3", {badDate, bad}},
        {"2022#8#1", "20", "1;2;3", {badTime, bad}}, {"2022#8", "20", "1;2;3", {badDate, badTime, bad}},
        {"2022#8#1", "20#30", "1#2;3#4", {bad}}, // two groups for three items
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.date1) + " " + c.time5 + " " + c.groups);
        PackResources pack;
        GlobalLogCapture log;
        auto table = loadWith<CQiXiBlessingCfg>(pack, path, row(c.date1, c.time5, c.groups));
        EXPECT_EQ(table->getBlessingItems()->size(), c.messages.empty() ? 3u : 0u);
        EXPECT_EQ(table->getQiXiBlessingSettings()->blessLimit, c.messages.empty() ? 18 : 0);
        EXPECT_EQ(log.count(5), static_cast<int>(c.messages.size()));
        for (const std::string& m : c.messages)
            EXPECT_GE(log.count(5, m), 1) << m;
    }
}

TEST(SoulsRecordCfgTest, PearlPropertiesThroughTheEntityTable)
{
    PackResources pack;
    global()->initMapCfg();
    ASSERT_TRUE(global()->initConfigFileMgr());
    const int32_t hp = global()->getConfigFileMgr()->getEntityPropertyCfg()->getPropertyId("HP");
    ASSERT_NE(hp, -1);
    auto table = loadWith<CSoulsRecordCfg>(pack, kWar + "SoulsRecord/SoulsRecordPearl.csv",
                                           named({"效果", "ID", "所属蕴珠", "属性种类(显示)"},
                                                 {{"HP;0;50", "1", "0", "治疗"},
                                                  {"x;0;7", "2", "0", "治疗"}, // the name is read after the effect
                                                  {"x;0;8", "3", "2", "速度"},
                                                  {"x;0", "4", "-1", "速度"}}));
    EXPECT_EQ(table->getPearl(0, 0)->propertyId, hp); // the entity table first, whatever the displayed name
    EXPECT_EQ(table->getPearl(0, 0)->value, 50);
    EXPECT_EQ(table->getPearl(0, 1)->propertyId, -1);
    EXPECT_EQ(table->getPearl(2, 0)->propertyId, -1);
    EXPECT_EQ(table->getPearl(0, -1), nullptr);
    EXPECT_EQ(table->getPearl(-1, 0), nullptr); // the entry of pearl -1 was dropped
    EXPECT_EQ(table->getPearl(3, 0), nullptr);
    EXPECT_EQ(CSoulsRecordCfg::getPearlPropertyId("治疗效果"), 94);
    EXPECT_EQ(CSoulsRecordCfg::getPearlPropertyId("治疗 "), -1);
    pack.remove(kWar + "SoulsRecord/SoulsRecordCard.csv");
    CSoulsRecordCfg noCards;
    noCards.create();
    EXPECT_EQ(noCards.getPearl(0, 0), nullptr); // the other files are not read either
    EXPECT_TRUE(noCards.getCardCfg(0)->empty());
}
