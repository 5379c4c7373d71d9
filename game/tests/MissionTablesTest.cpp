// Mount skills, chief disciples, pet trade, loading screens, the star atlas, animal protection, the pet camp
// and the random-target set's mission tables: their loads against the pack, their lookups, the edge cases of
// their cells and the target draws on a seeded generator.
#include "LoadStepCases.h"

#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"
#include "tables/activity/PetCampCfg.h"
#include "tables/activity/ProtectAnimalCfg.h"
#include "tables/activity/StarAtlasCfg.h"
#include "tables/mission/RandomTargetCfg.h"
#include "tables/mount/MountSkillCfg.h"
#include "tables/pet/ChiefDiscipleCfg.h"
#include "tables/pet/PetTradeCfg.h"
#include "tables/world/LoadingCfg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <set>

using Tavik::String;

namespace
{

using Ints = std::vector<int32_t>;
using Texts = std::vector<String>;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The creatures and items the draws may find, and a fixed clock.
bool knownMonster(int32_t id)
{
    return id == 6001 || id == 9001 || id == 9002 || id == 9003;
}
bool knownItem(int32_t id)
{
    return id == 7002;
}
int64_t fixedNow()
{
    return 1000000;
}

// A random-target set loaded from the pack, with the fake checks.
struct LoadedTargets
{
    LoadedTargets()
    {
        set.setChecks({&knownMonster, &knownItem, &fixedNow});
        set.load();
    }
    PackResources pack;
    RandomTargetCfg set;
};

RandomTargetResult freshResult()
{
    RandomTargetResult r{};
    r.kind = -1;
    r.sourceId = -1;
    r.targetId = -1;
    r.positionId = -1;
    r.extra = -1;
    return r;
}

} // namespace

TEST(MissionTablesTest, LoadStepsMissingFilesAndThePack)
{
    using T = ConfigTableId;
    using O = StepOutcome;
    const LoadStepCase cases[] = {
        {T::MountSkillCfg, "GameConfig/csv/Mount/MountSkill.csv",
         "MountSkillCfg::load GameConfig/csv/Mount/MountSkill.csv 打开失败", O::Failed},
        {T::ChiefDiscipleCfg, "GameConfig/csv/ChiefDisciple/ChiefDisciple.csv",
         "ChiefDiscipleCfg::create [GameConfig/csv/ChiefDisciple/ChiefDisciple.csv]文件打开失败", O::Failed},
        {T::PetTradeCfg, "GameConfig/csv/PetTrade/PetTrade.csv",
         "PetTradeCenterCfg::load GameConfig/csv/PetTrade/PetTrade.csv打开失败", O::Failed},
        {T::LoadingCfg, "GameConfig/csv/Loading.csv", "LoadingCfgUnit::Init [GameConfig/csv/Loading.csv]文件打开失败",
         O::Failed},
        {T::StarAtlasCfg, "GameConfig/csv/StarAtlas.csv", "StarAtlasCfg::create GameConfig/csv/StarAtlas.csv 打开失败",
         O::Failed},
        {T::ProtectAnimalCfg, "GameConfig/csv/ProtectAnimal/ProtectAnimalBattle.csv",
         "ProtectAnimalCfg::create [GameConfig/csv/ProtectAnimal/ProtectAnimalBattle.csv]文件打开失败", O::Failed},
        {T::ProtectAnimalCfg, "GameConfig/csv/ProtectAnimal/ProtectAnimalAward.csv",
         "ProtectAnimalCfg::create [GameConfig/csv/ProtectAnimal/ProtectAnimalAward.csv]文件打开失败", O::Failed},
        {T::ProtectAnimalCfg, "GameConfig/csv/ProtectAnimal/ProtectAnimalGuidePath.csv",
         "ProtectAnimalCfg::create [GameConfig/csv/ProtectAnimal/ProtectAnimalGuidePath.csv]文件打开失败", O::Failed},
        {T::ProtectAnimalCfg, "GameConfig/csv/ProtectAnimal/ProtectAnimalMonster.csv",
         "ProtectAnimalCfg::create 文件打开失败GameConfig/csv/ProtectAnimal/ProtectAnimalMonster.csv", O::Failed},
        {T::ProtectAnimalCfg, "GameConfig/csv/ProtectAnimal/ProtectAnimalCfg.csv",
         "ProtectAnimalCfg::create [GameConfig/csv/ProtectAnimal/ProtectAnimalCfg.csv]文件打开失败", O::Failed},
        {T::PetCampCfg, "GameConfig/csv/WarSystem/PetCamp/PetCampCfg.csv",
         "PetCampCfg::create [GameConfig/csv/WarSystem/PetCamp/PetCampCfg.csv]文件打开失败", O::Loaded},
        {T::PetCampCfg, "GameConfig/csv/WarSystem/PetCamp/PetCampMissionCfg.csv",
         "PetCampCfg::create [GameConfig/csv/WarSystem/PetCamp/PetCampMissionCfg.csv]文件打开失败", O::Loaded},
        {T::PetCampCfg, "GameConfig/csv/WarSystem/PetCamp/PetCampFuLing.csv",
         "PetCampCfg::create [GameConfig/csv/WarSystem/PetCamp/PetCampFuLing.csv]文件打开失败", O::Loaded},
        {T::PetCampCfg, "GameConfig/csv/WarSystem/PetCamp/PetCampAward.csv",
         "PetCampCfg::create [GameConfig/csv/WarSystem/PetCamp/PetCampAward.csv]文件打开失败", O::Loaded},
    };
    for (const LoadStepCase& c : cases)
        checkLoadStep(c);

    // Every loader of the random-target set: a missing file is logged and the load still succeeds.
    const char* const files[] = {"RandomCareerMission.csv",
                                 "RandomGhostKill.csv",
                                 "RandomTreasureFind.csv",
                                 "RandomZhiYuan.csv",
                                 "RandomRunExercise.csv",
                                 "RandomBanPaiDaily.csv",
                                 "QiYuMission/QiYuMission.csv",
                                 "QiYuMission/QiYuBattle.csv",
                                 "QiYuMission/QiYuAward.csv",
                                 "ZhuMo/zhumomission.csv",
                                 "RunBusinessCfg.csv",
                                 "ChiefMissionCfg.csv",
                                 "XunCheng.csv",
                                 "QingHua.csv",
                                 "NewYearCycle.csv",
                                 "FenQiZhiZhuiMission/FenQiZhiZhui.csv",
                                 "FenQiZhiZhuiMission/FenQiZhiZhuiChain.csv",
                                 "FenQiZhiZhuiMission/FenQiNpcPosition.csv"};
    const char* const loaders[] = {"initCareerRandomTargetCfg",
                                   "initGhostKillRandomTargetCfg",
                                   "initTreasureRandomTargetCfg",
                                   "initZhiYuanRandomTargetCfg",
                                   "initRunExerciseRandomTargetCfg",
                                   "initBanPaiDailyRandomTargetCfg",
                                   "InitQiYuMissionCfg",
                                   "InitQiYuBattleCfg",
                                   "InitQiYuAwardCfg",
                                   "InitZhuMoCfg",
                                   "initRunBusinessCfg",
                                   "initChiefMissionCfg",
                                   "initXunChengMissionCfg",
                                   "initQingHuaRandomTargetCfg",
                                   "initNewYearCycleRandomTargetCfg",
                                   "initFenQiZhiZhuiMissionCfg",
                                   "initFenQiZhiZhuiMissionCfg",
                                   "initFenQiZhiZhuiMissionCfg"};
    std::vector<LoadStepCase> targetCases;
    std::vector<std::string> texts;
    texts.reserve(std::size(files) + 2);
    for (size_t i = 0; i < std::size(files); ++i)
    {
        const std::string path = std::string("GameConfig/csv/Mission/") + files[i];
        texts.push_back("RandomTargetCfg::" + std::string(loaders[i]) + " [" + path + "]文件打开失败");
    }
    for (const char* chainFile : {"MissionChain.csv", "MissionNpcPosition.csv"})
        texts.push_back("RandomTargetCfg::initMissionChainCfg [GameConfig/csv/MissionChain/" + std::string(chainFile) +
                        "]文件打开失败");
    std::vector<std::string> paths;
    for (const char* f : files)
        paths.push_back(std::string("GameConfig/csv/Mission/") + f);
    paths.push_back("GameConfig/csv/MissionChain/MissionChain.csv");
    paths.push_back("GameConfig/csv/MissionChain/MissionNpcPosition.csv");
    for (size_t i = 0; i < paths.size(); ++i)
        checkLoadStep({T::RandomTargetCfg, paths[i].c_str(), texts[i].c_str(), O::Loaded});
}

