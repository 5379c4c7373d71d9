// The fame, event, pass and achievement tables of the manager: each load step against the pack with one file
// taken out, what each table answers after the load, and each table's edge cases.
#include "TableSteps.h"

#include "config/ConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/activity/PublicTest7DaysCfg.h"
#include "tables/achievement/NewAchievementCfg.h"
#include "tables/activity/BeatVasariActvCfg.h"
#include "tables/activity/BiWuScoreCfg.h"
#include "tables/activity/BiaoJvCfg.h"
#include "tables/activity/CatchFishCfg.h"
#include "tables/activity/ChuYouCfg.h"
#include "tables/activity/HeiLongMieShiCfg.h"
#include "tables/activity/JingWuCfg.h"
#include "tables/activity/MasqueradeCfg.h"
#include "tables/activity/NianShouActvCfg.h"
#include "tables/activity/NineHeadBattleCfg.h"
#include "tables/activity/ReturnRewardCfg.h"
#include "tables/activity/RiddleGameActvCfg.h"
#include "tables/activity/UnionGoodsRobCfg.h"
#include "tables/activity/VegCfg.h"
#include "tables/fame/LifeFameLevelCfg.h"
#include "tables/house/HouseSnowManScrawlCfg.h"
#include "tables/mount/MountShoutCfg.h"
#include "tables/pass/MenPaiTPassCfg.h"
#include "tables/pass/SuoYaoTaCfg.h"
#include "tables/pass/TPKillEnemyCfg.h"
#include "tables/pass/ThroughPassCfg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using Tavik::String;
using IntList = std::vector<int32_t>;

namespace
{

// The global manager, loaded once from the pack, for the tables that read another table while loading.
IConfigFileMgr* globalManager()
{
    static const bool loaded = []
    {
        PackResources pack;
        global()->initMapCfg();
        return global()->initConfigFileMgr();
    }();
    (void)loaded;
    return global()->getConfigFileMgr();
}

} // namespace

TEST(FameEventTablesTest, MissingFilesAndThePack)
{
    using T = ConfigTableId;
    const MissingFileCase cases[] = {
        {T::LifeFameLevelCfg, "GameConfig/csv/LifeFameLevel.csv",
         "LifeFameLevelCfg::init GameConfig/csv/LifeFameLevel.csv打开失败", StepOutcome::Failed},
        {T::LifeFameLevelCfg, "GameConfig/csv/WeiWangProperty.csv",
         "LifeFameLevelCfg::createStone GameConfig/csv/WeiWangProperty.csv打开失败", StepOutcome::Failed},
        {T::CRiddleGameActvCfg, "GameConfig/csv/WarSystem/RiddleGameActv/RiddleGame.csv",
         "CRiddleGameActvCfg::LoadActvData [GameConfig/csv/WarSystem/RiddleGameActv/RiddleGame.csv]文件打开失败",
         StepOutcome::Failed},
        {T::CRiddleGameActvCfg, "GameConfig/csv/WarSystem/RiddleGameActv/RiddleGameQst.csv",
         "CRiddleGameActvCfg::LoadQstData [GameConfig/csv/WarSystem/RiddleGameActv/RiddleGameQst.csv]文件打开失败",
         StepOutcome::Failed},
        {T::CHouseSnowManScrawlCfg, "GameConfig/csv/House/HouseSnowManScrawl.csv",
         "CHouseSnowManScrawlCfg::loadHouseSnowManScrawlCfg [HouseSnowManScrawl.csv]文件打开失败", StepOutcome::Failed},
        {T::CNineHeadBattleCfg, "GameConfig/csv/NineHead/NineHeadBattle.csv",
         "CNineHeadBattleCfg::LoadBattleData [GameConfig/csv/NineHead/NineHeadBattle.csv]文件打开失败",
         StepOutcome::Failed},
        {T::CBeatVasariActvCfg, "GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActv.csv",
         "CBeatVasariActvCfg::LoadActvData [GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActv.csv]文件打开失败",
         StepOutcome::Failed},
        {T::CBeatVasariActvCfg, "GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActvEggNPC.csv",
         "CBeatVasariActvCfg::LoadEggNPCData "
         "[GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActvEggNPC.csv]文件打开失败",
         StepOutcome::Failed},
        {T::CBeatVasariActvCfg, "GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariBattle.csv",
         "CBeatVasariActvCfg::LoadBattleData "
         "[GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariBattle.csv]文件打开失败",
         StepOutcome::Failed},
        {T::CBiWuScoreCfg, "GameConfig/csv/WarSystem/ScoreMgr/BiWuScore.csv", nullptr, StepOutcome::Failed},
        {T::CNianShouActvCfg, "GameConfig/csv/WarSystem/NianShouActv/NianShouActv.csv",
         "CNianShouActvCfg::create [GameConfig/csv/WarSystem/NianShouActv/NianShouActv.csv]文件打开失败",
         StepOutcome::Failed},
        {T::JingWuCfg, "GameConfig/csv/WarSystem/JingWu/JingWu.csv",
         "JingWuCfg::initCfg [GameConfig/csv/WarSystem/JingWu/JingWu.csv]文件打开失败", StepOutcome::Loaded},
        {T::JingWuCfg, "GameConfig/csv/WarSystem/JingWu/JingWuRobot.csv",
         "JingWuCfg::initCfg [GameConfig/csv/WarSystem/JingWu/JingWuRobot.csv]文件打开失败", StepOutcome::Loaded},
        {T::JingWuCfg, "GameConfig/csv/WarSystem/JingWu/JingWuSkill.csv",
         "JingWuCfg::initCfg [GameConfig/csv/WarSystem/JingWu/JingWuSkill.csv]文件打开失败", StepOutcome::Loaded},
        {T::ChuYouCfg, "GameConfig/csv/ChuYou.csv", "ChuYou::init GameConfig/csv/ChuYou.csv 打开失败",
         StepOutcome::Failed},
        {T::HeiLongMieShiCfg, "GameConfig/csv/WarSystem/HeiLongMieShi/HeiLongMieShi.csv",
         "HeiLongMieShiCfg::bool HeiLongMieShiCfg::initCfg() "
         "[GameConfig/csv/WarSystem/HeiLongMieShi/HeiLongMieShi.csv]文件打开失败",
         StepOutcome::Failed},
        {T::ReturnRewardCfg, "GameConfig/csv/ReturnReward/ReturnReward.csv",
         "ReturnRewardCfg::init GameConfig/csv/ReturnReward/ReturnReward.csv打开失败", StepOutcome::Failed},
        {T::MountShoutCfg, "GameConfig/csv/Mount/MountShout.csv",
         "MountShoutCfg::init GameConfig/csv/Mount/MountShout.csv打开失败", StepOutcome::Failed},
        {T::CPublicTest7DaysCfg, "GameConfig/csv/ActivePrize/PublicTest7Days.csv",
         " CPublicTest7DaysCfg::Init() [GameConfig/csv/ActivePrize/PublicTest7Days.csv]文件打开失败",
         StepOutcome::Failed},
        {T::CatchFishCfg, "GameConfig/csv/CatchFish/CatchFishBaseCfg.csv",
         "CatchFishCfg::bool CatchFishCfg::initFishBaseCfg() "
         "[GameConfig/csv/CatchFish/CatchFishBaseCfg.csv]文件打开失败",
         StepOutcome::Failed},
        {T::CatchFishCfg, "GameConfig/csv/CatchFish/FishRoute.csv",
         "CatchFishCfg::bool CatchFishCfg::initFishRouteCfg() [GameConfig/csv/CatchFish/FishRoute.csv]文件打开失败",
         StepOutcome::Failed},
        {T::NewAchievementCfg, "GameConfig/csv/Achievement/NewAchievement.csv",
         "NewAchievementCfg::initCfg [GameConfig/csv/Achievement/NewAchievement.csv]文件打开失败", StepOutcome::Failed},
        {T::MasqueradeCfg, "GameConfig/csv/Hzwh/HzwhCfg.csv",
         "HzwhCfg::initCfg [GameConfig/csv/Hzwh/HzwhCfg.csv]文件打开失败", StepOutcome::Failed},
        {T::UnionGoodsRobCfg, "GameConfig/csv/UnionGoodsRob/UnionGoodRob.csv",
         "UnionGoodsRobCfg::initCfg [GameConfig/csv/UnionGoodsRob/UnionGoodRob.csv]文件打开失败", StepOutcome::Loaded},
        {T::VegCfg, "GameConfig/csv/DefendVegetable/VegCfg.csv",
         "VegCfg::initCfg [GameConfig/csv/DefendVegetable/VegCfg.csv]文件打开失败", StepOutcome::Failed},
        {T::VegCfg, "GameConfig/csv/DefendVegetable/VegGuidePath.csv",
         "DefendVegetable::initCfg [GameConfig/csv/DefendVegetable/VegGuidePath.csv]文件打开失败", StepOutcome::Failed},
        {T::VegCfg, "GameConfig/csv/DefendVegetable/VegMonster.csv",
         "DefendVegetable::initCfg [GameConfig/csv/DefendVegetable/VegMonster.csv]文件打开失败", StepOutcome::Failed},
        {T::TPKillEnemyCfg, "GameConfig/csv/ThroughPassKillEnemy/ThroughPassKillEnemy.csv",
         "TPKillEnemyCfg::initCfg [GameConfig/csv/ThroughPassKillEnemy/ThroughPassKillEnemy.csv]文件打开失败",
         StepOutcome::Loaded},
        {T::TPKillEnemyCfg, "GameConfig/csv/ThroughPassKillEnemy/DuanWuPass.csv",
         "TPKillEnemyCfg::initCfg [GameConfig/csv/ThroughPassKillEnemy/DuanWuPass.csv]文件打开失败",
         StepOutcome::Loaded},
        {T::TPKillEnemyCfg, "GameConfig/csv/ThroughPassKillEnemy/ChallengeTheDead.csv",
         "TPKillEnemyCfg::initCfg [GameConfig/csv/ThroughPassKillEnemy/ChallengeTheDead.csv]文件打开失败",
         StepOutcome::Loaded},
        {T::TPKillEnemyCfg, "GameConfig/csv/ThroughPassKillEnemy/FindTheOne.csv",
         "TPKillEnemyCfg::initCfg [GameConfig/csv/ThroughPassKillEnemy/FindTheOne.csv]文件打开失败",
         StepOutcome::Loaded},
        {T::BiaoJvCfg, "GameConfig/csv/BiaoJv/BiaoJvMissonSet.csv",
         "BiaoJv::initCfg [GameConfig/csv/BiaoJv/BiaoJvMissonSet.csv]文件打开失败", StepOutcome::Failed},
        {T::MenPaiTPassCfg, "GameConfig/csv/MenPaiTPass/MenPaiTPass.csv",
         "MenPaiTPassCfg::initCfg [GameConfig/csv/MenPaiTPass/MenPaiTPass.csv]文件打开失败", StepOutcome::Loaded},
        {T::ThroughPassCfg, "GameConfig/csv/ThroughPass/ThroughPass.csv",
         "ThroughPassCfg::initCfg [GameConfig/csv/ThroughPass/ThroughPass.csv]文件打开失败", StepOutcome::Loaded},
        {T::SuoYaoTaCfg, "GameConfig/csv/SuoYaoTa/SuoYaoTa.csv",
         "SuoYaoTaCfg::initCfg [GameConfig/csv/SuoYaoTa/SuoYaoTa.csv]文件打开失败", StepOutcome::Failed},
    };
    for (const MissingFileCase& c : cases)
        expectMissingFile(c);
}

