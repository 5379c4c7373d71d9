// The activity tables from school conversion to the souls record, made by id through the factory: their
// lookups on the pack, the line of every missing file, and each table's cell rules on small files of its own.
#include "WarCfgTestSupport.h"

#include "game/tables/war/DirectionName.h"
#include "tables/war/AllServerPKCfg.h"
#include "tables/war/AutoChessCfg.h"
#include "tables/war/CakeCfg.h"
#include "tables/war/CandyCfg.h"
#include "tables/war/ChunJieHongBaoCfg.h"
#include "tables/war/CollectResCfg.h"
#include "tables/war/DevelopPotentialCfg.h"
#include "tables/war/DragonBoatDungeonCfg.h"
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

#include <functional>
#include <set>

using datapack::CsvTable;
using Tavik::String;
using IntList = std::vector<int32_t>;
using Texts = std::vector<String>;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

namespace
{

// A text table of n text columns with the given rows, as the loaders by position read it.
std::string rows(size_t n, std::initializer_list<std::vector<std::string>> lines)
{
    CsvTable table = CsvTable::ofTypes(std::vector<std::string>(n, "string"));
    for (const auto& line : lines)
        table.row(line);
    return table.text();
}

// A table whose columns are named, every one a text (no cell holds a separator).
std::string named(std::initializer_list<const char*> names, std::initializer_list<std::vector<std::string>> lines)
{
    std::string header, types;
    for (const char* name : names)
    {
        header += (header.empty() ? "" : ",") + std::string(name);
        types += types.empty() ? "string" : ",string";
    }
    std::string text = header + "\r\n" + types + "\r\n";
    for (const auto& line : lines)
    {
        for (size_t i = 0; i < line.size(); ++i)
            text += (i ? "," : "") + line[i];
        text += "\r\n";
    }
    return text;
}

const std::string kWar = "GameConfig/csv/WarSystem/";

struct IdCase
{
    int32_t id;
    std::function<void(IWarCfg*)> check;
};

} // namespace

TEST(FestivalTablesTest, MadeByIdFromThePack)
{
    PackResources pack;
    GlobalLogCapture log;
    WarFactory factory;
    const IdCase cases[] = {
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
    std::set<int32_t> seen;
    for (const IdCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        IWarCfg* table = factory.mgr->get(c.id);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getId(), c.id);
        c.check(table);
        seen.insert(c.id);
    }
    EXPECT_EQ(seen.size(), 23u);
    EXPECT_EQ(log.count(5), kWarPackFaults);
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