TEST(MissionTablesTest, LogLinesOfFixedLines)
{
    const struct
    {
        const char* missing;
        const char* source; // the file name part of the record
        int line;
        bool petCamp;
    } cases[] = {
        {"GameConfig/csv/Mission/RandomGhostKill.csv", "TargetRandomCfg", 978, false},
        {"GameConfig/csv/Mission/RandomZhiYuan.csv", "TargetRandomCfg", 1124, false},
        {"GameConfig/csv/Mission/RandomRunExercise.csv", "TargetRandomCfg", 1220, false},
        {"GameConfig/csv/Mission/RandomBanPaiDaily.csv", "TargetRandomCfg", 1465, false},
        {"GameConfig/csv/Mission/RunBusinessCfg.csv", "TargetRandomCfg", 3471, false},
        {"GameConfig/csv/Mission/QingHua.csv", "TargetRandomCfg", 395, false},
        {"GameConfig/csv/Mission/NewYearCycle.csv", "TargetRandomCfg", 646, false},
        {"GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhui.csv", "TargetRandomCfg", 3831, false},
        {"GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhuiChain.csv", "TargetRandomCfg", 3881, false},
        {"GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiNpcPosition.csv", "TargetRandomCfg", 3936, false},
        {"GameConfig/csv/WarSystem/PetCamp/PetCampCfg.csv", "PetCampCfg", 37, true},
        {"GameConfig/csv/WarSystem/PetCamp/PetCampMissionCfg.csv", "PetCampCfg", 212, true},
        {"GameConfig/csv/WarSystem/PetCamp/PetCampFuLing.csv", "PetCampCfg", 346, true},
        {"GameConfig/csv/WarSystem/PetCamp/PetCampAward.csv", "PetCampCfg", 417, true},
    };
    for (const auto& c : cases)
    {
        PackResources pack;
        pack.remove(c.missing);
        GlobalLogCapture log;
        if (c.petCamp)
            PetCampCfg().create();
        else
            RandomTargetCfg().load();
        const std::vector<std::string> records = log.records(5);
        const std::string where = "|" + std::string(c.source) + "|" + std::to_string(c.line) + "|";
        int found = 0;
        for (const std::string& r : records)
            found += r.find(where) != std::string::npos && r.find(c.missing) != std::string::npos;
        EXPECT_EQ(found, 1) << c.missing;
    }
}

TEST(MissionTablesTest, MountSkillsByHeader)
{
    PackResources pack;
    MountSkillCfg skills;
    ASSERT_TRUE(skills.load());
    const MountSkillCfgRecord* wind = skills.getMountSkillCfg(1); // "技能id" matches "技能ID"
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->name, "疾风");
    EXPECT_EQ(wind->type, MOUNT_SKILL_PASSIVE);
    EXPECT_EQ(wind->resource, "res1");
    EXPECT_EQ(wind->effects.size(), 2u); // two "技能效果" columns, in column order
    EXPECT_EQ(wind->description, "奔跑");
    const MountSkillCfgRecord* charge = skills.getMountSkillCfg(2);
    EXPECT_EQ(charge->name, "冲锋二"); // the later row whole
    EXPECT_EQ(charge->type, MOUNT_SKILL_ACTIVE);
    EXPECT_EQ(charge->effects.size(), 1u);
    EXPECT_EQ(charge->description, "后来");
    EXPECT_EQ(skills.getMountSkillCfg(3)->type, MOUNT_SKILL_NONE);
    EXPECT_TRUE(skills.getMountSkillCfg(3)->effects.empty());
    EXPECT_EQ(skills.getMountSkillCfg(4), nullptr);

    pack.set("GameConfig/csv/Mount/MountSkill.csv", "技能名称,技能类型\r\nstring,string\r\n甲,被动\r\n乙,主动\r\n");
    ASSERT_TRUE(skills.load()); // replaces the table; without an id column every row is id 0
    EXPECT_EQ(skills.getMountSkillCfg(1), nullptr);
    EXPECT_EQ(skills.getMountSkillCfg(0)->name, "乙");
    pack.remove("GameConfig/csv/Mount/MountSkill.csv");
    EXPECT_FALSE(skills.load());
    EXPECT_NE(skills.getMountSkillCfg(0), nullptr); // a failed load keeps the table
}

TEST(MissionTablesTest, ChiefDiscipleCells)
{
    PackResources pack;
    ChiefDiscipleCfg disciples;
    EXPECT_EQ(disciples.getFirstRecord(), nullptr);
    ASSERT_TRUE(disciples.create("GameConfig/csv/ChiefDisciple/ChiefDisciple.csv"));
    const ChiefDiscipleCfgRecord* r = disciples.getFirstRecord(); // ids 3, 7 and 12: the smallest
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, 3);
    EXPECT_EQ(r->colonPairs[0].first, 0); // two pieces: nothing set
    EXPECT_EQ(r->colonPairs[1].first, 3); // three pieces: the first two
    EXPECT_EQ(r->colonPairs[1].second, 4);
    EXPECT_EQ(r->colonPairs[2].first, 0); // a colon at the end adds no piece
    EXPECT_EQ(r->mainEntry.values[3], 4);
    EXPECT_EQ(r->mainEntry.text, "主");
    ASSERT_EQ(r->entryList.size(), 2u); // four pieces and an empty cell add nothing
    EXPECT_EQ(r->entryList[0].text, "乙");
    EXPECT_EQ(r->entryList[1].text, "丁");
    EXPECT_EQ(r->pairs[0].first, 5);
    EXPECT_EQ(r->pairs[0].second, 0);
    EXPECT_EQ(r->pairs[1].first, 0); // the empty first piece counts
    EXPECT_EQ(r->pairs[1].second, 6);
    EXPECT_EQ(r->groups[0].value, 18);
    EXPECT_EQ(r->groups[0].firstPair.second, 20);
    EXPECT_EQ(r->groups[0].secondPair.first, 0);
    ASSERT_EQ(r->shortEntryList.size(), 2u);
    EXPECT_EQ(r->shortEntryList[1].values[0], 4);
    EXPECT_EQ(r->shortEntryList[1].text, "末");

    pack.set("twice.csv", table("int,int", {"1,1", "1,2"}));
    ChiefDiscipleCfg twice;
    ASSERT_TRUE(twice.create("twice.csv"));
    EXPECT_EQ(twice.getFirstRecord()->value1, 2); // the later row of an id
    EXPECT_FALSE(twice.create("missing.csv"));
}