// Every table of this family loads in the start-up load or the full load; the fame table reads the global
// manager's properties.
TEST(FameEventTablesTest, LookupsAfterTheFullLoad)
{
    ASSERT_NE(globalManager(), nullptr);
    PackResources pack;
    auto mgr = std::make_unique<ConfigFileMgr>();
    ASSERT_TRUE(mgr->create());
    ASSERT_TRUE(mgr->create(static_cast<std::FILE*>(nullptr)));
    const int32_t life = mgr->getEntityPropertyCfg()->getPropertyIdByText("生命");
    ASSERT_NE(life, -1);
    EXPECT_EQ(mgr->getLifeFameLevelCfg()->getLevelByFame(life, 0)->name, "初出茅庐");
    EXPECT_EQ(mgr->getRiddleGameActvCfg()->getActvData()->lanternCount, 6);
    EXPECT_EQ(mgr->getHouseSnowManScrawlCfg()->getCfg()->text1, "雪人");
    EXPECT_EQ(mgr->getNineHeadBattleCfg()->getLinkedBattle(1), 101);
    EXPECT_EQ(mgr->getBeatVasariActvCfg()->getActvData()->dayTime, 73800);
    EXPECT_EQ(mgr->getBiWuScoreCfg()->getBiWuScore(1)->name, "擂台");
    EXPECT_EQ(mgr->getNianShouActvCfg()->getNianShouActvInfo()->textA, "年兽");
    EXPECT_EQ(mgr->getJingWuCfg()->getJingWuSkill(100), 200);
    EXPECT_NE(mgr->getChuYouCfg()->findRecord(1, 20151215), nullptr);
    EXPECT_EQ(mgr->getHeiLongMieShiCfg()->getData()->value0, 1);
    EXPECT_EQ(mgr->getReturnRewardCfg()->getById(1)->returnBuff, 33);
    EXPECT_EQ(mgr->getMountShoutCfg()->getMountShout(1)->sign, "一");
    EXPECT_EQ(mgr->getPublicTest7DaysCfg()->GetActivityCfg().beastSlot, 2);
    EXPECT_EQ(mgr->getCatchFishCfg()->getBaseCfg()->fishTable.at(101).actionName, "后来");
    EXPECT_EQ(mgr->getNewAchievementCfg()->getAchievement(5)->name, "初入江湖");
    EXPECT_EQ(mgr->getMasqueradeCfg()->getCfg()->tailValue, 14);
    EXPECT_EQ(mgr->getUnionGoodsRobCfg()->getCfg()->setting35, 35);
    EXPECT_NE(mgr->getVegCfg()->getMonster(4), nullptr);
    EXPECT_EQ(mgr->getTPKillEnemyCfg()->getChallengeTheDeadValue(1, 2), 10);
    EXPECT_EQ(mgr->getBiaoJvCfg()->findMission(15)->id, 3);
    EXPECT_EQ(mgr->getMenPaiTPassCfg()->getConfig()->firstNumber, 1);
    EXPECT_EQ(mgr->getThroughPassCfg()->getPeriods()->size(), 3u);
    EXPECT_EQ(mgr->getSuoYaoTa()->getRecord(5)->text, "五层");
}

