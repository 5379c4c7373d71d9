// The fame, event, pass and achievement tables of the manager: each load step against the pack with one file
// taken out, what each table answers after the load, and each table's edge cases.
#include "GameTestSupport.h"

#include "config/ConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "tables/activity/BeatVasariActvCfg.h"
#include "tables/activity/BiWuScoreCfg.h"
#include "tables/activity/ChuYouCfg.h"
#include "tables/activity/HeiLongMieShiCfg.h"
#include "tables/activity/JingWuCfg.h"
#include "tables/activity/NianShouActvCfg.h"
#include "tables/activity/NineHeadBattleCfg.h"
#include "tables/activity/ReturnRewardCfg.h"
#include "tables/activity/RiddleGameActvCfg.h"
#include "tables/fame/LifeFameLevelCfg.h"
#include "tables/house/HouseSnowManScrawlCfg.h"
#include "tables/mount/MountShoutCfg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using Tavik::String;
using IntList = std::vector<int32_t>;

namespace
{

const LoadStep* stepOf(ConfigTableId table)
{
    for (auto steps : {startupLoadSteps(), fullLoadSteps()})
        for (const LoadStep& step : steps)
            if (step.table == table)
                return &step;
    return nullptr;
}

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
    struct Case
    {
        ConfigTableId table;
        const char* missing;
        const char* message; // null: nothing at level 5
        StepOutcome outcome;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases)
    {
        const LoadStep* step = stepOf(c.table);
        ASSERT_NE(step, nullptr) << configTableName(c.table);
        {
            PackResources pack;
            ASSERT_TRUE(pack.locator.files.count(c.missing)) << c.missing;
            pack.remove(c.missing);
            GlobalLogCapture log;
            auto mgr = std::make_unique<ConfigFileMgr>();
            EXPECT_EQ(mgr->runStep(*step, nullptr), c.outcome) << c.missing;
            if (c.message)
                EXPECT_EQ(log.count(5, c.message), 1) << c.message;
            else
                EXPECT_EQ(log.count(5), 0) << c.missing;
        }
        PackResources pack;
        auto mgr = std::make_unique<ConfigFileMgr>();
        EXPECT_EQ(mgr->runStep(*step, nullptr), StepOutcome::Loaded) << configTableName(c.table);
    }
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