TEST(MissionTablesTest, PetTradeGroups)
{
    PackResources pack;
    PetTradeCfg trade;
    EXPECT_TRUE(trade.getPetTradeList(1).empty());
    ASSERT_TRUE(trade.load());
    const PetTradeCfgRecord* first = trade.getPetTradeRecord(5001, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "甲二"); // the later row of the group and item
    EXPECT_EQ(first->value4, 40);
    EXPECT_EQ(trade.getPetTradeRecord(5001, 2)->text, "丙"); // the group chooses
    EXPECT_EQ(trade.getPetTradeRecord(5001, 3), nullptr);
    EXPECT_EQ(trade.getPetTradeRecord(9999, 1), nullptr);
    EXPECT_EQ(trade.getPetTradeRecord(0, 0)->text, "零"); // empty cells: group 0
    Texts texts;
    for (const PetTradeCfgRecord& r : trade.getPetTradeList(1))
        texts.push_back(r.text);
    EXPECT_EQ(texts, (Texts{"甲", "乙", "甲二"}));
    EXPECT_TRUE(trade.getPetTradeList(3).empty());
    ASSERT_TRUE(trade.load()); // a load replaces both containers
    EXPECT_EQ(trade.getPetTradeList(1).size(), 3u);
}

TEST(MissionTablesTest, LoadingScreenGroups)
{
    PackResources pack;
    LoadingCfg loading;
    EXPECT_EQ(loading.getLoadingRecord(5), nullptr);
    ASSERT_TRUE(loading.load());
    const std::vector<LoadingCfgGroup>& groups = loading.getGroups();
    ASSERT_EQ(groups.size(), 4u); // (1, 10) twice, (1, 20), (30, 20) and the row whose bounds do not read
    ASSERT_EQ(groups[0].records.size(), 2u);
    const LoadingCfgRecord& first = groups[0].records[0];
    EXPECT_EQ(first.backgrounds, (Texts{"bg1", "bg2"}));
    EXPECT_EQ(first.flaggedBackgrounds, (Texts{"f1", "", "f2"}));
    EXPECT_EQ(first.tips, (Texts{"提示一", "提示二"}));
    EXPECT_TRUE(groups[3].records[0].backgrounds.empty()); // columns 1 to 3 are not read
    std::srand(11);
    std::set<String> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(loading.getLoadingRecord(5)->backgrounds[0]);
    EXPECT_EQ(seen, (std::set<String>{"bg1", "bg3"}));
    EXPECT_EQ(loading.getLoadingRecord(15)->backgrounds[0], "bg4"); // the first group that holds the number
    const struct
    {
        int32_t number;
    } misses[] = {{25}, {0}, {-1}, {kMax}, {std::numeric_limits<int32_t>::min()}};
    for (const auto& m : misses)
        EXPECT_EQ(loading.getLoadingRecord(m.number), nullptr) << m.number;

    // Spaces inside quotes: removed from the backgrounds before the split, kept in the tips.
    pack.set("GameConfig/csv/Loading.csv", "a,b,c,d\r\nstring,string,string,string\r\n"
                                           "\"1#10\",\" a#b \",\" c \",\" d # e \"\r\n");
    LoadingCfg quoted;
    ASSERT_TRUE(quoted.load());
    const LoadingCfgRecord* q = quoted.getLoadingRecord(1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->backgrounds, (Texts{"a", "b"}));
    EXPECT_EQ(q->flaggedBackgrounds, Texts{"c"});
    EXPECT_EQ(q->tips, (Texts{" d ", " e "}));
}

TEST(MissionTablesTest, StarAtlasStagesAndConditions)
{
    PackResources pack;
    StarAtlasCfg atlas;
    ASSERT_TRUE(atlas.create());
    EXPECT_EQ(atlas.getStars().size(), 3u);
    EXPECT_EQ(atlas.getStar(2)->name, "天璇"); // the first star of an id
    const StarAtlasCfgRecord* star = atlas.getStar(1);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->costs, (std::vector<std::pair<int32_t, int32_t>>{{10, 20}}));
    EXPECT_EQ(star->image, "img1");
    EXPECT_EQ(star->image2, "img2");
    ASSERT_EQ(star->stages.size(), 5u);
    const struct
    {
        int stage;
        int32_t type;
        Ints ids;
        int32_t min;
        int32_t max;
        int32_t total;
    } conditions[] = {{1, STAR_CONDITION_BATTLE, {7}, 1, kMax, 0},
                      {2, STAR_CONDITION_STAMINA, {3}, 10, 20, 100},
                      {3, STAR_CONDITION_ITEMS, {1001, 1002}, 5, kMax, 50},
                      {4, STAR_CONDITION_NONE, {}, 0, 0, 0},
                      {5, STAR_CONDITION_BATTLE, {8}, 2, kMax, 0}};
    for (const auto& c : conditions)
    {
        const StarAtlasStage* s = atlas.getStage(1, c.stage);
        ASSERT_NE(s, nullptr) << c.stage;
        EXPECT_EQ(s->conditionType, c.type) << c.stage;
        EXPECT_EQ(s->conditionIds, c.ids) << c.stage;
        EXPECT_EQ(s->conditionMin, c.min) << c.stage;
        EXPECT_EQ(s->conditionMax, c.max) << c.stage;
        EXPECT_EQ(s->conditionTotal, c.total) << c.stage;
    }
    const StarAtlasStage* stage1 = atlas.getStage(1, 1);
    EXPECT_EQ(stage1->label, "阶1");
    EXPECT_EQ(stage1->caption, "标题1");
    ASSERT_EQ(stage1->effects.size(), 2u);
    EXPECT_NE(stage1->effects[0].kind, 0);
    EXPECT_EQ(stage1->effects[1].kind, 108);
    EXPECT_EQ(stage1->effects[1].text, "(全属性多属性效果#1)");
    EXPECT_EQ(stage1->stageText, "文1");
    EXPECT_EQ(stage1->extraTexts, (Texts{"x", "y"}));
    EXPECT_TRUE(atlas.getStage(1, 2)->effects.empty());
    for (int32_t stage : {0, 6, -1})
        EXPECT_EQ(atlas.getStage(1, stage), nullptr) << stage;
    EXPECT_EQ(atlas.getStage(99, 1), nullptr);

    // A short condition stops the load (logged); an empty one stops it silently; the stars before stay.
    const std::string head = "1,星,0,,0,a#b";
    const struct
    {
        const char* condition;
        bool result;
        int logged;
        int32_t min; // of the first stage when the load goes on
    } cells[] = {{"战斗ID#7", false, 1, 0}, {"", false, 0, 0}, {"战斗ID#7##9", true, 0, 0}, {"任务#1#2", true, 0, 0}};
    for (const auto& c : cells)
    {
        std::string row = head;
        for (int n = 0; n < 5; ++n)
            row += std::string(",s,") + (n == 0 ? c.condition : "战斗ID#1#1") + ",,,";
        pack.set(
            "GameConfig/csv/StarAtlas.csv",
            table("int,string,int,string,int,string,string,string,string,string,string,string,string,string,string,"
                  "string,string,string,string,string,string,string,string,string,string,string,string,string,"
                  "string,string,string",
                  {"9,前,0,,0,a#b,s,战斗ID#1#1,,,,s,战斗ID#1#1,,,,s,战斗ID#1#1,,,,s,战斗ID#1#1,,,,s,战斗ID#1#1",
                   row.c_str()}));
        GlobalLogCapture log;
        StarAtlasCfg one;
        EXPECT_EQ(one.create(), c.result) << c.condition;
        EXPECT_EQ(log.count(5, "StarAtlasCfg::parseStageCondition 条件[战斗ID],配置错误,需要3个参数"), c.logged)
            << c.condition;
        EXPECT_NE(one.getStar(9), nullptr) << c.condition;
        EXPECT_EQ(one.getStar(1) != nullptr, c.result) << c.condition;
        if (c.result)
        {
            EXPECT_EQ(one.getStage(1, 1)->conditionMin, c.min) << c.condition;
        }
    }
}