TEST(LifeFameLevelCfgTest, LaddersAndPartValues)
{
    IConfigFileMgr* mgr = globalManager();
    ASSERT_NE(mgr, nullptr);
    const int32_t life = mgr->getEntityPropertyCfg()->getPropertyIdByText("生命");
    const int32_t attack = mgr->getEntityPropertyCfg()->getPropertyIdByText("攻击");
    PackResources pack;
    GlobalLogCapture log;
    LifeFameLevelCfg table;
    ASSERT_TRUE(table.init());
    const std::vector<LifeFameLevelRecord>* ladder = table.getLevels(life);
    ASSERT_NE(ladder, nullptr);
    ASSERT_EQ(ladder->size(), 4u); // spread through the file, one running total; the unknown property dropped
    std::vector<int32_t> fames;
    for (const LifeFameLevelRecord& r : *ladder)
        fames.push_back(r.fame);
    EXPECT_EQ(fames, (IntList{100, 300, 600, 600}));
    EXPECT_EQ(table.getLevels(attack)->size(), 1u);
    EXPECT_EQ(ladder->front().effects.size(), 1u);
    EXPECT_EQ(ladder->front().effects[0].kind != 0, true);
    EXPECT_EQ((*ladder)[2].effects.size(), 2u); // a failed parse is kept too
    EXPECT_EQ(ladder->front().param, 7);
    const struct
    {
        int32_t fame;
        int32_t level;
    } byFame[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {600, 3}, {100000, 3}};
    for (const auto& c : byFame)
        EXPECT_EQ(table.getLevelByFame(life, c.fame)->level, c.level) << c.fame;
    EXPECT_EQ(table.getLevelByFame(life, 600), &ladder->back());
    EXPECT_EQ(table.getTopLevel(life), &ladder->back());
    EXPECT_EQ(table.getLevel(life, 3), &(*ladder)[2]); // the earlier of two rows with one level
    EXPECT_EQ(table.getLevelByName(life, "名扬天下"), 3);
    EXPECT_EQ(table.getLevelByName(life, "名扬天下 "), 0);
    EXPECT_EQ(table.getLevelByName(12345, "名扬天下"), 0);
    EXPECT_EQ(table.getLevels(12345), nullptr);
    EXPECT_EQ(table.getTopLevel(12345), nullptr);
    EXPECT_EQ(table.getLevel(12345, 1), nullptr);
    EXPECT_EQ(table.getLevelByFame(12345, 1), nullptr);

    EXPECT_EQ(table.getRaisedPartsText(2), "靴子、腰带");
    EXPECT_EQ(table.getRaisedPartsText(1), "武器、衣服、靴子、腰带");
    EXPECT_EQ(table.getRaisedPartsText(3), "");
    EXPECT_FLOAT_EQ(table.getPartValue(5, 1), 7.0f); // the later row of a level
    EXPECT_FLOAT_EQ(table.getPartValue(1, 8), 0.0f);
    EXPECT_FLOAT_EQ(table.getPartValue(9, 0), 0.0f);
    EXPECT_EQ(table.getRaisedPartsText(INT32_MIN), "");
}

TEST(RiddleGameActvCfgTest, SettingsQuestionsAndDraws)
{
    PackResources pack;
    CRiddleGameActvCfg table;
    ASSERT_TRUE(table.init());
    const RiddleGameActvRecord* r = table.getActvData();
    EXPECT_EQ(r->pair7[0], 3);
    EXPECT_EQ(r->pair7[1], 5);
    EXPECT_EQ(r->pair8[0], 0);
    EXPECT_EQ(r->pair14[1], 0);
    EXPECT_EQ(r->list10, (IntList{1, 2, 0, 4}));
    EXPECT_TRUE(r->list12.empty());
    EXPECT_EQ(r->idleText, "请点击灯笼");
    EXPECT_EQ(r->value29, 29); // row 1 has no effect
    EXPECT_TRUE(table.checkActvMap(1101));
    EXPECT_FALSE(table.checkActvMap(1102));
    EXPECT_EQ(table.getQuestion(0), nullptr);
    EXPECT_EQ(table.getQuestion(-3), nullptr);
    EXPECT_EQ(table.getQuestion(10)->questionText, "后来的问题");

    IntList all(10);
    for (int32_t i = 0; i < 10; ++i)
        all[static_cast<size_t>(i)] = i + 1;
    std::vector<int32_t> out = {99};
    for (int32_t count : {10, 25, -1})
    {
        table.randomQuestions(count, out);
        EXPECT_EQ(out, all) << count;
    }
    table.randomQuestions(0, out);
    EXPECT_TRUE(out.empty());
    table.randomQuestions(3, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(std::set<int32_t>(out.begin(), out.end()).size(), 3u);
    for (int32_t id : out)
        EXPECT_TRUE(id >= 1 && id <= 10);

    pack.remove("GameConfig/csv/WarSystem/RiddleGameActv/RiddleGameQst.csv");
    EXPECT_FALSE(table.reload());
    EXPECT_EQ(table.getActvData()->actvMapId, 1101);
    EXPECT_EQ(table.getQuestion(1), nullptr);
}

TEST(SnowmanAndNineHeadTest, PairsListsAndLinks)
{
    PackResources pack;
    CHouseSnowManScrawlCfg snowman;
    ASSERT_TRUE(snowman.init());
    const HouseSnowManScrawlRecord* s = snowman.getCfg();
    EXPECT_EQ(s->valueByKey, (std::map<int32_t, int32_t>{{1, 10}, {2, 20}}));
    EXPECT_EQ(s->pair1[0], 0);
    EXPECT_EQ(s->pair2[0], 4);
    EXPECT_EQ(s->pair2[1], 8);
    EXPECT_EQ(s->numbers[2], 7);
    pack.set("GameConfig/csv/House/HouseSnowManScrawl.csv", "a,b,c\nint,string,string\n1,5#5,1#2\n");
    ASSERT_TRUE(snowman.reload());
    EXPECT_EQ(snowman.getCfg()->valueByKey, (std::map<int32_t, int32_t>{{5, 2}}));
    EXPECT_TRUE(snowman.getCfg()->text1.empty());

    CNineHeadBattleCfg battles;
    ASSERT_TRUE(battles.init());
    const struct
    {
        int32_t value;
        int32_t linked;
    } links[] = {{1, 101}, {102, 2}, {103, 0}, {0, 0}, {-5, 0}, {50, 3}, {101, 3}};
    for (const auto& c : links)
        EXPECT_EQ(battles.getLinkedBattle(c.value), c.linked) << c.value;
    EXPECT_EQ(battles.getBattle(4)->linkId, 2);
    EXPECT_EQ(battles.getBattle(4)->numbers[0], 9);
    EXPECT_EQ(battles.getBattle(0), nullptr);
    EXPECT_EQ(battles.getBattle(-2), nullptr);
}

TEST(BeatVasariActvCfgTest, TimesPairsAndStops)
{
    const struct
    {
        const char* cell;
        int32_t dayTime;
    } times[] = {{"20#30", 73800}, {"0#0", 0}, {"23#59", 86340},   {"24#0", 0},
                 {"-1#30", 0},     {"5", 0},   {"2147483647#5", 0}};
    for (const auto& c : times)
    {
        PackResources pack;
        pack.set("GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActv.csv",
                 std::string("a,b,c,d,e\nint,int,int,int,string\n1,2,3,4,") + c.cell + "\n");
        CBeatVasariActvCfg table;
        ASSERT_TRUE(table.init());
        EXPECT_EQ(table.getActvData()->dayTime, c.dayTime) << c.cell;
    }
    PackResources pack;
    CBeatVasariActvCfg table;
    ASSERT_TRUE(table.init());
    const BeatVasariActvRecord* r = table.getActvData();
    EXPECT_EQ(r->list1, (IntList{5, 6, 7}));
    EXPECT_TRUE(r->list2.empty());
    EXPECT_EQ(r->pair1[0], 2);
    EXPECT_EQ(r->pair1[1], 3);
    EXPECT_EQ(r->pair2[0], 0);
    EXPECT_EQ(r->numbers14[7], 21);
    EXPECT_EQ(table.getEggNpc(1)->numbers[0], 12);
    EXPECT_EQ(table.getEggNpc(0), nullptr);
    EXPECT_EQ(table.getBattle(5)->numbers[3], 4);
    EXPECT_EQ(table.getBattle(-1), nullptr);

    pack.remove("GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActvEggNPC.csv");
    GlobalLogCapture log;
    CBeatVasariActvCfg missing;
    EXPECT_FALSE(missing.reload());
    EXPECT_EQ(missing.getActvData()->dayTime, 73800);
    EXPECT_EQ(missing.getEggNpc(1), nullptr);
    EXPECT_EQ(missing.getBattle(5), nullptr);
    EXPECT_EQ(log.countContaining(5, "LoadBattleData"), 0);
}

TEST(BiWuScoreCfgTest, RowsById)
{
    PackResources pack;
    CBiWuScoreCfg table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.getBiWuScore(1)->param4, 9);
    const BiWuScoreRecord* later = table.getBiWuScore(3);
    EXPECT_EQ(later->name, "新");
    EXPECT_EQ(later->values[0], 9);
    EXPECT_EQ(later->param1, 0);
    EXPECT_EQ(table.getBiWuScore(0)->name, "无号");
    EXPECT_EQ(table.getBiWuScore(2), nullptr);
    pack.remove("GameConfig/csv/WarSystem/ScoreMgr/BiWuScore.csv");
    EXPECT_FALSE(table.create());
    EXPECT_EQ(table.getBiWuScore(1), nullptr);
}