TEST(MissionTablesTest, AnimalProtectionTables)
{
    PackResources pack;
    ProtectAnimalCfg animals;
    EXPECT_EQ(animals.getRandomMonsterId(), -1);
    EXPECT_EQ(animals.getCfgRowCount(), 0);
    ASSERT_TRUE(animals.create());
    const ProtectAnimalBattleRecord* battle = animals.getBattle(1);
    ASSERT_EQ(battle->groups.size(), 2u); // the lone 7 is skipped
    EXPECT_EQ(battle->groups[0].head, 5);
    EXPECT_EQ(battle->groups[0].values, (Ints{1, 2}));
    EXPECT_EQ(battle->groups[1].head, 9);
    const ProtectAnimalAwardRecord* award = animals.getAward(1);
    EXPECT_EQ(award->column1First, 0); // three parts
    EXPECT_EQ(award->column2Second, 4);
    EXPECT_EQ(award->column4First, 1);
    EXPECT_EQ(award->column6, 6);

    const ProtectAnimalGuidePath* two = animals.getGuidePath(2);
    ASSERT_NE(two, nullptr);
    using Points = std::vector<std::pair<int16_t, int16_t>>;
    const auto points = [](const std::vector<ProtectAnimalPoint>& list)
    {
        Points out;
        for (const ProtectAnimalPoint& p : list)
            out.emplace_back(p.x, p.y);
        return out;
    };
    EXPECT_EQ(points(two->firstPoints.at(1)), (Points{{1, 1}}));
    EXPECT_EQ(points(two->secondPoints.at(1)), (Points{{2, 2}, {3, 3}}));
    EXPECT_EQ(points(two->firstPoints.at(3)), (Points{{10, 20}, {30, 40}}));
    EXPECT_TRUE(two->secondPoints.at(3).empty());                  // one group of three pieces
    const ProtectAnimalGuidePath* one = animals.getGuidePath(257); // 257 is path 1, its later row
    ASSERT_EQ(one, animals.getGuidePath(1));
    EXPECT_EQ(points(one->firstPoints.at(1)), (Points{{5, 5}}));
    EXPECT_EQ(one->secondPoints.count(1), 0u); // an empty cell adds no key
    EXPECT_EQ(one->firstPoints.count(3), 0u);
    EXPECT_EQ(points(one->secondPoints.at(3)), (Points{{6, 6}}));
    EXPECT_TRUE(animals.getGuidePath(3)->firstPoints.empty());

    EXPECT_EQ(animals.getMonster(11)->column3, "怪");
    EXPECT_FLOAT_EQ(animals.getMonster(11)->column4, 0.5f);
    std::srand(5);
    std::set<int32_t> drawn;
    for (int i = 0; i < 40; ++i)
        drawn.insert(animals.getRandomMonsterId());
    EXPECT_EQ(drawn, (std::set<int32_t>{11, 12}));

    const ProtectAnimalCfgRecord* row = animals.getCfgRow(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->column2Values, (Ints{1, 2, 3}));
    EXPECT_EQ(row->column3Second, 5);
    EXPECT_EQ(row->column4First, 6);
    ASSERT_EQ(row->targets.size(), 3u); // the lone 400 is skipped
    const struct
    {
        int32_t id;
        int32_t kind;
        Ints params;
    } targets[] = {{100, PROTECT_TARGET_MONSTER, {1, 2}}, {200, PROTECT_TARGET_LOGICOBJ, {}}, {300, 0, {3}}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(row->targets[i].id, targets[i].id);
        EXPECT_EQ(row->targets[i].kind, targets[i].kind) << targets[i].id;
        EXPECT_EQ(row->targets[i].params, targets[i].params) << targets[i].id;
    }
    EXPECT_EQ(row->monsterType, PROTECT_MONSTER_BOSS);                   // "boss怪"
    EXPECT_EQ(animals.getCfgRow(2)->monsterType, PROTECT_MONSTER_GUIDE); // the later row
    EXPECT_EQ(animals.getCfgRow(3)->monsterType, PROTECT_MONSTER_OTHER);
    EXPECT_EQ(animals.getCfgRowCount(), 3);

    // A main row whose column 3 is no a:b ends the load without a line; the rows before it stay.
    pack.set("GameConfig/csv/ProtectAnimal/ProtectAnimalCfg.csv",
             table("int,int,string,string,string", {"7,0,,1:1,2:2", "8,0,,5,2:2", "9,0,,1:1,2:2"}));
    GlobalLogCapture log;
    ProtectAnimalCfg bad;
    EXPECT_FALSE(bad.create());
    EXPECT_NE(bad.getCfgRow(7), nullptr);
    EXPECT_EQ(bad.getCfgRow(8), nullptr);
    EXPECT_EQ(bad.getCfgRow(9), nullptr);
    EXPECT_EQ(log.count(5), 0);

    pack.remove("GameConfig/csv/ProtectAnimal/ProtectAnimalAward.csv");
    ProtectAnimalCfg partial;
    EXPECT_FALSE(partial.create());
    EXPECT_NE(partial.getBattle(1), nullptr);
    EXPECT_EQ(partial.getGuidePath(2), nullptr);
    EXPECT_EQ(partial.getMonster(11), nullptr);
    EXPECT_EQ(log.count(5), 1);
}