TEST(NianShouActvCfgTest, CellFormsChecksAndScaling)
{
    PackResources pack;
    GlobalLogCapture log;
    CNianShouActvCfg table;
    ASSERT_TRUE(table.init());
    const NianShouActvInfo* r = table.getNianShouActvInfo();
    EXPECT_EQ(r->keyedValuesA, (std::map<int32_t, int32_t>{{1, 10}, {2, 20}, {3, 30}}));
    EXPECT_TRUE(r->keyedValuesB.empty()); // two pieces for three keys
    EXPECT_EQ(r->listGroupA, (std::vector<IntList>{{1, 2}, {}, {3}}));
    EXPECT_FLOAT_EQ(r->nextWaveRate, 0.5f);
    EXPECT_EQ(r->nextWaveValue, 30);
    EXPECT_EQ(r->appearTime2, 200);
    EXPECT_EQ(r->triple, (IntList{4, 5, 6}));
    EXPECT_EQ(r->appearPos.x, 4464);
    EXPECT_EQ(r->appearPos.posText, "城门");
    EXPECT_EQ(r->pairMapA, (std::map<int32_t, int32_t>{{100, 7}, {200, 6}}));
    EXPECT_EQ(r->pairFirsts, (IntList{1, 4}));
    EXPECT_EQ(r->pairSeconds, (IntList{2, 5}));
    EXPECT_EQ(r->keyedListGroups.at(3), (std::vector<IntList>{{1, 2}, {4}}));
    EXPECT_EQ(r->keyedListGroups.at(5), (std::vector<IntList>{{9, 9}}));
    EXPECT_EQ(r->keyedListGroups.count(7), 0u);
    EXPECT_EQ(r->listGroupC.size(), 2u);
    table.scaleKeyedPairs(50);
    EXPECT_EQ(r->pairMapA, (std::map<int32_t, int32_t>{{50, 7}, {100, 6}}));
    table.scaleKeyedPairs(-1);
    EXPECT_TRUE(r->pairMapA.empty());
    EXPECT_EQ(log.count(5), 0);

    const char* const kPath = "GameConfig/csv/WarSystem/NianShouActv/NianShouActv.csv";
    const char* const kHeader = "a,b,c,d,e,f,g,h,i,j\nint,string,string,string,string,string,string,int,int,string\n";
    const struct
    {
        const char* row;
        const char* message;
    } failures[] = {
        {"", "CNianShouActvCfg::create 进入下一波条件错误"},
        {"1,,,,,0.5#30#1", "CNianShouActvCfg::create 进入下一波条件错误"},
        {"1,,,,,0.5#30,1", "CNianShouActvCfg::create 配置年兽出现时间错误"},
        {"1,,,,,0.5#30,1#2,4,5,1#2#3#4", "CNianShouActvCfg::create 配置年兽出现坐标错误"},
    };
    for (const auto& c : failures)
    {
        pack.set(kPath, std::string(kHeader) + c.row + (*c.row ? "\n" : ""));
        GlobalLogCapture failLog;
        EXPECT_FALSE(table.create()) << c.row;
        EXPECT_EQ(failLog.count(5, c.message), 1) << c.row;
    }
    EXPECT_EQ(table.getNianShouActvInfo()->triple, (IntList{4, 5})); // filled before the failing cell
    EXPECT_TRUE(table.getNianShouActvInfo()->listGroupC.empty());
}

TEST(JingWuCfgTest, RangesRobotsAndPairTables)
{
    PackResources pack;
    JingWuCfg table;
    ASSERT_TRUE(table.initCfg());
    const struct
    {
        int32_t value;
        int32_t low; // -1: none
    } ranges[] = {{10, 1}, {11, 11}, {21, -1}, {0, -1}, {35, 30}, {45, 30}};
    for (const auto& c : ranges)
    {
        const JingWuInfo* info = table.findJingWuInfo(c.value);
        EXPECT_EQ(info ? info->rangeLow : -1, c.low) << c.value;
    }
    const JingWuInfo* first = table.findJingWuInfo(1);
    EXPECT_FLOAT_EQ(first->floatPair[0], 2.0f);
    EXPECT_FLOAT_EQ(first->floatPair[1], 3.0f);
    EXPECT_EQ(first->intPairA[1], 6);
    EXPECT_EQ(first->intJ, 17);
    EXPECT_EQ(first->numberList, (IntList{1, 2, 3}));
    EXPECT_FLOAT_EQ(table.findJingWuInfo(11)->floatPair[0], 0.0f); // three pieces set nothing
    EXPECT_EQ(table.findJingWuInfo(11)->intPairB[0], 0);
    EXPECT_EQ(table.getJingWuSkill(100), 200);
    EXPECT_EQ(table.getJingWuSkill(5), 5);
    EXPECT_EQ(table.getRobotText(9), "我行我素");
    EXPECT_EQ(table.getRobotText(2), "我行我素");
    const std::set<String> texts = {"甲", "乙", "丙"};
    EXPECT_EQ(texts.count(table.getRobotText(1)), 1u);
    const struct
    {
        int32_t n, a, b;
    } pairs[] = {{2, 0, 0}, {3, 7, 0}, {4, 7, 7}, {5, 7, 8}, {6, 8, 0}, {9, 8, 0}};
    for (const auto& c : pairs)
    {
        EXPECT_EQ(table.getPairValueA(7, c.n), c.a) << c.n;
        EXPECT_EQ(table.getPairValueB(7, c.n), c.b) << c.n;
    }
    EXPECT_EQ(table.getPairValueA(8, 6), 0); // row 1's column 16 comes after row 0 filled the table
    EXPECT_EQ(table.getPairValueA(9, 6), 0); // a part of two pieces
    EXPECT_EQ(table.getJingWuInfoMap().size(), 3u);

    pack.remove("GameConfig/csv/WarSystem/JingWu/JingWuRobot.csv");
    JingWuCfg missing;
    EXPECT_TRUE(missing.initCfg());
    EXPECT_EQ(missing.getJingWuRobot(1), nullptr);
    EXPECT_EQ(missing.getJingWuSkill(100), 100);
}