TEST(MissionTablesTest, PetCampTables)
{
    PackResources pack;
    GlobalLogCapture log;
    PetCampCfg camp;
    ASSERT_TRUE(camp.create());
    const PetCampStrengthRecord* strength = camp.getStrength(1, 1);
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->icon, "icon1");
    ASSERT_EQ(strength->attributes.size(), 2u); // 阵营韧性#10 has two pieces: logged with the cell, skipped
    EXPECT_EQ(strength->attributes[0].attributeId, PET_CAMP_CRITICAL);
    EXPECT_EQ(strength->attributes[0].perTenThousand, 1);
    EXPECT_FLOAT_EQ(strength->attributes[0].value, 50.0f);
    EXPECT_EQ(strength->attributes[1].perTenThousand, 0);
    EXPECT_EQ(log.count(5, "PetCampCfg::init 附加属性1[阵营暴击#万分比#50;阵营韧性#10;HP#定值#5]"), 1);
    EXPECT_EQ(camp.getStrength(3, 2), nullptr); // a strength of camp 3 is dropped
    EXPECT_EQ(camp.getStrength(2, 3)->name, "智二");
    EXPECT_TRUE(camp.hasStrength(1, 1));
    EXPECT_FALSE(camp.hasStrength(1, 2));
    EXPECT_EQ(camp.getCampStrengths(1)->size(), 1u);
    EXPECT_EQ(camp.getCampStrengths(3), nullptr);
    EXPECT_EQ(camp.getStrengthCost(1)->silverCost, 100);
    EXPECT_EQ(camp.getStrengthCost(2), nullptr); // no silver cost
    EXPECT_EQ(camp.getStrengthCost(3)->renownCost, 30);
    EXPECT_EQ(camp.getMaxStrengthLevel(), 25);

    // Camp 1's levels 1, 2, 3 need 0, 200 and 100 renown: the walk stops at the first level not reached.
    const struct
    {
        int32_t renown;
        int32_t level; // -1: none
        int32_t next;
        int32_t value;
    } renowns[] = {{150, 1, 2, 17}, {250, 3, 3, 37}, {-5, -1, 0, 0}, {0, 1, 2, 17}};
    for (const auto& r : renowns)
    {
        const PetCampRenownLevelRecord* reached = camp.getRenownLevelByRenown(1, r.renown);
        EXPECT_EQ(reached ? reached->level : -1, r.level) << r.renown;
        EXPECT_EQ(camp.getRenownLevelKey(1, r.renown, false), r.level) << r.renown;
        EXPECT_EQ(camp.getRenownLevelKey(1, r.renown, true), r.next) << r.renown;
        EXPECT_EQ(camp.getRenownLevelValue(1, r.renown), r.value) << r.renown;
    }
    EXPECT_EQ(camp.getRenownLevel(3, 1)->name, "三营");  // a renown level makes its camp
    EXPECT_EQ(camp.getRenownLevelKey(2, 100, true), -1); // a camp without levels
    EXPECT_EQ(camp.getRenownLevelKey(5, 100, false), 0); // an absent camp
    EXPECT_EQ(camp.getAllRenownLevelValues(), (Ints{15, 25, 35, 45}));

    const PetCampMissionRecord* mission = camp.getMission(1);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->starGrade, 3);
    EXPECT_EQ(mission->number0, 1);
    EXPECT_FLOAT_EQ(mission->real1, 2.5f);
    EXPECT_EQ(mission->rangeHigh, 0);          // 6 does not split at "-"
    EXPECT_EQ(camp.getMission(2)->number0, 0); // five pieces
    EXPECT_EQ(camp.getMission(3)->rangeLow, 3);
    EXPECT_EQ(camp.getMission(3)->rangeHigh, 7);
    EXPECT_EQ(camp.getMission(0), nullptr);
    const struct
    {
        int32_t mission;
        int32_t count;
        bool reached;
    } counts[] = {{2, 10, true}, {2, 9, false}, {2, 11, true}, {77, 100, false}};
    for (const auto& c : counts)
        EXPECT_EQ(camp.isMissionCountReached(99, c.mission, c.count), c.reached) << c.mission << " " << c.count;
    EXPECT_EQ(camp.getMissionRange(1)->number5, 7);
    EXPECT_FLOAT_EQ(camp.getMissionRange(1)->real1, 1.5f);
    EXPECT_EQ(camp.getMissionRange(4)->kind, 2); // 258 keeps its low 8 bits
    EXPECT_EQ(camp.getMissionRange(3), nullptr); // first mission 0
    EXPECT_EQ(camp.getMissionRangeFirstMission(2), 11);
    EXPECT_EQ(camp.getMissionRangeFirstMission(3), 0);
    EXPECT_EQ(camp.getMissionRanges().size(), 3u);
    for (const auto& [id, inRanges] : {std::pair{10, true}, {15, true}, {25, false}, {0, false}})
        EXPECT_EQ(camp.isMissionInRanges(id), inRanges) << id;
    std::srand(7);
    for (int i = 0; i < 5; ++i)
    {
        Ints picked = camp.pickMissionRanges(2);
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(picked, (Ints{1, 2, 4}));
        const int32_t id = camp.getRandomMissionId();
        EXPECT_TRUE(id >= 1 && id <= 3) << id;
    }
    EXPECT_TRUE(camp.pickMissionRanges(258).empty());

    EXPECT_EQ(camp.getFuLing(1)->column1, 44); // 300 keeps its low 8 bits
    EXPECT_EQ(camp.getFuLing(1)->columns3[6], 9);
    EXPECT_EQ(camp.getFuLing(1)->column10, "尾");
    EXPECT_EQ(camp.getFuLing(0), nullptr);
    EXPECT_NE(camp.getFuLing(-1), nullptr);
    EXPECT_EQ(camp.getAward(1)->rangeHigh, 7);
    EXPECT_EQ(camp.getAward(0)->rangeLow, 0); // id 0 is stored
    EXPECT_EQ(camp.getAward(2)->rangeLow, 0);
    const struct
    {
        int32_t key;
        int32_t value;
    } fixed[] = {{1, 30}, {2, 10000}, {5, 1000}, {8, 50}, {12, 1}, {13, 0}, {0, 0}};
    for (const auto& f : fixed)
        EXPECT_EQ(camp.getFixedValue(f.key), f.value) << f.key;

    // A second load: the strengths follow the new first file, the missions merge.
    pack.set("GameConfig/csv/WarSystem/PetCamp/PetCampCfg.csv", table("int,string,int", {"5,新,1"}));
    pack.set("GameConfig/csv/WarSystem/PetCamp/PetCampMissionCfg.csv", table("int", {"9"}));
    ASSERT_TRUE(camp.create());
    EXPECT_EQ(camp.getStrength(1, 1), nullptr);
    EXPECT_NE(camp.getStrength(1, 5), nullptr);
    EXPECT_EQ(camp.getRenownLevel(1, 1), nullptr);
    EXPECT_NE(camp.getMission(1), nullptr);
    EXPECT_NE(camp.getMission(9), nullptr);
}

TEST(MissionTablesTest, PetCampAttributesThroughTheProvider)
{
    PackResources pack;
    ASSERT_TRUE(global()->initMapCfg());
    ASSERT_TRUE(global()->initConfigFileMgr());
    IPetCampCfg* camp = global()->getConfigFileMgr()->getPetCampCfg();
    const PetCampStrengthRecord* strength = camp->getStrength(1, 1);
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->attributes[1].attributeId, 22); // "HP" from the property table, loaded before
}