TEST(ChuYouCfgTest, DatedEntries)
{
    PackResources pack;
    ChuYouCfg table;
    ASSERT_TRUE(table.init());
    const struct
    {
        int32_t id, date, param1; // param1 -1: none
    } cases[] = {{1, 20151201, 11}, {1, 20151230, 11}, {1, 20151231, 21}, {1, 20160110, -1},
                 {1, 20151130, -1}, {2, 20151210, -1}, {9, 20151215, -1}, {3, 150501, -1}};
    for (const auto& c : cases)
    {
        const ChuYouCfgRecord* r = table.findRecord(c.id, c.date);
        EXPECT_EQ(r ? r->param1 : -1, c.param1) << c.id << " " << c.date;
    }
    const ChuYouCfgRecord* r = table.findRecord(1, 20151201);
    EXPECT_TRUE(r->hasParam3);
    EXPECT_EQ(r->param2, 12);
    EXPECT_EQ(r->text, "出游");

    pack.set("GameConfig/csv/ChuYou.csv",
             "a,b,c,d,e,f,g,h,i,j,k,l\nint,string,int,int,int,string,string,string,string,int,string,int\n"
             "1,,2,3,4,出游,2015#1#1,2016#1#1,,5,,6\n");
    ChuYouCfg twelve;
    ASSERT_TRUE(twelve.init());
    const ChuYouCfgRecord* g = twelve.findRecord(5, 20150601);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->param1, 6);
    EXPECT_EQ(g->param2, 0);
    EXPECT_FALSE(g->hasParam3);
    EXPECT_TRUE(g->text.empty());
    pack.set("GameConfig/csv/ChuYou.csv", "a\nint\n");
    ChuYouCfg empty;
    EXPECT_TRUE(empty.init());
    EXPECT_EQ(empty.findRecord(0, 0), nullptr);
}

TEST(HeiLongMieShiCfgTest, SettingsAndRows)
{
    PackResources pack;
    HeiLongMieShiCfg table;
    ASSERT_TRUE(table.initCfg());
    const HeiLongMieShiCfgData* d = table.getData();
    EXPECT_EQ(d->time4.tm_hour, 20);
    EXPECT_EQ(d->time4.tm_min, 30);
    EXPECT_EQ(d->time5.tm_hour, 0);
    EXPECT_EQ(d->time6.tm_hour, 0);
    EXPECT_EQ(d->list7, (IntList{1, 2, 3}));
    EXPECT_EQ(d->lists9, (std::map<int32_t, IntList>{{1, {4, 5}}, {2, {}}, {3, {6}}}));
    EXPECT_EQ(d->triples12.at(1).third, 7);
    EXPECT_EQ(d->triples12.size(), 1u);
    ASSERT_EQ(d->entries13.size(), 1u);
    EXPECT_EQ(d->entries13[0].short1, 4464);
    EXPECT_EQ(d->entries13[0].text, "甲");
    EXPECT_EQ(d->pair14Second, 9);
    EXPECT_EQ(d->list17, (IntList{7}));
    ASSERT_EQ(d->sextets18.size(), 1u);
    EXPECT_FLOAT_EQ(d->sextets18[0].float4, 3.5f);
    EXPECT_FLOAT_EQ(d->rows.at(1).pair20A, 1.5f);
    EXPECT_FLOAT_EQ(d->rows.at(1).pair20B, 2.0f);
    EXPECT_EQ(d->rows.at(1).value22, 22);
    EXPECT_EQ(d->rows.at(2).value25, 6); // the later row of a key
    EXPECT_EQ(d->tailInt, 2);
    EXPECT_FLOAT_EQ(d->tailFloat2, 2.5f);

    const struct
    {
        const char* cell;
        int32_t tail;
    } tails[] = {{"-2.9#0#0", -2}, {"1e30#0#0", INT32_MAX}, {"nan#0#0", 0}, {"1#2", 0}};
    for (const auto& c : tails)
    {
        std::string names = "c0", types = "string";
        for (int col = 1; col < 27; ++col)
        {
            names += ",c" + std::to_string(col);
            types += ",string";
        }
        pack.set("GameConfig/csv/WarSystem/HeiLongMieShi/HeiLongMieShi.csv",
                 names + "\n" + types + "\n" + std::string(26, ',') + c.cell + "\n");
        HeiLongMieShiCfg one;
        ASSERT_TRUE(one.initCfg());
        EXPECT_EQ(one.getData()->tailInt, c.tail) << c.cell;
    }
}

TEST(ReturnRewardCfgTest, HeadersBandsAndRewards)
{
    PackResources pack;
    ReturnRewardCfg table;
    ASSERT_TRUE(table.init());
    const ReturnRewardCfgRecord* r = table.getById(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->returnBuff, 33); // "回归BUFF" matches "回归buff"
    EXPECT_EQ(r->loginDrop5, 505);
    EXPECT_EQ(r->loginShowList, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(r->loginDescs, (std::vector<String>{"甲", "乙", "丙"}));
    EXPECT_EQ(r->loginBagSpaces, (IntList{3, 4}));
    EXPECT_EQ(r->activityShowB, 2);
    const ReturnRewardCfgRecord* two = table.getById(2);
    EXPECT_EQ(two->expA, 0); // two pieces set nothing
    EXPECT_EQ(two->silverA, 0);
    EXPECT_EQ(table.getById(3)->levelMin, 70);
    const struct
    {
        int32_t level, id; // id 0: none
    } bands[] = {{25, 1}, {60, 1}, {10, 2}, {61, 0}, {75, 3}};
    for (const auto& c : bands)
    {
        const ReturnRewardCfgRecord* band = table.getByLevel(c.level);
        EXPECT_EQ(band ? band->id : 0, c.id) << c.level;
    }
    const struct
    {
        int32_t activity, reached;
        IntList tiers;
    } tiers[] = {{150, 2, {1, 2, 3}}, {300, 3, {1, 2, 3}}, {99, 1, {1, 2}}, {-5, 0, {1, 2, 3}}};
    for (const auto& c : tiers)
    {
        int32_t reached = -1;
        const auto result = table.calcRewards(r, c.activity, 50, &reached);
        IntList keys;
        for (const auto& entry : result)
            keys.push_back(entry.first);
        EXPECT_EQ(keys, c.tiers) << c.activity;
        EXPECT_EQ(reached, c.reached) << c.activity;
        EXPECT_EQ(result.at(2), std::make_pair(2000, 2000));
    }
    ReturnRewardCfgRecord huge = *r;
    huge.expA = INT32_MAX;
    huge.silverA = INT32_MIN;
    int32_t reached = 0;
    const auto clamped = table.calcRewards(&huge, 0, 50, &reached);
    EXPECT_EQ(clamped.at(1), std::make_pair(INT32_MAX, INT32_MIN));
    EXPECT_TRUE(table.calcRewards(table.getById(2), 10, 1, &reached).empty());
    EXPECT_EQ(reached, 0);
}

TEST(MountShoutCfgTest, HeaderColumns)
{
    PackResources pack;
    MountShoutCfg table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.getMountShout(7)->sign, "吼");
    EXPECT_EQ(table.getMountShoutList(3)->size(), 1u);
    EXPECT_EQ(table.getMountShoutList(4)->size(), 1u);
    const std::vector<MountShoutRecord>* five = table.getMountShoutList(5);
    ASSERT_EQ(five->size(), 3u);
    EXPECT_EQ((*five)[2].sign, "三");
    EXPECT_EQ(table.getMountShoutList(0)->front().sign, "空");
    EXPECT_EQ(table.getMountShoutList(99), nullptr);
    pack.set("GameConfig/csv/Mount/MountShout.csv", "坐骑签名\nstring\n甲\n乙\n");
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.getMountShout(0)->sign, "乙");
    EXPECT_EQ(table.getMountShoutList(-1)->size(), 2u);
    pack.set("GameConfig/csv/Mount/MountShout.csv", "ID\nint\n");
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.getMountShout(0), nullptr);
}

TEST(PublicTest7DaysCfgTest, RowChecks)
{
    PackResources pack;
    CPublicTest7DaysCfg table;
    ASSERT_TRUE(table.Init());
    const PublicTest7DaysRecord& r = table.GetActivityCfg();
    EXPECT_EQ(r.endTime, (IntList{2024, 1, 8, 10, 0})); // a trailing "#" adds no piece
    EXPECT_EQ(table.GetItemIdList().size(), 8u);
    EXPECT_EQ(r.slotEffects[7], "h");
    EXPECT_EQ(r.drawThresholds, (IntList{10, 20, 30}));
    EXPECT_EQ(r.beastSlot, 2);

    const char* const kParse = " CPublicTest7DaysCfg::ParseCfgStr 公测全民七天乐活动配置解析失败";
    const char* const kItems = " CPublicTest7DaysCfg::Init() 物品ID数量配置错误";
    const char* const kBeast = " CPublicTest7DaysCfg::ParseCfgStr 公测全民七天乐活动神兽位置配置解析失败";
    const std::string eight = "1#2#3#4#5#6#7#8";
    const auto row = [&](std::string begin, std::string items, std::string effects, std::string beast)
    {
        return "1," + begin + ",2024#1#8#10#0," + items + "," + eight + "," + eight + "," + eight + "," + effects +
               ",1," + beast;
    };
    const std::string names = "a#b#c#d#e#f#g#h";
    const struct
    {
        std::string row;
        const char* message; // null: accepted
        int32_t beast;
    } cases[] = {
        {"", kParse, 0},
        {row("2024#1##10#0", eight, names, "1"), nullptr, 0},
        {row("2024#1#1#10", eight, names, "1"), kParse, 0},
        {row("2024#1#1#10#0", "1#2#3", names, "1"), kItems, 0},
        {row("2024#1#1#10#0", eight, names + "#i", "1"), kParse, 0},
        {row("2024#1#1#10#0", eight, names, "8"), nullptr, 7},
        {row("2024#1#1#10#0", eight, names, "0"), kBeast, 0},
        {row("2024#1#1#10#0", eight, names, "9"), kBeast, 0},
        {row("2024#1#1#10#0", eight, names, ""), kBeast, 0},
        {row("2024#1#1#10#0", eight, names, "-1"), kBeast, 0},
    };
    for (const auto& c : cases)
    {
        pack.set("GameConfig/csv/ActivePrize/PublicTest7Days.csv",
                 "c0,c1,c2,c3,c4,c5,c6,c7,c8,c9\nint,string,string,string,string,string,string,string,string,int\n" +
                     c.row + (c.row.empty() ? "" : "\n"));
        GlobalLogCapture log;
        CPublicTest7DaysCfg one;
        EXPECT_EQ(one.Init(), c.message == nullptr) << c.row;
        if (c.message)
        {
            EXPECT_EQ(log.count(5, c.message), 1) << c.row;
            EXPECT_EQ(one.GetActivityCfg().beastSlot, -1);
            EXPECT_TRUE(one.GetItemIdList().empty());
        }
        else
            EXPECT_EQ(one.GetActivityCfg().beastSlot, c.beast);
    }
    EXPECT_FALSE(table.Init()); // a bad file after a good one keeps the good data
    EXPECT_EQ(table.GetActivityCfg().beastSlot, 2);
}

TEST(CatchFishCfgTest, BaseSettingsFishAndRoutes)
{
    PackResources pack;
    {
        CatchFishCfg table;
        ASSERT_TRUE(table.initCfg());
        const CatchFishBaseRecord* b = table.getBaseCfg();
        EXPECT_EQ(b->settingA, 4464);
        EXPECT_EQ(b->openTime.tm_hour, 20);
        EXPECT_EQ(b->openTime.tm_min, 30);
        EXPECT_EQ(b->closeTime.tm_hour, 0);
        EXPECT_EQ(b->pairA[1], 2);
        EXPECT_EQ(b->pairB[0], 0);
        EXPECT_EQ(b->displayMapA, (std::map<int32_t, int16_t>{{1, 10}, {3, 30}}));
        EXPECT_EQ(b->displayMapB.at(3), 31);
        EXPECT_FLOAT_EQ(b->floatQuadA[3], 2.0f);
        EXPECT_EQ(b->tripleListA.size(), 1u);
        EXPECT_EQ(b->quintThirdList, (IntList{3}));
        EXPECT_EQ(b->tripleListC[0].b, 4464);
        EXPECT_EQ(b->timeTable, (std::map<int32_t, int32_t>{{1, 10}, {5, 55}}));
        EXPECT_EQ(b->fishTable.size(), 3u);
        EXPECT_EQ(b->fishTable.at(101).fishKind, 2); // the later row of an id, whole
        EXPECT_EQ(b->fishTable.at(101).quadA[0], 0);
        EXPECT_EQ(b->fishTable.count(0), 1u);
        EXPECT_EQ(b->fishByKind.at(2), (IntList{0, 101}));
        EXPECT_EQ(b->fishByKind.at(7), (IntList{102}));
        EXPECT_TRUE(b->fishByKind.at(4).empty());

        const CatchFish_Active_Route_Group_ST* leading = table.getRouteGroup(0);
        ASSERT_NE(leading, nullptr);
        ASSERT_EQ(leading->routes.size(), 1u); // route rows before the first group row
        const CatchFish_Active_Route_Group_ST* g = table.getRouteGroup(1);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->groupSettingA, 5); // reopened later: settings overwritten
        EXPECT_EQ(g->groupValues, (std::map<int16_t, int32_t>{{1, 10}, {2, 22}}));
        EXPECT_TRUE(g->kindEntries.at(1).empty()); // emptied by the reopening row
        EXPECT_EQ(g->routes.size(), 3u);
        EXPECT_EQ(g->routes[0].routeArgs[1], 2);
        ASSERT_EQ(g->routes[0].points.size(), 2u);
        EXPECT_EQ(g->routes[0].points[1].x, 4);
        EXPECT_EQ(g->routes[1].routeArgs[0], 0);
        EXPECT_EQ(table.getRouteGroup(2), nullptr);
        EXPECT_EQ(table.getRouteGroups().size(), 2u);
    }
    pack.set("GameConfig/csv/CatchFish/CatchFishBaseCfg.csv", "a\nint\n");
    pack.set("GameConfig/csv/CatchFish/FishRoute.csv", "a\nint\n");
    CatchFishCfg empty;
    ASSERT_TRUE(empty.initCfg());
    EXPECT_TRUE(empty.getBaseCfg()->fishTable.empty());
    EXPECT_EQ(empty.getBaseCfg()->fishByKind.size(), 4u);
    EXPECT_TRUE(empty.getRouteGroups().empty());
}