TEST(RandomTargetTablesTest, RangeTablesAndTheirLookups)
{
    LoadedTargets t;
    RandomTargetCfg& set = t.set;

    // Career rules: ranges compared unsigned, the smaller id first, the later row of an id whole.
    const struct
    {
        int32_t value;
        int32_t id; // 0: none
    } careers[] = {{5, 1}, {15, 2}, {35, 5}, {25, 0}, {0, 0}, {-1, 3}};
    for (const auto& c : careers)
    {
        const CareerRandomTargetRecord* r = set.getCareerTarget(c.value);
        EXPECT_EQ(r ? r->number : 0, c.id) << c.value;
    }
    const CareerRandomTargetRecord* career = set.getCareerTarget(5);
    EXPECT_EQ(career->itemChance, 5000);
    ASSERT_EQ(career->itemGroups.size(), 1u); // the entry 5 has one piece
    EXPECT_EQ(career->itemGroups[0].ids, (Ints{1, 2}));
    EXPECT_EQ(career->petGroups[0].weight, 2000);
    EXPECT_EQ(career->monsterIds, (Ints{11, 12}));
    EXPECT_EQ(career->npcIds, (Ints{21, 22}));
    EXPECT_EQ(career->column12Map, (std::map<int32_t, int32_t>{{1, 5}}));
    ASSERT_EQ(career->column14Triples.size(), 1u);
    EXPECT_EQ(career->column18List, (Ints{1, 0, 2}));
    EXPECT_EQ(career->column19Lists, (std::map<int32_t, Ints>{{1, {9}}}));
    EXPECT_TRUE(career->column21Map.empty());
    EXPECT_EQ(set.getCareerTarget(15)->itemGroups[0].ids, (Ints{0, 3})); // 7##3, the later row of id 2
    ASSERT_EQ(set.getCareerTarget(35)->itemGroups.size(), 1u);           // 5;7#1#2;;9#
    EXPECT_EQ(set.getCareerTarget(35)->itemGroups[0].weight, 7);

    // Ghost kills: ids under 1000 by range (unsigned), the others by match key.
    const struct
    {
        int32_t value;
        int32_t byRange;
        int32_t byKey;
    } ghosts[] = {{3, 20, 0}, {5, 10, 0}, {-1, 10, 0}, {0, 0, 0}, {77, 10, 1500}, {88, 10, 1001}};
    for (const auto& g : ghosts)
    {
        const GhostKillRecord* byRange = set.getGhostKillTarget(g.value);
        const GhostKillRecord* byKey = set.getGhostKillTargetByKey(g.value);
        EXPECT_EQ(byRange ? byRange->id : 0, g.byRange) << g.value;
        EXPECT_EQ(byKey ? byKey->id : 0, g.byKey) << g.value;
    }
    EXPECT_EQ(set.getGhostKillTarget(3)->listA, Ints{9}); // the later row of id 20
    EXPECT_EQ(set.getGhostKillTarget(3)->numberA, 6);

    const TreasureFindRecord* treasure = set.getTreasureTarget(10);
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->id, 1);
    EXPECT_EQ(treasure->listsA, (std::vector<Ints>{{1, 2}, {}, {3}}));
    EXPECT_TRUE(treasure->listsB.empty());
    EXPECT_EQ(set.getTreasureTarget(-1)->id, 1); // 10 to -1 holds every larger and every negative value
    EXPECT_EQ(set.getTreasureTarget(5)->id, 3);  // -5 to 5 holds nothing

    const struct
    {
        int32_t first;
        int32_t second;
        int32_t id;
    } exercises[] = {{35, 15, 1}, {15, 35, 0}, {150, -5, 2}, {150, 5, 2}, {-5, -5, 0}, {35, 25, 0}};
    for (const auto& e : exercises)
    {
        const RunExerciseRecord* r = set.getRunExerciseTarget(e.first, e.second);
        EXPECT_EQ(r ? r->id : 0, e.id) << e.first << " " << e.second;
    }
    const RunExerciseRecord* exercise = set.getRunExerciseTarget(35, 15);
    ASSERT_EQ(exercise->column8.size(), 2u); // 3#100;4;5#1#2
    EXPECT_EQ(exercise->column8[1].key, 5);
    EXPECT_EQ(exercise->column8[1].values, (Ints{1, 2}));

    EXPECT_EQ(set.getBanPaiDailyTarget(5)->id, 1);
    EXPECT_EQ(set.getBanPaiDailyTarget(-1)->id, 3);
    EXPECT_EQ(set.getBanPaiDailyTarget(0), nullptr);
    const BanPaiDailyRecord* daily = set.getBanPaiDailyTarget(5);
    ASSERT_EQ(daily->targetPairs.size(), 2u); // 1#2;3;4#5#6;7#8
    EXPECT_EQ(daily->targetPairs[1].first, 7);
    ASSERT_EQ(daily->column23.size(), 1u);
    EXPECT_EQ(daily->column4.size(), 1u);
    EXPECT_EQ(set.getBanPaiShangYeTarget(5), nullptr); // its loader is not in the load order
    set.initBanPaiShangYeRandomTargetCfg();
    EXPECT_EQ(set.getBanPaiShangYeTarget(5)->column9, Ints{9});

    // Run business: ranges compared signed.
    EXPECT_EQ(set.getRunBusinessTarget(-1)->id, 2);
    EXPECT_EQ(set.getRunBusinessTarget(0)->id, 2);
    EXPECT_EQ(set.getRunBusinessTarget(5)->id, 1);
    EXPECT_EQ(set.getRunBusinessTarget(11), nullptr);
    EXPECT_EQ(set.getRunBusinessTargetById(3)->high, 0); // a one-piece range cell
    EXPECT_EQ(set.getRunBusinessTargetById(1)->value8, 8);
    EXPECT_EQ(set.getRunBusinessTargetById(1)->otherValue, 0);

    // QingHua and New-Year cycle: no range gives the smallest id.
    const struct
    {
        int32_t value;
        int32_t qingHua;
        int32_t cycle;
    } cycles[] = {{2, 1, 4}, {4, 1, 4}, {5, 2, 4}, {0, 1, 4}, {-1, 2, 4}, {15, 2, 4}, {25, 2, 5}};
    for (const auto& c : cycles)
    {
        EXPECT_EQ(set.getQingHuaTarget(c.value)->id, c.qingHua) << c.value;
        EXPECT_EQ(set.getNewYearCycleTarget(c.value)->id, c.cycle) << c.value;
    }
    const QingHuaRecord* q = set.getQingHuaTarget(5);
    ASSERT_EQ(q->column3.size(), 1u); // 7;8#1#2;9#
    EXPECT_EQ(q->column3[0].key, 8);
    EXPECT_EQ(q->column4A, 0); // 5# has one piece
    EXPECT_EQ(q->column5C, 3);
    EXPECT_EQ(q->column6A, 6);
    EXPECT_EQ(q->column8First, 8);
    EXPECT_EQ(q->column8Rest, (Ints{1, 2}));
    EXPECT_EQ(q->column9First, 9);
    EXPECT_TRUE(q->column9Rest.empty());
    EXPECT_EQ(q->column12A, 10);
    EXPECT_EQ(q->column12B, 44); // 300 keeps its low 8 bits
    EXPECT_FLOAT_EQ(q->column18A, 1.5f);
    EXPECT_FLOAT_EQ(q->column19A, 0.0f);             // three pieces
    EXPECT_EQ(set.getQingHuaTarget(2)->column4A, 0); // 5##6 has three pieces
    const NewYearCycleRecord* cycle = set.getNewYearCycleTarget(15);
    EXPECT_EQ(cycle->column9[0].values, (Ints{9, 9}));
    EXPECT_EQ(cycle->column18.size(), 1u);
    EXPECT_EQ(cycle->column22B, 2);
    EXPECT_EQ(cycle->column23A, 0);
    EXPECT_EQ(cycle->column27, 27);

    const std::vector<int32_t>* zhuMo = set.getZhuMoMission(45);
    ASSERT_NE(zhuMo, nullptr);
    EXPECT_EQ(*zhuMo, Ints{3}); // key 1 (40 to 60) before key 2 (1 to 50)
    EXPECT_EQ(*set.getZhuMoMission(10), (Ints{1, 2}));
    EXPECT_EQ(set.getZhuMoMission(61), nullptr);
    EXPECT_EQ(*set.getZhuMoMission(0), Ints{9});           // the range cell 5 reads as 0 to 0
    EXPECT_FLOAT_EQ(set.getZhuMoFactors()->factorA, 3.5f); // the last data row's
}