TEST(MasqueradeAndRobbingTest, RowsWriteOneRecord)
{
    PackResources pack;
    MasqueradeCfg masquerade;
    ASSERT_TRUE(masquerade.initCfg());
    const HzwhCfgRecord* m = masquerade.getCfg();
    EXPECT_EQ(m->title, "第二");
    EXPECT_EQ(m->headNumbers[3], 4); // four parts in row 1 leave row 0's values
    EXPECT_EQ(m->headText, "名字");
    ASSERT_EQ(m->entries.size(), 2u);
    EXPECT_EQ(m->entries[1].text, "乙");
    EXPECT_EQ(m->pairA[1], 5);
    EXPECT_EQ(m->pairC[0], 3);
    EXPECT_EQ(m->pairB[0], 20); // a cell without ":" leaves it
    EXPECT_EQ(m->pairD[1], 2);
    EXPECT_EQ(m->listA, (IntList{1, 2, 3, 4}));
    EXPECT_EQ(m->listC, (IntList{1, 0, 3}));
    ASSERT_TRUE(masquerade.initCfg());
    EXPECT_EQ(masquerade.getCfg()->listA.size(), 8u);

    UnionGoodsRobCfg rob;
    EXPECT_EQ(rob.getCfg()->setting1, 30);
    ASSERT_TRUE(rob.initCfg());
    const UnionGoodsRobData* d = rob.getCfg();
    EXPECT_EQ(d->setting1, 40); // the second row is read for columns 0 and 15 only
    EXPECT_EQ(d->time4.tm_hour, 20);
    EXPECT_EQ(d->time5.tm_hour, 0);
    EXPECT_FLOAT_EQ(d->setting9, 1.5f);
    EXPECT_EQ(d->map12, (std::map<int32_t, int32_t>{{1, 7}, {2, 6}}));
    EXPECT_EQ(d->keys18, (IntList{4, 4}));
    EXPECT_EQ(d->map18, (std::map<int32_t, int32_t>{{4, 2}}));
    EXPECT_EQ(d->pairs23[0].first, 4464);
    EXPECT_FLOAT_EQ(d->triple20Second, 3.5f);
    EXPECT_EQ(d->pairsById.size(), 1u);
    EXPECT_EQ(d->pairsById.at(1).size(), 2u);
    EXPECT_EQ(d->setting35, 35);
    pack.remove("GameConfig/csv/UnionGoodsRob/UnionGoodRob.csv");
    UnionGoodsRobCfg missing;
    EXPECT_TRUE(missing.initCfg());
    EXPECT_EQ(missing.getCfg()->setting1, 30);
}

TEST(VegCfgTest, SettingsPathsAndMonsters)
{
    PackResources pack;
    VegCfg table;
    ASSERT_TRUE(table.initCfg());
    const VegSettings* s = table.getCfg();
    EXPECT_FALSE(s->flag1);
    EXPECT_TRUE(s->flag2);
    EXPECT_EQ(s->pairA[1], 5);
    EXPECT_EQ(s->pairC[0], 3);
    EXPECT_EQ(s->pairB[1], 30);
    EXPECT_EQ(s->pairD[0], 0);
    EXPECT_EQ(s->setting8, 0);
    EXPECT_EQ(s->idSet.size(), 2u);
    const VegGuidePath* path = table.getGuidePath(2);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(table.getGuidePath(258), path);
    EXPECT_EQ(path->firstLists.at(1).size(), 2u);
    EXPECT_EQ(path->secondLists.at(1).size(), 1u);
    EXPECT_TRUE(path->firstLists.at(3).empty());
    EXPECT_EQ(path->secondLists.count(3), 0u);
    EXPECT_EQ(table.getMonster(4)->value1, 0); // an empty cell stores 0, not the default
    EXPECT_EQ(table.getMonster(4)->floats6, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(table.getMonster(5), nullptr);
    const std::set<int32_t> ids = {4, 9, 12};
    EXPECT_EQ(ids.count(table.getRandomMonsterId()), 1u);
    EXPECT_EQ(VegCfg().getRandomMonsterId(), -1);
    pack.remove("GameConfig/csv/DefendVegetable/VegGuidePath.csv");
    VegCfg missing;
    EXPECT_FALSE(missing.initCfg());
    EXPECT_NE(missing.getMonster(4), nullptr);
    EXPECT_EQ(missing.getCfg()->title, "保卫");
}

TEST(TPKillEnemyCfgTest, FourBlocks)
{
    PackResources pack;
    TPKillEnemyCfg table;
    EXPECT_EQ(table.getChallengeTheDeadValue(1, 2), 0);
    ASSERT_TRUE(table.initCfg());
    const TPKillEnemyPassInfo* k = table.getThroughPassKillEnemy();
    EXPECT_EQ(k->number1, 2);
    EXPECT_EQ(k->dayTime.tm_hour, 8);
    EXPECT_EQ(k->dayTime.tm_min, 5);
    EXPECT_EQ(k->dayTimes[0].tm_hour, 0);
    EXPECT_EQ(k->items.size(), 1u);
    EXPECT_EQ(k->groups.at(7).leadList, (IntList{1, 2}));
    EXPECT_EQ(k->groups.at(7).tailList, (IntList{3, 4}));
    EXPECT_EQ(k->groups.at(8).leadList, (IntList{1}));
    EXPECT_TRUE(k->groups.at(9).leadList.empty());
    EXPECT_EQ(k->groups.at(9).tailList, (IntList{1, 2}));
    EXPECT_EQ(k->groups.count(6), 0u);
    EXPECT_EQ(k->numberList7, (IntList{1, 0, 3}));
    EXPECT_EQ(k->numberList11, (IntList{1, 2}));
    EXPECT_EQ(k->numberMap, (std::map<int32_t, int32_t>{{5, 2}}));
    EXPECT_FLOAT_EQ(k->floatPairs[0][1], 1.5f);
    const TPKillEnemyPassInfo* d = table.getDuanWuPass();
    EXPECT_EQ(d->number1, 0);
    EXPECT_EQ(d->dates[0].tm_year, 115);
    EXPECT_EQ(d->dates[0].tm_mon, 5);
    EXPECT_EQ(d->dates[1].tm_mday, 22);
    const ChallengeTheDeadInfo* c = table.getChallengeTheDead();
    EXPECT_TRUE(c->groups.at(7).leadList.empty());
    EXPECT_EQ(c->groups.at(7).tailList, (IntList{9}));
    EXPECT_EQ(c->numberPair5[0], 3);
    ASSERT_EQ(c->grades.size(), 2u); // the five-piece grade is skipped
    EXPECT_EQ(c->grades[1].name, "中");
    EXPECT_EQ(table.getChallengeTheDeadValue(1, 2), 10);
    EXPECT_EQ(table.getChallengeTheDeadValue(3, 4), 30);
    EXPECT_EQ(table.getChallengeTheDeadValue(9, 9), 0);
    const FindTheOneInfo* f = table.getFindTheOne();
    EXPECT_EQ(f->rowLists, (std::vector<IntList>{{1, 2}, {}, {3}}));
    EXPECT_EQ(f->numberMap, (std::map<int32_t, int32_t>{{1, 10}}));

    const struct
    {
        const char* range;
        int32_t firstDay, lastDay;
    } ranges[] = {{"2015/6/20", 0, 0}, {"2015/6-2015/6/22", 0, 22}};
    for (const auto& r : ranges)
    {
        pack.set("GameConfig/csv/ThroughPassKillEnemy/DuanWuPass.csv",
                 std::string("a,b\nint,string\n1,") + r.range + "\n");
        TPKillEnemyCfg one;
        ASSERT_TRUE(one.initCfg());
        EXPECT_EQ(one.getDuanWuPass()->dates[0].tm_mday, r.firstDay) << r.range;
        EXPECT_EQ(one.getDuanWuPass()->dates[1].tm_mday, r.lastDay) << r.range;
    }
    pack.remove("GameConfig/csv/ThroughPassKillEnemy/ThroughPassKillEnemy.csv");
    GlobalLogCapture log;
    TPKillEnemyCfg missing;
    EXPECT_TRUE(missing.initCfg());
    EXPECT_EQ(log.count(5), 1);
    EXPECT_TRUE(missing.getFindTheOne()->rowLists.empty());
}

TEST(BiaoJvCfgTest, BandsScalingAndDraws)
{
    ASSERT_NE(globalManager(), nullptr);
    PackResources pack;
    BiaoJvCfg table;
    ASSERT_TRUE(table.initCfg());
    const struct
    {
        int32_t value, id; // 0: none
    } bands[] = {{15, 3}, {25, 7}, {31, 0}, {1, 0}, {45, 5}, {55, 0}};
    for (const auto& c : bands)
    {
        const BiaoJvMission* m = table.findMission(c.value);
        EXPECT_EQ(m ? m->id : 0, c.id) << c.value;
    }
    const BiaoJvMission* five = table.findMission(45);
    EXPECT_EQ(five->targetKeys, (IntList{1, 0, 2}));
    EXPECT_EQ(five->list6, (IntList{1, 2}));
    EXPECT_EQ(table.findMission(15)->numberPair13[1], 9);
    EXPECT_EQ(table.findMission(25)->numberPair13[0], 0);
    const struct
    {
        int32_t factorKey, kind, a, b;
    } scaled[] = {{2, 1, 500, 0}, {2, 2, 500, 0}, {2, 0, 250, 0}, {0, 0, 200, 0},
                  {1, 0, 0, 0},   {9, 0, 0, 0},   {-1, 0, 0, 0}};
    for (const auto& c : scaled)
        EXPECT_EQ(table.getScaledValueA(15, c.factorKey, c.kind), c.a) << c.factorKey << " " << c.kind;
    EXPECT_EQ(table.getScaledValueA(31, 0, 0), 0);
    EXPECT_EQ(table.getExtraValue(15, 1), 33);
    EXPECT_EQ(table.getExtraValue(15, 2), 0);

    BiaoJvTarget target;
    EXPECT_FALSE(table.pickTarget(15, 0, nullptr));
    EXPECT_FALSE(table.pickTarget(31, 0, &target));
    EXPECT_EQ(target.kind, 0);
    std::set<int32_t> grades;
    for (int i = 0; i < 200; ++i)
    {
        BiaoJvTarget t;
        ASSERT_TRUE(table.pickTarget(15, 0, &t)); // weights 3, 1, 0
        grades.insert(t.grade);
    }
    EXPECT_EQ(grades, (std::set<int32_t>{0, 1}));
    ASSERT_TRUE(table.pickTarget(15, 0, &target));
    EXPECT_EQ(target.kind, 117);
    EXPECT_EQ(target.targetKey, 5001);
    EXPECT_EQ(target.positionId, 4);
    EXPECT_LE(target.grade, 1);
    for (int i = 0; i < 20; ++i)
    {
        BiaoJvTarget t;
        if (table.pickTarget(25, 0, &t)) // weights 0, 0, 5; key 5002 has no position
            EXPECT_EQ(t.grade, 2);
        else
            EXPECT_EQ(t.targetKey, 5002);
    }

    pack.set("GameConfig/csv/BiaoJv/BiaoJvMissonSet.csv",
             "c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14,c15,c16,c17,c18,c19,c20\n"
             "int,int,int,string,int,int,string,int,int,string,int,int,string,string,int,int,int,float,float,float,"
             "int\n1,1,1,5001,2147483647,0,,2147483647,0,,2147483647,0,,,0,0,100,,1.25,,7\n"
             "2,2,2,5001,0,0,,0,0,,0,0,,,0,0,0\n");
    BiaoJvCfg extreme;
    ASSERT_TRUE(extreme.initCfg());
    ASSERT_TRUE(extreme.pickTarget(1, 0, &target));  // the weight total is clamped, not wrapped
    EXPECT_FALSE(extreme.pickTarget(2, 0, &target)); // weights 0, 0, 0: target drawn, no grade
    EXPECT_EQ(target.targetKey, 5001);
    EXPECT_EQ(extreme.getScaledValueB(1, 2, 1), 17);
    EXPECT_EQ(extreme.getScaledValueB(1, 2, 0), 8);
}

TEST(PassTablesTest, SectPassThroughPassAndTower)
{
    PackResources pack;
    MenPaiTPassCfg sect;
    ASSERT_TRUE(sect.initCfg());
    const MenPaiTPassConfig* c = sect.getConfig();
    EXPECT_EQ(c->timeA.tm_hour, 20);
    EXPECT_EQ(c->timeB.tm_hour, 0);
    ASSERT_EQ(c->places.size(), 3u);
    EXPECT_EQ(c->places[0].kind, 1);
    EXPECT_EQ(c->places[1].id, 7);
    EXPECT_EQ(c->places[2].text, "堂");
    EXPECT_EQ(c->sectByPlaceId, (std::map<int32_t, int32_t>{{7, 4}}));
    EXPECT_EQ(c->listsById.size(), 1u);
    EXPECT_EQ(c->listsById.at(1).size(), 11u);
    EXPECT_FLOAT_EQ(c->pairA[1], 2.5f);
    EXPECT_EQ(c->numberMap, (std::map<int32_t, int32_t>{{12, 0}}));
    EXPECT_EQ(c->triple, (IntList{0, 0, 0}));
    EXPECT_FLOAT_EQ(c->floatTriple[2], 3.0f);
    EXPECT_EQ(c->numberMaps.size(), 3u);
    EXPECT_TRUE(c->numberMaps.at(2).empty());
    ASSERT_TRUE(sect.initCfg());
    EXPECT_EQ(sect.getConfig()->places.size(), 6u);

    ThroughPassCfg through;
    ASSERT_TRUE(through.initCfg());
    const std::vector<ThroughPassPeriod>* periods = through.getPeriods();
    ASSERT_EQ(periods->size(), 3u);
    EXPECT_EQ((*periods)[0].firstDate.tm_year, 2015);
    EXPECT_EQ((*periods)[0].firstDate.tm_mon, 6);
    EXPECT_EQ((*periods)[0].secondDate.tm_year, 0);
    EXPECT_EQ((*periods)[0].secondTime.tm_sec, 59);
    EXPECT_EQ((*periods)[1].firstDate.tm_year, 2016);
    const ThroughPassConfig* t = through.getConfig();
    EXPECT_EQ(t->clockTime.tm_hour, 10);
    EXPECT_EQ(t->valueListA, (IntList{4, 8, 15, 16}));
    EXPECT_EQ(t->valueListB, (IntList{4}));
    EXPECT_EQ(t->valuePair[0], 0);
    EXPECT_TRUE(t->valueQuintet.empty());
    EXPECT_EQ(t->valueTriple, (IntList{1, 2, 3}));
    EXPECT_EQ(t->quads.size(), 4u);
    EXPECT_EQ(t->groupText, "组");
    pack.remove("GameConfig/csv/ThroughPass/ThroughPass.csv");
    ThroughPassCfg missing;
    EXPECT_TRUE(missing.initCfg());
    EXPECT_TRUE(missing.getPeriods()->empty());

    SuoYaoTaCfg tower;
    ASSERT_TRUE(tower.initCfg());
    EXPECT_EQ(tower.getRecords()->size(), 2u);
    EXPECT_EQ(tower.getRecord(5)->valueList, (IntList{3, 1, 4, 1, 5}));
    EXPECT_EQ(tower.getRecord(5)->valueB, 0);
    EXPECT_EQ(tower.getRecord(0)->text, "无号");
    EXPECT_EQ(tower.getRecord(6), nullptr);
    pack.remove("GameConfig/csv/SuoYaoTa/SuoYaoTa.csv");
    EXPECT_FALSE(tower.initCfg());
    EXPECT_EQ(tower.getRecords()->size(), 2u);
}