TEST(RandomTargetTablesTest, SettingsBlocksAndPatrols)
{
    LoadedTargets t;
    const QiYuMissionSettings* qiYu = t.set.getQiYuMissionSettings();
    EXPECT_EQ(qiYu->startTime.tm_hour, 20);
    EXPECT_EQ(qiYu->startTime.tm_min, 30);
    EXPECT_EQ(qiYu->endTime.tm_hour, 0);
    EXPECT_EQ(qiYu->pairFirst, 50); // one piece gives the defaults
    EXPECT_EQ(qiYu->pairSecond, 50);
    EXPECT_EQ(qiYu->numberA, 3);
    ASSERT_EQ(qiYu->groups.size(), 2u); // 1#2#3;4;5#6
    EXPECT_EQ(qiYu->groups[0].numbers, (Ints{2, 3}));
    EXPECT_EQ(qiYu->groups[1].key, 5);
    EXPECT_EQ(qiYu->numberList, (Ints{1, 2}));
    EXPECT_EQ(qiYu->keyValues, (std::map<int32_t, int32_t>{{1, 30}, {2, 20}}));
    EXPECT_EQ(qiYu->numberC, 8);
    EXPECT_EQ(t.set.getQiYuAward(1)->awardPairA, (Ints{1, 2}));
    EXPECT_TRUE(t.set.getQiYuAward(1)->awardPairB.empty()); // three pieces
    EXPECT_EQ(t.set.getQiYuAward(2)->text, "再");
    EXPECT_EQ(t.set.getQiYuAward(3), nullptr);

    const ChiefMissionSettings* chief = t.set.getChiefMissionSettings();
    EXPECT_EQ(chief->keyValuesA, (std::map<int32_t, int32_t>{{1, 30}, {2, 20}}));
    ASSERT_EQ(chief->entries.size(), 3u);
    const ChiefMissionEntry& five = chief->entries.at(5);
    EXPECT_EQ(five.valueA, 9);
    EXPECT_EQ(five.valueB, 7);
    EXPECT_EQ(five.listA, (Ints{1, 2}));
    EXPECT_EQ(five.listB.size(), 16u);
    EXPECT_TRUE(chief->entries.at(6).listA.empty());
    EXPECT_TRUE(chief->entries.at(6).listB.empty()); // ten pieces are skipped
    EXPECT_EQ(chief->keyValuesB, (std::map<int32_t, int32_t>{{3, 4}}));
    EXPECT_EQ(chief->numberB, 6);
    EXPECT_EQ(chief->pairASecond, 8);
    ASSERT_EQ(chief->pairList.size(), 2u);
    ASSERT_EQ(chief->weightedList.size(), 2u); // x adds nothing
    EXPECT_EQ(chief->weightedList[1].first, 3);
    EXPECT_EQ(chief->weightedList[1].second, 40);
    EXPECT_EQ(chief->pairBFirst, 0); // three pieces leave the pair

    const auto& patrols = t.set.getXunChengMissions();
    ASSERT_EQ(patrols.size(), 2u);
    ASSERT_EQ(patrols.at(1).size(), 2u);
    const XunChengMissionRecord& patrol = patrols.at(1).at(2);
    EXPECT_EQ(patrol.column2, 3);
    EXPECT_EQ(patrol.column4List, (Ints{1, 0, 2}));
    EXPECT_EQ(patrol.column5List, (Ints{1, 2}));
    EXPECT_TRUE(patrol.column6List.empty());
    EXPECT_EQ(patrols.at(2).at(1).column2, 44); // the later row of the same keys

    const FenQiZhiZhuiSettings* pursuit = t.set.getFenQiZhiZhuiSettings();
    ASSERT_EQ(pursuit->rows.size(), 2u);
    EXPECT_EQ(pursuit->rows[0].column3B, 5);
    EXPECT_EQ(pursuit->rows[0].column4A, 0);
    EXPECT_EQ(pursuit->rows[1].column1A, 0); // three pieces
    ASSERT_EQ(pursuit->chains.size(), 4u);
    EXPECT_EQ(pursuit->chains[2].high, 0); // 10 has one piece
    EXPECT_EQ(pursuit->chains[1].bands.size(), 3u);
    const FenQiNpcPositionRecord& npc = pursuit->npcPositions.at(9001);
    EXPECT_EQ(npc.rowId, 2);
    EXPECT_EQ(npc.position, 2002);
    EXPECT_EQ(pursuit->npcPositions.count(9003), 0u);

    // The pursuit containers are each emptied just before their own file opens.
    t.pack.remove("GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhuiChain.csv");
    t.set.initFenQiZhiZhuiMissionCfg();
    EXPECT_EQ(pursuit->rows.size(), 2u);
    EXPECT_TRUE(pursuit->chains.empty());
    EXPECT_EQ(pursuit->npcPositions.size(), 2u); // file 3 was not read: kept
}

TEST(RandomTargetTablesTest, EncounterBattleDraws)
{
    LoadedTargets t;
    std::srand(21);
    int eleven = 0;
    for (int i = 0; i < 400; ++i)
    {
        EXPECT_EQ(t.set.pickQiYuBattle(10, 7), 7);
        EXPECT_EQ(t.set.pickQiYuBattle(10, 15), 8);
        EXPECT_EQ(t.set.pickQiYuBattle(10, 25), 0);
        EXPECT_EQ(t.set.pickQiYuBattle(20, 15), 0); // the band whose range does not read holds no level
        EXPECT_EQ(t.set.pickQiYuBattle(20, 0), 0);
        const int32_t drawn = t.set.pickQiYuBattle(20, 5);
        EXPECT_TRUE(drawn == 11 || drawn == 12 || drawn == 13) << drawn;
        eleven += drawn == 11;
        const int32_t half = t.set.pickQiYuBattle(30, 5); // 5000 of 10000; the entry without ids never
        EXPECT_TRUE(half == 15 || half == 0) << half;
    }
    EXPECT_GT(eleven, 60); // a share of 3000 in 10000
    EXPECT_LT(eleven, 190);
    EXPECT_EQ(t.set.pickQiYuBattle(99, 5), 0);
}

TEST(RandomTargetTablesTest, SupportDraws)
{
    LoadedTargets t;
    std::srand(3);
    const struct
    {
        int32_t map;
        int32_t value;
        int32_t selector;
        bool result;
        int32_t kind;
        int32_t source;
    } cases[] = {
        {101, 5, 1, true, 51, 1},    // pair weight only, second ids present
        {101, 15, 1, true, 32, 2},   // no second ids: kind 32
        {101, 25, 1, false, -1, 3},  // weights 0#0
        {101, 25, 2, true, 32, 3},   // an even selector ignores the weights
        {999, 5, -1, true, 32, 1},   // -1 is even; a map without positions falls back to the row's maps
        {101, 35, 1, false, 32, 4},  // an unknown creature
        {101, 35, 0, false, 32, 4},  // the same on the even path
        {101, 50, 1, false, -1, -1}, // no row: the result is left alone
    };
    for (const auto& c : cases)
    {
        RandomTargetResult r = freshResult();
        EXPECT_EQ(t.set.makeZhiYuanTarget(r, c.map, c.value, c.selector), c.result) << c.value << " " << c.selector;
        EXPECT_EQ(+r.kind, c.kind) << c.value << " " << c.selector;
        EXPECT_EQ(+r.sourceId, c.source) << c.value << " " << c.selector;
    }
    RandomTargetResult pair = freshResult();
    ASSERT_TRUE(t.set.makeZhiYuanTarget(pair, 101, 5, 1));
    EXPECT_EQ(+pair.targetId, 9101);
    EXPECT_EQ(+pair.secondTargetId, 9001);
    EXPECT_EQ(+pair.secondPositionId, 1); // the plain position of map 103
    RandomTargetResult plain = freshResult();
    ASSERT_TRUE(t.set.makeZhiYuanTarget(plain, 101, 15, 1));
    EXPECT_EQ(+plain.targetId, 9001);
    EXPECT_EQ(+plain.positionId, 1);
    EXPECT_EQ(+plain.extra, -1); // not cleared
    RandomTargetResult even = freshResult();
    ASSERT_TRUE(t.set.makeZhiYuanTarget(even, 101, 25, 2));
    EXPECT_EQ(+even.targetId, 9002);
    EXPECT_EQ(+even.positionId, 3); // the caller's map
}

TEST(RandomTargetTablesTest, GuildDailyDraws)
{
    LoadedTargets t;
    std::srand(9);
    for (int i = 0; i < 20; ++i)
    {
        RandomTargetResult r = freshResult();
        ASSERT_TRUE(t.set.makeBanPaiDailyTarget(0, 5, 113, r, 0, 0, 0, 56));
        EXPECT_EQ(+r.kind, 56);
        EXPECT_EQ(+r.sourceId, 1);
        EXPECT_TRUE((r.targetId == 1 && r.extra == 2) || (r.targetId == 7 && r.extra == 8)) << r.targetId;
        EXPECT_TRUE(r.positionId == 1 || r.positionId == 2) << r.positionId; // the flagged positions of map 101
    }
    const struct
    {
        int32_t value;
        int32_t kind;
        int32_t mode;
        int32_t resultKind;
        int32_t source;
    } misses[] = {
        {15, 113, 56, -1, 2}, // no maps to draw
        {25, 113, 56, 56, 3}, // a map without positions
        {5, 113, 1, -1, 1},   // another mode: the base draw
        {5, 113, 0, -1, -1},  // mode 0: untouched
        {5, 112, 56, -1, -1}, // another kind: untouched
        {0, 113, 56, -1, -1}, // no row
    };
    for (const auto& m : misses)
    {
        RandomTargetResult r = freshResult();
        EXPECT_FALSE(t.set.makeBanPaiDailyTarget(0, m.value, m.kind, r, 0, 0, 0, m.mode)) << m.value;
        EXPECT_EQ(+r.kind, m.resultKind) << m.value << " " << m.mode;
        EXPECT_EQ(+r.sourceId, m.source) << m.value << " " << m.mode;
    }
    RandomTargetResult untouched = freshResult();
    EXPECT_FALSE(t.set.makeTarget(0, 5, 113, untouched, 0, 0, 0));
    EXPECT_EQ(+untouched.sourceId, -1);
}

TEST(RandomTargetTablesTest, PursuitDraws)
{
    LoadedTargets t;
    std::srand(4);
    const struct
    {
        int32_t band;
        int32_t chain;
        int32_t previous;
        bool result;
        int32_t source;
        int32_t target; // -1: untouched
        int16_t position;
    } cases[] = {
        {3, 5, 0, true, 1, 9001, 2002},     // the first chain of the two that hold 5
        {3, 5, 9001, true, 1, 9001, 2002},  // a one-id list yields its id even when it was the previous one
        {7, 5, 9001, true, 1, 9002, 4464},  // 9001#9002 avoids the previous id; 70000 cut to 16 bits
        {3, 35, 9001, true, 4, 9002, 4464}, // 9002#9001: the next of the last index is the first
        {3, 15, 0, true, 2, 9003, 77},      // no position: positionId stays
        {0, 0, 0, false, 3, -1, 77},        // an unknown creature
        {12, 5, 0, false, 1, -1, 77},       // a band without ids
        {99, 5, 0, false, 1, -1, 77},       // no band
        {3, 25, 0, false, -1, -1, 77},      // no chain
    };
    for (const auto& c : cases)
        for (int i = 0; i < 10; ++i)
        {
            RandomTargetResult r = freshResult();
            r.positionId = 77;
            EXPECT_EQ(t.set.makeFenQiZhiZhuiTarget(r, c.band, c.chain, c.previous), c.result)
                << c.band << " " << c.chain;
            EXPECT_EQ(+r.extra, 0);
            EXPECT_EQ(+r.sourceId, c.source) << c.band << " " << c.chain;
            EXPECT_EQ(+r.targetId, c.target) << c.band << " " << c.chain;
            EXPECT_EQ(+r.positionId, c.position) << c.band << " " << c.chain;
        }
}

TEST(RandomTargetTablesTest, MissionChainPositionsAndDraws)
{
    LoadedTargets t;
    const MissionNpcPositionRecord* first = t.set.getMissionNpcPosition(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->npcId, 3001);
    EXPECT_EQ(first->mapId, 101);
    EXPECT_EQ(first->y, 20);
    EXPECT_EQ(first->randomPick, 1);
    EXPECT_EQ(t.set.getMissionNpcPosition(0), nullptr);  // position 0 is dropped
    EXPECT_EQ(t.set.getMissionNpcPosition(4)->npcId, 0); // three pieces
    EXPECT_EQ(t.set.getMissionNpcValue(2), 3002);
    EXPECT_EQ(t.set.getMissionNpcValue(99), 0);
    EXPECT_EQ(t.set.findMissionChain(7)->id, 1); // in chains 1 and 2: the smaller id
    EXPECT_EQ(t.set.findMissionChain(-1)->id, 3);
    EXPECT_EQ(t.set.findMissionChain(15)->steps.size(), 2u);
    EXPECT_EQ(t.set.pickMissionNpcPosition(3001, 1), 1); // the first position of the NPC; the exclusion not looked at
    EXPECT_EQ(t.set.pickMissionNpcPosition(9999, 0), 0);
    std::srand(8);
    for (int i = 0; i < 20; ++i)
    {
        const int32_t picked = t.set.pickMissionNpcPosition(0, 2);
        EXPECT_TRUE(picked == 1 || picked == 5) << picked; // with an NPC, drawable, not excluded
    }
    EXPECT_EQ(RandomTargetCfg().pickMissionNpcPosition(0, 0), 1);

    const struct
    {
        int32_t step;
        int32_t chain;
        int32_t excluded;
        bool result;
        int32_t kind;
        int32_t target;
        int16_t position;
        int32_t extra;
    } cases[] = {
        {3, 7, 0, true, 30, 7002, 1, 1001200}, // an item the item table knows; the unknown 7001 is passed over
        {7, 7, 0, true, 44, 6001, 0, 0},       // step 2: a monster that stands at no position
        {-1, 7, 0, true, 44, 6001, 0, 0},      // -1 lies in step 2's range 6 to -1
        {0, 15, 1, true, 32, 3002, 2, 0},      // the excluded position's NPC is not drawn
        {5, -1, 0, true, 29, 5001, 1, 0},      // a pet
        {105, 105, 1, false, 44, -1, -1, 0},   // the only monster stands at the excluded position
        {105, 105, 0, true, 32, 3002, 2, 0},   // an unknown monster falls through to the NPC
        {205, 205, 0, true, 29, 5002, 2, 0},   // an unknown item falls through to the pet
        {3, 50, 0, false, -1, -1, -1, 0},      // no chain
    };
    std::srand(12);
    for (const auto& c : cases)
        for (int i = 0; i < 10; ++i)
        {
            RandomTargetResult r = freshResult();
            EXPECT_EQ(t.set.makeMissionChainTarget(r, c.step, c.chain, c.excluded), c.result)
                << c.step << " " << c.chain;
            EXPECT_EQ(+r.kind, c.kind) << c.step << " " << c.chain;
            EXPECT_EQ(+r.targetId, c.target) << c.step << " " << c.chain;
            EXPECT_EQ(+r.positionId, c.position) << c.step << " " << c.chain;
            EXPECT_EQ(+r.extra, c.extra) << c.step << " " << c.chain;
        }
}

TEST(RandomTargetTablesTest, MissingFilesLeaveEveryTableEmpty)
{
    PackResources pack;
    const datapack::Pack whole = datapack::makePack();
    for (const auto& [path, bytes] : whole.files())
        if (path.find("/Mission") != std::string::npos)
            pack.remove(path);
    RandomTargetCfg set;
    EXPECT_TRUE(set.load());
    RandomTargetResult r = freshResult();
    EXPECT_EQ(set.getCareerTarget(1), nullptr);
    EXPECT_EQ(set.getQingHuaTarget(1), nullptr);
    EXPECT_EQ(set.getNewYearCycleTarget(1), nullptr);
    EXPECT_EQ(set.getZhuMoMission(1), nullptr);
    EXPECT_EQ(set.pickQiYuBattle(10, 5), 0);
    EXPECT_FALSE(set.makeMissionChainTarget(r, 1, 1, 0));
    EXPECT_FALSE(set.makeFenQiZhiZhuiTarget(r, 1, 1, 0));
    EXPECT_FALSE(set.makeZhiYuanTarget(r, 1, 1, 1));
    EXPECT_TRUE(set.getChiefMissionSettings()->entries.empty());
    EXPECT_EQ(set.getChiefMissionSettings()->numberA, 0);
    EXPECT_TRUE(set.getXunChengMissions().empty());
    EXPECT_TRUE(set.getSpareTargets().empty());
}
