// The common skills, the newer talent tables, the places, the seasonal and war activities, the life skills and
// the guild activities: their loads against the pack, their lookups and the edge cases of their cells.
#include "LoadStepCases.h"

#include "tables/activity/ChangeShapeCfg.h"
#include "tables/activity/ChiYouWarCfg.h"
#include "tables/activity/DailyFuZhanCfg.h"
#include "tables/activity/DongWuBaoHuJiangLiCfg.h"
#include "tables/activity/FestivalCfg.h"
#include "tables/activity/HegemonyCfg.h"
#include "tables/activity/ImperialGameCfg.h"
#include "tables/activity/JijiRulvLingCfg.h"
#include "tables/activity/MakeSnowManCfg.h"
#include "tables/activity/MazeSeekGoldCfg.h"
#include "tables/activity/MiFangCfg.h"
#include "tables/activity/MonsterRefreshOneCfg.h"
#include "tables/activity/ShanHaiQiWenCfg.h"
#include "tables/activity/SpecialMechaismCfg.h"
#include "tables/guild/GuildActivityCfg.h"
#include "tables/guild/UnionSkillLearnCfg.h"
#include "tables/lifeskill/LifeSkillCfg.h"
#include "tables/skill/CommonSkillCfg.h"
#include "tables/talent/TalentTables.h"
#include "tables/world/WorldMapCfg.h"

#include <gtest/gtest.h>

#include <ctime>

using Tavik::String;

namespace
{

using Ints = std::vector<int32_t>;
using Texts = std::vector<String>;

} // namespace

TEST(ActivityTablesTest, LoadStepsMissingFilesAndThePack)
{
    using T = ConfigTableId;
    using O = StepOutcome;
    const LoadStepCase cases[] = {
        {T::CommonSkillCfg, "GameConfig/csv/CommonSkill.csv",
         "CommonSkillCfg::create [GameConfig/csv/CommonSkill.csv]文件打开失败", O::Failed},
        {T::menPaiDes, "GameConfig/csv/MenPaiSkillDes.csv",
         "menPaiDes::create [GameConfig/csv/MenPaiSkillDes.csv]文件打开失败", O::Failed},
        {T::JijiRulvLingCfg, nullptr, nullptr, O::Loaded},
        {T::CharTalentCfg, "GameConfig/csv/PlayerTalent/CharTalent.csv",
         "CharTalentCfg::create [GameConfig/csv/PlayerTalent/CharTalent.csv] CharTalentCfg open error", O::Failed},
        {T::NewPlayerTalentCfg, "GameConfig/csv/PlayerTalent/NewPlayerTalent.csv",
         "NewPlayerTalentCfg::create NewPlayerTalent.csv open error", O::Failed},
        {T::TalentPointCfg, "GameConfig/csv/PlayerTalent/MissonTalent.csv",
         "TalentPointCfg::create [GameConfig/csv/PlayerTalent/MissonTalent.csv] TalentPointCfg open error", O::Failed},
        {T::WorldMapCfg, "GameConfig/csv/WorldMap/WorldMap.csv",
         "WorldMapCfg::create [GameConfig/csv/WorldMap/WorldMap.csv]文件打开失败", O::Failed},
        {T::MiFangCfg, "GameConfig/csv/MiFang/MiFangCfg.csv",
         "MiFangCfg::create [GameConfig/csv/MiFang/MiFangCfg.csv]文件打开失败", O::Failed},
        {T::DailyFuZhanCfg, "GameConfig/csv/WarSystem/DialyFuZhan/DialyFuZhanCfg.csv",
         "DailyFuZhanCfg::create [GameConfig/csv/WarSystem/DialyFuZhan/DialyFuZhanCfg.csv]文件打开失败", O::Loaded},
        {T::NewYearMonsterCfg, "GameConfig/csv/NewYearMonster/NewYearMonsterConf.csv",
         "NewYearMonsterCfg::create [GameConfig/csv/NewYearMonster/NewYearMonsterConf.csv]文件打开失败", O::Failed},
        {T::QiXiFlowersCfg, "GameConfig/csv/Active/QiXiFlowers.csv",
         "QiXiFlowersCfg::init GameConfig/csv/Active/QiXiFlowers.csv 打开失败", O::Failed},
        {T::MidAutumnFestivalCfg, "GameConfig/csv/Active/MidAutumnFestival.csv",
         "MidAutumnFestivalCfg::init GameConfig/csv/Active/MidAutumnFestival.csv 打开失败", O::Failed},
        {T::ReturnToCityCfg, "GameConfig/csv/ReturnToCityOPenLevel.csv",
         "ReturnToCityCfg::create [GameConfig/csv/ReturnToCityOPenLevel.csv]文件打开失败", O::Failed},
        {T::ChangeShapeCfg, "GameConfig/csv/Transfiguration/Transfiguration.csv",
         "ChangeShapeCfg::create [GameConfig/csv/Transfiguration/Transfiguration.csv] ChangeShapeCfg open error",
         O::Failed},
        {T::MazeSeekGoldCfg, "GameConfig/csv/MazeSeekGold/MazeSeekGold.csv",
         "MazeSeekGoldCfg::create [GameConfig/csv/MazeSeekGold/MazeSeekGold.csv]文件打开失败", O::Failed},
        {T::MazeSeekGoldMonsterCfg, "GameConfig/csv/MazeSeekGold/MazeSeekGoldRefresh.csv",
         "MazeSeekGoldMonsterCfg::create [GameConfig/csv/MazeSeekGold/MazeSeekGoldRefresh.csv]文件打开失败", O::Failed},
        {T::MakeSnowManCfg, "GameConfig/csv/Snowman/Snowman.csv",
         "MakeSnowManCfg::create [GameConfig/csv/Snowman/Snowman.csv]文件打开失败", O::Failed},
        {T::ChiYouWarCfg, "GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv",
         "ChiYouWarCfg::create [GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv]文件打开失败", O::Loaded},
        {T::OpenshopAreaCfg, "GameConfig/csv/OpenshopArea.csv", "文件打开失败GameConfig/csv/OpenshopArea.csv",
         O::Failed},
        {T::ShanHaiQiWenCfg, "GameConfig/csv/ShanHaiQiWen/ShanHaiQiWenCfg.csv",
         "ShanHaiQiWenCfg::create [GameConfig/csv/ShanHaiQiWen/ShanHaiQiWenCfg.csv]文件打开失败", O::Loaded},
        {T::SpecialMechaismCfg, "GameConfig/csv/Werewolf/Werewolf.csv",
         "SpecialMechaismCfg::create [GameConfig/csv/Werewolf/Werewolf.csv]文件打开失败", O::Failed},
        {T::LifeSkillCfg, "GameConfig/csv/LifeSkill/CookSkill.csv",
         "LifeSkillCfg::create GameConfig/csv/LifeSkill/CookSkill.csv 文件打开失败", O::NoResult},
        {T::LifeSkillCfg, "GameConfig/csv/LifeSkill/DrugSkill.csv",
         "LifeSkillCfg::create GameConfig/csv/LifeSkill/DrugSkill.csv 文件打开失败", O::NoResult},
        {T::HegemonyCfg, "GameConfig/csv/WarSystem/Hegemony/Hegemony.csv",
         "HegemonyCfg::create [GameConfig/csv/WarSystem/Hegemony/Hegemony.csv]文件打开失败", O::Loaded},
        {T::UnionSkillLearnCfg, "GameConfig/csv/Uinon/UnionSkillLearn.csv",
         "UnionSkillLearnCfg::create [GameConfig/csv/Uinon/UnionSkillLearn.csv]文件打开失败", O::Failed},
        {T::UnionQiangDaoCfg, "GameConfig/csv/Uinon/BanPaiQiangDaoBattle.csv",
         "UnionQiangDaoCfg::create 文件打开失败GameConfig/csv/Uinon/BanPaiQiangDaoBattle.csv", O::Failed},
        {T::UnionQiangDaoCfg, "GameConfig/csv/Uinon/BanPaiQiangDaoRefresh.csv",
         "UnionQiangDaoCfg::create 文件打开失败GameConfig/csv/Uinon/BanPaiQiangDaoRefresh.csv", O::Failed},
        {T::MenPaiRuQingCfg, "GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv",
         "MenPaiRuQingCfg::create [GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv]文件打开失败", O::Failed},
        {T::MenPaiRuQingCfg, "GameConfig/csv/MenPaiRuQing/MenPaiRuQingBattle.csv",
         "MenPaiRuQingCfg::create [GameConfig/csv/MenPaiRuQing/MenPaiRuQingBattle.csv]文件打开失败", O::Loaded},
        {T::DongWuBaoHuJiangLiCfg, "GameConfig/csv/XiaoDongWuJiangLi.csv",
         "DongWuBaoHuJiangLiCfg::create 文件打开失败GameConfig/csv/XiaoDongWuJiangLi.csv", O::Failed},
        {T::DongWuBaoHuJiangLiCfg, "GameConfig/csv/XiaoDongWuZhanDou.csv",
         "DongWuBaoHuJiangLiCfg::create 文件打开失败GameConfig/csv/XiaoDongWuZhanDou.csv", O::Failed},
        {T::DongWuBaoHuJiangLiCfg, "GameConfig/csv/XiaoDongWuJiangLiRefresh.csv",
         "DongWuBaoHuJiangLiCfg::create 文件打开失败GameConfig/csv/XiaoDongWuJiangLiRefresh.csv", O::Failed},
        {T::bangPaiYanHuaCfg, "GameConfig/csv/Uinon/BangPaiYanHuaHuoDong.csv",
         "bangPaiYanHuaCfg::create [GameConfig/csv/Uinon/BangPaiYanHuaHuoDong.csv]文件打开失败", O::Failed},
        {T::bangPaiYanHuaCfg, "GameConfig/csv/Uinon/BangPaiYanHuaXiaoShuRenBattle.csv",
         "bangPaiYanHuaCfg::loadBattles [GameConfig/csv/Uinon/BangPaiYanHuaXiaoShuRenBattle.csv]文件打开失败",
         O::Loaded},
        {T::ImperialGameCfg, "GameConfig/csv/ImperialGame/ImperialGameShow.csv",
         "ImperialGameCfg::create [GameConfig/csv/ImperialGame/ImperialGameShow.csv]文件打开失败", O::Failed},
        {T::MonsterRefreshOneCfg, nullptr, nullptr, O::Loaded},
    };
    for (const LoadStepCase& c : cases)
        checkLoadStep(c);
}

TEST(ActivityTablesTest, CommonSkillsAndDescriptions)
{
    PackResources pack;
    CommonSkillCfg skills;
    ASSERT_TRUE(skills.create("GameConfig/csv/CommonSkill.csv"));
    const auto& all = skills.getCommonSkillCfgs();
    ASSERT_EQ(all.size(), 4u);
    const struct
    {
        int32_t id;
        int32_t maxLevel;
        Ints levels;
    } expected[] = {{5, 2, {0, 1, 2}}, {6, 0, {0, 0}}, {7, 3, {3, 1}}, {8, -1, {-3, -1}}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(all[i].id, expected[i].id);
        EXPECT_EQ(all[i].maxLevel, expected[i].maxLevel) << all[i].id;
        Ints levels;
        for (const CommonSkillLevelRecord& r : all[i].levels)
            levels.push_back(r.level);
        EXPECT_EQ(levels, expected[i].levels) << all[i].id;
    }
    EXPECT_EQ(all[0].levels[1].description, "小成");
    EXPECT_EQ(all[0].levels[1].needExp, 200);
    EXPECT_EQ(all[0].levels[2].needSilver, 30);
    ASSERT_TRUE(skills.create("GameConfig/csv/CommonSkill.csv")); // a second load appends every row again
    EXPECT_EQ(skills.getCommonSkillCfgs().size(), 4u);
    EXPECT_EQ(skills.getCommonSkillCfgs()[0].levels.size(), 6u);

    menPaiDes des;
    ASSERT_TRUE(des.create("GameConfig/csv/MenPaiSkillDes.csv"));
    EXPECT_EQ(des.getDes(1, 2).text1, "a");
    EXPECT_EQ(des.getDes(1, 2).text2, "b");
    EXPECT_EQ(des.getDes(2, 1).text1, "e");
    EXPECT_TRUE(des.getDes(2, 2).text1.empty());
    EXPECT_TRUE(des.getDes(2, 2).text2.empty());

    GlobalLogCapture log;
    EXPECT_FALSE(skills.create(nullptr));
    EXPECT_FALSE(des.create(nullptr));
    EXPECT_EQ(log.count(5, "CommonSkillCfg::create fileName NULL"), 1);
    EXPECT_EQ(log.count(5, "menPaiDes::create fileName NULL"), 1);
    pack.set("empty.csv", table("int,int,string,int,int", {}));
    CommonSkillCfg empty;
    EXPECT_TRUE(empty.create("empty.csv"));
    EXPECT_TRUE(empty.getCommonSkillCfgs().empty());
}

TEST(ActivityTablesTest, CharacterNewAndPointTalents)
{
    PackResources pack;
    CharTalentCfg chars;
    ASSERT_TRUE(chars.create("GameConfig/csv/PlayerTalent/CharTalent.csv"));
    const struct
    {
        int32_t id;
        int32_t career;
    } careers[] = {{2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 0}, {1, 2}};
    for (const auto& c : careers)
    {
        ASSERT_NE(chars.getCharTalentCfg(c.id), nullptr) << c.id;
        EXPECT_EQ(chars.getCharTalentCfg(c.id)->career, c.career) << c.id;
    }
    const CharTalentCfgRecord* second = chars.getCharTalentCfg(2);
    EXPECT_EQ(second->levelSkills, (Ints{101, 0, 103, 104, 105})); // an empty skill cell keeps its place
    EXPECT_EQ(second->pairs, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {7, 8}}));
    EXPECT_FLOAT_EQ(second->costFactors[1], 0.5f);
    EXPECT_EQ(second->levelTexts, (Texts{"一", "二", "三", "四", "五"}));
    EXPECT_EQ(second->needLevel, 20);
    const CharTalentCfgRecord* later = chars.getCharTalentCfg(1); // the later row of an id, whole
    EXPECT_EQ(later->name, "后来");
    EXPECT_EQ(later->levelSkills, (Ints{201, 202, 203, 204, 205}));
    EXPECT_TRUE(later->pairs.empty());
    EXPECT_EQ(later->levelTexts.size(), 5u);
    EXPECT_EQ(chars.getCharTalentCfg(99), nullptr);

    NewPlayerTalentCfg talents;
    ASSERT_TRUE(talents.create());
    const NewPlayerTalentCfgRecord* gold = talents.getNewPlayerTalentCfg(1);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->grade, NEW_TALENT_BASIC);
    EXPECT_NE(gold->effect.kind, 0);
    EXPECT_EQ(gold->inactiveIcon, "off1");
    EXPECT_EQ(gold->levelTexts[7], "t8");
    EXPECT_EQ(Ints(std::begin(gold->levelValues), std::end(gold->levelValues)), (Ints{5, 6, 7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(talents.getNewPlayerTalentCfg(2)->name, "晚"); // 65538 is id 2 again
    EXPECT_EQ(talents.getNewPlayerTalentCfg(2)->grade, NEW_TALENT_BASIC);
    const NewPlayerTalentCfgRecord* advanced = talents.getNewPlayerTalentCfg(3);
    EXPECT_EQ(advanced->grade, NEW_TALENT_ADVANCED);
    EXPECT_EQ(advanced->effect.kind, 0); // rejected, stored all the same
    EXPECT_EQ(advanced->levelValues[7], 8);
    EXPECT_EQ(talents.getNewPlayerTalentCfg(4)->grade, NEW_TALENT_HIGH);
    EXPECT_EQ(talents.getNewPlayerTalentCfg(99), nullptr);
    Ints ids;
    for (const auto& [id, r] : talents.getTalentMap())
        ids.push_back(id);
    EXPECT_EQ(ids, (Ints{1, 2, 3, 4}));
    const int32_t* slots = talents.getParams().slots;
    const struct
    {
        int slot;
        int32_t value;
    } params[] = {
        {0, 10}, {1, 20}, {25, 4}, {26, 8}, // two-valued names
        {6, 5},  {7, 0},                    // 天赋坚甲#5#9 sets its one slot
        {9, 3},                             // 进阶魔抗 in the advanced column
        {28, 7}, {29, 0},                   // a two-valued name with one value sets value 1 only
        {8, 0},                             // 天赋魔抗 without a value
        {3, 0},  {4, 0},                    // 天赋法盾 in the advanced column sets nothing
    };
    for (const auto& p : params)
        EXPECT_EQ(slots[p.slot], p.value) << p.slot;

    TalentPointCfg points;
    EXPECT_EQ(points.begin(), points.end());
    ASSERT_TRUE(points.create("GameConfig/csv/PlayerTalent/MissonTalent.csv"));
    EXPECT_EQ(points.getTalentPointCfg(1)->points, 9);
    EXPECT_EQ(points.getTalentPointCfg(0)->points, 3); // an empty id cell
    EXPECT_EQ(points.getTalentPointCfg(5), nullptr);
    Ints walked;
    for (auto it = points.begin(); it != points.end(); ++it)
        walked.push_back(it->first);
    EXPECT_EQ(walked, (Ints{0, 1, 2}));
}

TEST(ActivityTablesTest, WorldMapCitiesAndShopAreas)
{
    PackResources pack;
    WorldMapCfg world;
    ASSERT_TRUE(world.create("GameConfig/csv/WorldMap/WorldMap.csv"));
    const WorldMapCfgRecord* first = world.getWorldMapCfg(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text1, "后"); // the later row in all eight fields
    EXPECT_EQ(first->value4, 8);
    EXPECT_EQ(world.getWorldMapCfg(3)->text1, "短");
    EXPECT_EQ(world.getWorldMapCfg(3)->value1, 0);
    EXPECT_EQ(world.getWorldMapCfg(9), nullptr);
    Ints ids;
    for (const auto& [id, r] : world.getWorldMapCfgMap())
        ids.push_back(id);
    EXPECT_EQ(ids, (Ints{1, 2, 3}));
    GlobalLogCapture log;
    EXPECT_FALSE(world.create(nullptr));
    EXPECT_EQ(log.count(5, "WorldMapCfg::create fileName NULL"), 1);

    ReturnToCityCfg cities;
    EXPECT_FALSE(cities.isOpen(100, 1));
    ASSERT_TRUE(cities.create());
    const ReturnToCityCfgRecord& one = cities.getReturnToCityMap()->at(1);
    EXPECT_EQ(one.name, "城一"); // the first row of an id stays
    EXPECT_EQ(one.mapPointId, 11);
    EXPECT_TRUE(cities.getReturnToCityMap()->at(3).name.empty());
    const struct
    {
        int32_t level;
        int32_t id;
        bool open;
    } checks[] = {{10, 1, true}, {9, 1, false}, {20, 2, true}, {0, 3, true}, {100, 9, false}};
    for (const auto& c : checks)
        EXPECT_EQ(cities.isOpen(c.level, c.id), c.open) << c.level << " " << c.id;

    OpenshopAreaCfg areas;
    ASSERT_TRUE(areas.create());
    const struct
    {
        int32_t id;
        std::vector<std::vector<int32_t>> rectangles;
    } expected[] = {{5, {{0, 4, 10, 20}}}, {6, {{1, 2, 3, 4}}}, {7, {}}, {8, {{10, 20, 10, 20}}}, {9, {{5, 5, 6, 6}}}};
    for (const auto& e : expected)
    {
        const std::vector<OpenshopArea>* list = areas.getOpenshopArea(e.id);
        ASSERT_NE(list, nullptr) << e.id;
        std::vector<std::vector<int32_t>> got;
        for (const OpenshopArea& a : *list)
            got.push_back({a.left, a.top, a.right, a.bottom});
        EXPECT_EQ(got, e.rectangles) << e.id;
    }
    EXPECT_EQ(areas.getOpenshopArea(99), nullptr);
    EXPECT_EQ(areas.getOpenshopAreaMap().begin()->first, 5);
}

TEST(ActivityTablesTest, SecretRecipeSettings)
{
    PackResources pack;
    MiFangCfg recipe;
    ASSERT_TRUE(recipe.create("GameConfig/csv/MiFang/MiFangCfg.csv"));
    const MiFangCfgRecord* r = recipe.getMiFangCfg(); // the second row only
    EXPECT_EQ(r->id, 2);
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->types, (Ints{1, 3, 10}));
    EXPECT_EQ(r->rangeA.first, 5);
    EXPECT_EQ(r->rangeA.second, 9);
    EXPECT_EQ(r->rangeB.first, 0); // a cell of one piece leaves the range as a fresh record has it
    ASSERT_EQ(r->list9.size(), 2u);
    EXPECT_EQ(r->list9[0].id, 101);
    EXPECT_EQ(r->list9[0].values, (Ints{1, 2}));
    EXPECT_EQ(r->list9[1].id, 103);
    EXPECT_TRUE(r->list10.empty());
    EXPECT_EQ(r->list14[0].values, Ints{9});
    EXPECT_FLOAT_EQ(r->scale, 1.5f);
    EXPECT_EQ(r->messageText, "得到$个$");
    EXPECT_EQ(r->param23, 23);

    pack.set("GameConfig/csv/MiFang/MiFangCfg.csv", table("int,bool,int,string", {"1,false,1,1#2#3#4#5#6#7#8#9#10#1"}));
    ASSERT_TRUE(recipe.create("GameConfig/csv/MiFang/MiFangCfg.csv"));
    EXPECT_EQ(recipe.getMiFangCfg()->types, (Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})); // the first ten pieces
}

TEST(ActivityTablesTest, DailyBattleSettingsAndServers)
{
    PackResources pack;
    DailyFuZhanCfg battle;
    ASSERT_TRUE(battle.create());
    const DailyFuZhanCfgData* d = battle.getDailyFuZhanCfg();
    EXPECT_EQ(d->startDay, 4464); // 70000 cut to 16 bits
    EXPECT_EQ(d->endDay, 9);
    EXPECT_EQ(d->value2, 7);
    EXPECT_EQ(d->firstById, (std::map<int32_t, int32_t>{{10, 1}}));
    EXPECT_EQ(d->secondById, (std::map<int32_t, int32_t>{{10, 2}}));
    EXPECT_EQ(d->serverNames.size(), 3u);
    EXPECT_EQ(battle.getServerName(3), "丙服"); // the last row of an id
    EXPECT_EQ(battle.getServerName(5), "未知服务器");
    EXPECT_EQ(battle.getServerId("同名"), 4); // the smallest id of a name
    EXPECT_EQ(battle.getServerId("乙服"), 0); // id 0 is not stored
    const struct
    {
        int index;
        int16_t hour;
        int16_t minute;
    } times[] = {{0, 20, 30}, {1, 21, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 2}};
    for (const auto& t : times)
    {
        EXPECT_EQ(d->times[t.index].hour, t.hour) << t.index;
        EXPECT_EQ(d->times[t.index].minute, t.minute) << t.index;
    }
    EXPECT_EQ(d->triple19[2], 3);
    const DailyFuZhanStageCfg& full = d->stages[0];
    EXPECT_FLOAT_EQ(full.pair0[0], 1.5f);
    EXPECT_FLOAT_EQ(full.pair2[1], 6.0f);
    EXPECT_EQ(full.number, 7);
    EXPECT_EQ(d->stages[1].number, 0); // three pieces: not assigned
    EXPECT_FLOAT_EQ(d->stages[1].pair0[0], 0.0f);
    EXPECT_FLOAT_EQ(d->stages[2].pair0[1], 2.0f);
    EXPECT_FLOAT_EQ(d->stages[2].pair1[0], 0.0f); // x has one sub-piece
    EXPECT_FLOAT_EQ(d->stages[2].pair2[0], 5.0f);
    EXPECT_EQ(d->value31, 31);
    EXPECT_EQ(d->triple32[0], 1);

    pack.remove("GameConfig/csv/WarSystem/DialyFuZhan/DialyFuZhanCfg.csv");
    DailyFuZhanCfg missing;
    EXPECT_TRUE(missing.create());
    EXPECT_EQ(missing.getServerName(5), "未知服务器");
    EXPECT_EQ(missing.getServerId("同名"), 0);
    pack.set("GameConfig/csv/WarSystem/DialyFuZhan/DialyFuZhanCfg.csv",
             table("int,int,int,int,int,int,int,int,int,int,string", {",,,,,,,,,2,Abc"}));
    DailyFuZhanCfg cased;
    ASSERT_TRUE(cased.create());
    EXPECT_EQ(cased.getServerId("abc"), 0);
    EXPECT_EQ(cased.getServerId("Abc"), 2);
}

TEST(ActivityTablesTest, FestivalAndNewYearTables)
{
    PackResources pack;
    QiXiFlowersCfg flowers;
    EXPECT_EQ(flowers.getQiXiFlowersCfg(0), nullptr);
    ASSERT_TRUE(flowers.init());
    const QiXiFlowersCfgRecord* f = flowers.getQiXiFlowersCfg(0);
    ASSERT_NE(f, nullptr);
    const int64_t evening = standardLocalTime(2019, 8, 7, 20, 0, 0);
    EXPECT_EQ(f->startTime, evening);
    EXPECT_EQ(f->endTime, evening); // seconds are ignored
    EXPECT_FLOAT_EQ(f->pairAFloat, 1.5f);
    EXPECT_EQ(f->pairAInt, 2);
    EXPECT_EQ(f->pairBInt, 0);
    EXPECT_EQ(f->itemId, 5001);
    EXPECT_EQ(f->numbers, (Ints{4, 5, 6}));
    EXPECT_EQ(f->displayName, "玫瑰");
    const QiXiFlowersCfgRecord* noTime = flowers.getQiXiFlowersCfg(1);
    EXPECT_EQ(noTime->startTime, 0); // no time part
    EXPECT_EQ(noTime->endTime, 0);   // "-" in the date
    EXPECT_TRUE(noTime->numbers.empty());
    EXPECT_EQ(flowers.getQiXiFlowersCfg(2)->startTime, 0); // no minutes
    EXPECT_TRUE(flowers.getQiXiFlowersCfg(2)->numbers.empty());
    EXPECT_EQ(flowers.getQiXiFlowersCfg(3), nullptr);

    MidAutumnFestivalCfg autumn;
    ASSERT_TRUE(autumn.init());
    const MidAutumnFestivalCfgRecord* m = autumn.getMidAutumnFestivalCfg(0);
    EXPECT_EQ(m->startDate, standardLocalTime(2020, 10, 1, 0, 0, 0));
    EXPECT_EQ(m->endDate, 0);
    EXPECT_EQ(m->dailyFrom, 19 * 3600 + 30 * 60);
    EXPECT_EQ(m->dailyTo, 21 * 3600);
    EXPECT_FLOAT_EQ(m->pair6Float, 1.5f);
    EXPECT_EQ(m->pair7Int, 0);
    EXPECT_EQ(m->pair8Whole, -2);
    EXPECT_EQ(m->pair8Int, 4);
    EXPECT_EQ(m->value11, 11);
    EXPECT_EQ(autumn.getMidAutumnFestivalCfg(1)->dailyFrom, 0);

    // Blocks of 13 columns fill one record, the later block over the earlier; huge numbers hold at the limits.
    std::string types(25 * 7, ' ');
    types = "string";
    for (int i = 1; i < 26; ++i)
        types += ",string";
    pack.set("GameConfig/csv/Active/MidAutumnFestival.csv",
             table(types.c_str(), {"一,2020#1#1,,,4,,,,1e20#1,,,,,二,,,,40,,,,,,,,"}));
    MidAutumnFestivalCfg blocks;
    ASSERT_TRUE(blocks.init());
    EXPECT_EQ(blocks.getMidAutumnFestivalCfg(0)->name, "二");
    EXPECT_EQ(blocks.getMidAutumnFestivalCfg(0)->startDate, standardLocalTime(2020, 1, 1, 0, 0, 0));
    EXPECT_EQ(blocks.getMidAutumnFestivalCfg(0)->value4, 40);
    EXPECT_EQ(blocks.getMidAutumnFestivalCfg(0)->pair8Whole, 2147483647);

    NewYearMonsterCfg monsters;
    ASSERT_TRUE(monsters.create());
    const NewYearMonsterCfgData data = monsters.getNewYearMonsterCfg();
    ASSERT_EQ(data.pairs.size(), 2u);
    EXPECT_EQ(data.pairs.at(1).second, 200);
    EXPECT_EQ(data.pairs.at(44).first, 7); // 300 keeps its low 8 bits
    EXPECT_EQ(data.texts, (std::map<uint8_t, String>{{9, "文字"}}));
    ASSERT_EQ(data.idInfos.size(), 3u);
    const struct
    {
        int32_t id;
        uint8_t group;
        uint8_t textKey;
    } infos[] = {{101, 1, 0}, {102, 1, 9}, {103, 2, 0}};
    for (const auto& i : infos)
    {
        EXPECT_EQ(data.idInfos.at(i.id).id, i.id);
        EXPECT_EQ(data.idInfos.at(i.id).group, i.group) << i.id;
        EXPECT_EQ(data.idInfos.at(i.id).textKey, i.textKey) << i.id;
    }
}

TEST(ActivityTablesTest, ShapeChangeCards)
{
    PackResources pack;
    ChangeShapeCfg cards;
    ASSERT_TRUE(cards.create());
    const ChangeShapeCfgRecord* fox = cards.getChangeShapeCfg(1);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->secondText, "二");
    EXPECT_EQ(fox->gradeText, "八");
    EXPECT_EQ(fox->skillIds[0], 101);
    EXPECT_EQ(fox->bonuses[SHAPE_PHYSICAL_ATTACK].flat, 10);
    EXPECT_FLOAT_EQ(fox->bonuses[SHAPE_PHYSICAL_ATTACK].percent, 0.5f);
    EXPECT_EQ(fox->bonuses[SHAPE_MAGIC_ATTACK].flat, 20);
    EXPECT_EQ(fox->enchantCost, 50);
    EXPECT_EQ(Ints(std::begin(fox->extraValues), std::end(fox->extraValues)), (Ints{0, 25, 26, 27, 28, 0}));
    EXPECT_TRUE(fox->flag);
    EXPECT_EQ(cards.getChangeShapeCfg(2)->name, "狼二"); // the later row
    EXPECT_EQ(cards.getChangeShapeCfg(2)->gradeText, "一");
    EXPECT_EQ(cards.getChangeShapeCfg(3)->gradeText, "零");
    EXPECT_EQ(cards.getChangeShapeCfg(9), nullptr);

    const struct
    {
        const char* flagCell;
        bool flag;
    } flags[] = {{"0", true}, {"-1", true}, {"", true}, {"1", false}};
    for (const auto& f : flags)
    {
        std::string row = "4";
        for (int col = 1; col < 30; ++col)
            row += std::string(",") + (col == 7 ? "0" : col == 29 ? f.flagCell : "");
        pack.set("GameConfig/csv/Transfiguration/Transfiguration.csv",
                 table("int,string,string,int,int,int,int,int,int,int,int,float,int,float,int,float,int,float,int,"
                       "float,int,float,int,float,int,int,int,int,int,int",
                       {row.c_str()}));
        ChangeShapeCfg one;
        ASSERT_TRUE(one.create());
        EXPECT_EQ(one.getChangeShapeCfg(4)->flag, f.flag) << f.flagCell;
    }

    // A grade above 8 ends the load; the rows before it stay.
    GlobalLogCapture log;
    pack.set("GameConfig/csv/Transfiguration/Transfiguration.csv",
             table("int,string,string,int,int,int,int,int", {"10,a,,,,,,1", "11,b,,,,,,9", "12,c,,,,,,1"}));
    ChangeShapeCfg bad;
    EXPECT_FALSE(bad.create());
    EXPECT_NE(bad.getChangeShapeCfg(10), nullptr);
    EXPECT_EQ(bad.getChangeShapeCfg(11), nullptr);
    EXPECT_EQ(bad.getChangeShapeCfg(12), nullptr);
    EXPECT_EQ(log.count(5, "ChangeShapeCfg::create [GameConfig/csv/Transfiguration/Transfiguration.csv] "
                           "ChangeShapeCfg 配置出错   "),
              1);
}

TEST(ActivityTablesTest, MazeTables)
{
    PackResources pack;
    MazeSeekGoldCfg maze;
    ASSERT_TRUE(maze.create("GameConfig/csv/MazeSeekGold/MazeSeekGold.csv"));
    const MazeSeekGoldCfgRecord* m = maze.getMazeSeekGoldCfg(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->clockPairs[0][0], 0); // 12:30 has two pieces
    EXPECT_EQ(m->clockPairs[1][0], 12);
    EXPECT_EQ(m->clockPairs[1][1], 30);
    EXPECT_EQ(m->clockPairs[2][1], 5); // 8:5:0:9, the rest ignored
    EXPECT_EQ(m->entryA.text, "abc");
    ASSERT_EQ(m->entries.size(), 1u); // four pieces add no entry
    EXPECT_EQ(m->entries[0].text, "文");
    EXPECT_EQ(m->entryB.values[3], 4);
    EXPECT_EQ(m->entryB.text, "5");
    EXPECT_EQ(m->pairs[0][0], 0);
    EXPECT_EQ(m->pairs[1][1], 2);
    EXPECT_EQ(m->values17[0], 0); // three pieces of the four needed
    EXPECT_EQ(m->list4, Ints{3});
    EXPECT_EQ(maze.getMazeSeekGoldCfg(2)->value1, 4); // the later row
    EXPECT_EQ(maze.getMazeSeekGoldCfg(3), nullptr);

    MazeSeekGoldMonsterCfg refresh;
    ASSERT_TRUE(refresh.create("GameConfig/csv/MazeSeekGold/MazeSeekGoldRefresh.csv"));
    const MazeSeekGoldMonsterCfgRecord* first = refresh.getMazeSeekGoldMonsterCfg(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 1);
    EXPECT_FLOAT_EQ(first->factors[1], 2.0f);
    EXPECT_EQ(first->firstOfPairs, (Ints{1, 3}));
    EXPECT_EQ(first->secondOfPairs, (Ints{2, 4}));
    EXPECT_EQ(first->firstFloats, (std::vector<float>{1, 5}));
    EXPECT_EQ(first->secondFloats, (std::vector<float>{2, 6}));
    const MazeSeekGoldMonsterCfgRecord* second = refresh.getMazeSeekGoldMonsterCfg(15);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->firstOfPairs, (Ints{1, 3})); // the unpaired last piece is dropped
    EXPECT_EQ(second->secondOfPairs, (Ints{2, 4}));
    const struct
    {
        int32_t value;
        const MazeSeekGoldMonsterCfgRecord* row;
    } lookups[] = {{1, first}, {10, first}, {20, second}, {25, nullptr}, {-1, nullptr}};
    for (const auto& l : lookups)
        EXPECT_EQ(refresh.getMazeSeekGoldMonsterCfg(l.value), l.row) << l.value;
    ASSERT_NE(refresh.getMazeSeekGoldMonsterCfg(0), nullptr); // a range cell of one piece: 0 to 0
    EXPECT_EQ(refresh.getMazeSeekGoldMonsterCfg(0)->rangeMax, 0);
}

TEST(ActivityTablesTest, SnowmanRecords)
{
    PackResources pack;
    MakeSnowManCfg snow;
    EXPECT_TRUE(snow.getColumn1List().empty());
    ASSERT_TRUE(snow.create("GameConfig/csv/Snowman/Snowman.csv"));
    const MakeSnowManCfgRecord* s = snow.getMakeSnowManCfg(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->listA, (Ints{1, 2}));
    EXPECT_TRUE(s->listB.empty());
    EXPECT_EQ(s->clock1[0], 0); // 20:00 has two pieces
    EXPECT_EQ(s->clock2[0], 20);
    EXPECT_EQ(s->values7[0], 0); // three pieces of the four needed
    EXPECT_EQ(s->pairs[0][1], 2);
    EXPECT_EQ(s->pairs[1][0], 0);
    EXPECT_EQ(s->pairs[8][1], 10);
    EXPECT_FLOAT_EQ(s->floatPair[1], 1.5f);
    EXPECT_EQ(s->values23[0], 0); // four pieces of the five needed
    EXPECT_EQ(s->groupLists[0], (Ints{1, 2}));
    EXPECT_EQ(s->groupLists[1], Ints{3});
    EXPECT_EQ(s->groupLists[2], (Ints{4, 5, 6}));
    EXPECT_EQ(s->groupLists[3], Ints{7}); // the fifth group is ignored
    EXPECT_EQ(s->listF, Ints{9});
    const MakeSnowManCfgRecord* two = snow.getMakeSnowManCfg(2);
    EXPECT_EQ(Ints(std::begin(two->values7), std::end(two->values7)), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(two->values23[4], 5);
    EXPECT_EQ(snow.getColumn1List(), (Ints{10, 20, 35})); // one value per id, the later row of id 3
    EXPECT_EQ(snow.getMakeSnowManCfg(4), nullptr);
}

TEST(ActivityTablesTest, ChiYouWarStages)
{
    PackResources pack;
    ChiYouWarCfg war;
    ASSERT_TRUE(war.create());
    const ChiYouWarCfgRecord* w = war.getChiYouWarCfg();
    ASSERT_EQ(w->firstStageRows.size(), 3u); // row 3 ends the list; row 4 is not looked at
    const ChiYouWarStageRow& row0 = w->firstStageRows[0];
    EXPECT_EQ(row0.startTime.tm_hour, 10);
    EXPECT_EQ(row0.endTime.tm_hour, 11);
    EXPECT_EQ(row0.values, Ints{1});
    ASSERT_EQ(row0.pairs.size(), 1u); // 4#5 is short
    EXPECT_EQ(row0.pairs[0].second, 3);
    EXPECT_EQ(w->firstStageRows[2].id, 4464);
    const ChiYouWarStageSettings& s1 = w->firstStageSettings;
    EXPECT_EQ(s1.lastStageValue, 7);
    EXPECT_EQ(s1.firstValue, 55);
    EXPECT_EQ(s1.time1.tm_hour, 20);
    EXPECT_EQ(s1.time1Value, 5);
    EXPECT_EQ(s1.time2.tm_hour, 21);
    EXPECT_EQ(s1.time2.tm_min, 30);
    EXPECT_EQ(s1.secondValue, 88);
    ASSERT_EQ(w->secondStageRows.size(), 1u);
    EXPECT_EQ(w->secondStageRows[0].pairs[0].first, 7);
    const ChiYouWarStageSettings& s2 = w->secondStageSettings;
    EXPECT_EQ(s2.lastStageValue, 3);
    EXPECT_EQ(s2.time1.tm_hour, 0); // 20:00 is short; its number is still taken
    EXPECT_EQ(s2.time1Value, 6);
    EXPECT_EQ(s2.time2.tm_hour, 0); // four pieces
    EXPECT_EQ(w->sequence, (Ints{3, 5}));
    const struct
    {
        int32_t (ChiYouWarCfg::*lookup)(int32_t) const;
        int32_t argument;
        int32_t result;
    } lookups[] = {
        {&ChiYouWarCfg::getSequenceIndex, 5, 2},     {&ChiYouWarCfg::getSequenceIndex, 4, -1},
        {&ChiYouWarCfg::getNextInSequence, 3, 5},    {&ChiYouWarCfg::getNextInSequence, 5, -1},
        {&ChiYouWarCfg::getFirstStageValue, 1, 30},  {&ChiYouWarCfg::getFirstStageValue, 9, -1},
        {&ChiYouWarCfg::getSecondStageValue, 7, 70},
    };
    for (const auto& l : lookups)
        EXPECT_EQ((war.*l.lookup)(l.argument), l.result) << l.argument;

    pack.set("GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv",
             table("int,int,string,int,string,int,string,string,int,string,int,string,int",
                   {",1,,0,,,20:00:00,,,,2,,4", ",2,,5,,,,,,,3,,5"}));
    ChiYouWarCfg secondOnly;
    ASSERT_TRUE(secondOnly.create());
    EXPECT_TRUE(secondOnly.getChiYouWarCfg()->firstStageRows.empty());
    EXPECT_EQ(secondOnly.getChiYouWarCfg()->secondStageRows.size(), 2u);
    EXPECT_EQ(secondOnly.getChiYouWarCfg()->firstStageSettings.time1Value, 0); // one "#" piece sets neither

    pack.remove("GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv");
    ChiYouWarCfg missing;
    EXPECT_TRUE(missing.create());
    EXPECT_EQ(missing.getSequenceIndex(3), -1);
    EXPECT_EQ(missing.getFirstStageValue(1), -1);
}

TEST(ActivityTablesTest, ShanHaiQiWenRecords)
{
    PackResources pack;
    ShanHaiQiWenCfg wonders;
    ASSERT_TRUE(wonders.create());
    const ShanHaiQiWenCfgRecord* w = wonders.getShanHaiQiWenCfg(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->hours, (std::vector<int8_t>{0, 6, 3}));
    EXPECT_EQ(w->startTime.tm_hour, 8);
    EXPECT_EQ(w->endTime.tm_min, 30);
    EXPECT_EQ(w->playName, "play1");
    ASSERT_EQ(w->entries.size(), 2u);
    EXPECT_TRUE(w->entries[0].flag);
    EXPECT_EQ(w->entries[0].extra, 0);
    EXPECT_FALSE(w->entries[1].flag);
    EXPECT_EQ(w->entries[1].extra, 9);
    EXPECT_TRUE(w->flag14);
    ASSERT_EQ(w->pairs.size(), 2u);
    EXPECT_EQ(w->pairs[1].first, 4);
    ASSERT_EQ(w->triples.size(), 1u);
    EXPECT_EQ(w->triples[0].third, 3);
    EXPECT_EQ(w->value19, 19);
    EXPECT_EQ(wonders.getShanHaiQiWenCfg(40000), nullptr); // stored under its 16-bit id
    const ShanHaiQiWenCfgRecord* far = wonders.getShanHaiQiWenCfg(-25536);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->hours, (std::vector<int8_t>{0, 11}));
    EXPECT_EQ(far->startTime.tm_hour, 0); // 08:00-22:30 is short
    EXPECT_EQ(far->entries[0].extra, 6);  // the later group of an id, on the first entry of that id
    EXPECT_EQ(far->entries[1].extra, 0);
    EXPECT_FALSE(far->flag14);
    const ShanHaiQiWenCfgRecord* twice = wonders.getShanHaiQiWenCfg(2);
    EXPECT_EQ(twice->hours, (std::vector<int8_t>{0, 0}));
    EXPECT_EQ(twice->startTime.tm_hour, 8); // a fourth piece is ignored
    EXPECT_EQ(twice->endTime.tm_hour, 22);
    EXPECT_EQ(wonders.getShanHaiQiWenMap().begin()->first, -25536);
}

TEST(ActivityTablesTest, WerewolfMechanisms)
{
    PackResources pack;
    SpecialMechaismCfg wolves;
    EXPECT_EQ(wolves.getSettings().settingA, 0);
    ASSERT_TRUE(wolves.create());
    const std::map<int32_t, SpecialMechaismCfgRecord> all = wolves.getAllCfgs();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at(1).pieceValue0, 4);
    EXPECT_EQ(all.at(1).pieceValue1, 9);
    EXPECT_EQ(all.at(1).extraIds, (std::set<int32_t>{2, 11}));
    EXPECT_EQ(all.at(2).value1, 21); // the later row
    EXPECT_EQ(all.at(2).pieceValue0, 7);
    EXPECT_TRUE(all.at(2).extraIds.empty());
    EXPECT_EQ(all.at(3).pieceValue0, 5);
    EXPECT_EQ(all.at(3).pieceValue1, 0); // no second piece
    EXPECT_EQ(wolves.getSettings().settingA, 44);
    EXPECT_EQ(wolves.getSettings().settingB, 55);
}

TEST(ActivityTablesTest, HegemonyLookups)
{
    PackResources pack;
    HegemonyCfg hegemony;
    ASSERT_TRUE(hegemony.create());
    const HegemonyCfgRecord* h = hegemony.getHegemonyCfg(5);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->times[0].tm_hour, 20);
    EXPECT_EQ(h->times[0].tm_min, 30);
    EXPECT_EQ(h->times[1].tm_hour, 0); // one part
    EXPECT_EQ(h->times[2].tm_min, 30); // seconds ignored
    ASSERT_EQ(h->entries.size(), 1u);
    EXPECT_EQ(h->entries[0].text, "text");
    EXPECT_FLOAT_EQ(h->pairGroups[0].y1, 2.0f);
    EXPECT_FLOAT_EQ(h->pairGroups[0].x2, 1.0f); // 1.5 is read as an integer
    EXPECT_EQ(h->pairGroups[0].n, 17);
    EXPECT_FLOAT_EQ(h->pairGroups[2].x1, 27.0f); // group 2 from columns 27 to 29
    EXPECT_EQ(h->pairGroups[2].n, 29);
    EXPECT_EQ(h->pairMap, (std::map<int32_t, std::pair<int32_t, int32_t>>{{1, {30, 40}}}));
    EXPECT_EQ(hegemony.getHegemonyCfg(7)->rangeLow, 100); // the later row of id 7
    const struct
    {
        int32_t value;
        int32_t id;
    } ranges[] = {{6, 3}, {1, 5}, {0, 9}, {150, 7}, {300, -1}};
    for (const auto& r : ranges)
        EXPECT_EQ(hegemony.findIdByRange(r.value), r.id) << r.value;
    EXPECT_EQ(hegemony.getFirstSetValue(5, 1), 381);
    EXPECT_EQ(hegemony.getFirstSetValue(5, 4), 0);
    EXPECT_EQ(hegemony.getSecondSetValue(3, 1), 9);
    EXPECT_EQ(hegemony.getSecondSetValue(99, 1), 0);
    EXPECT_TRUE(hegemony.hasMatchA(35));
    EXPECT_FALSE(hegemony.hasMatchA(1));
    EXPECT_TRUE(hegemony.hasMatchB(36));
    EXPECT_EQ(hegemony.getValue2Map(), (std::map<int32_t, int32_t>{{3, 30}, {5, 2}, {7, 2}, {9, 0}}));
    int32_t id = -1, key = -1;
    ASSERT_TRUE(hegemony.findInSecondSet(7, &id, &key)); // in records 3 and 5: the smaller id, its smallest key
    EXPECT_EQ(id, 3);
    EXPECT_EQ(key, 2);
    ASSERT_TRUE(hegemony.findInSecondSet(8, &id, &key));
    EXPECT_EQ(id, 5);
    EXPECT_FALSE(hegemony.findInSecondSet(12345, &id, &key));
    EXPECT_EQ(id, 5);
    EXPECT_EQ(hegemony.getHegemonyCfg(1), nullptr);
    EXPECT_TRUE(hegemony.getFirstRecordPairMap()->empty()); // adds record 1
    ASSERT_NE(hegemony.getHegemonyCfg(1), nullptr);
    EXPECT_EQ(hegemony.getHegemonyCfg(1)->rangeHigh, 0);
}

TEST(ActivityTablesTest, ImperialGameKinds)
{
    PackResources pack;
    ImperialGameCfg game;
    ASSERT_TRUE(game.create("GameConfig/csv/ImperialGame/ImperialGameShow.csv"));
    const struct
    {
        int32_t kind;
        Texts texts;
    } shows[] = {{0, {"a", "b"}}, {2, {"c"}}, {3, {"a", "b"}}, {1, {"y", "z"}}};
    for (const auto& s : shows)
    {
        const ImperialGameShowRecord* r = game.getShowCfg(s.kind);
        ASSERT_NE(r, nullptr) << s.kind;
        EXPECT_EQ(r->kind, s.kind);
        EXPECT_EQ(r->texts, s.texts) << s.kind;
    }
    EXPECT_EQ(game.getShowCfg(4), nullptr);
}

TEST(ActivityTablesTest, LifeSkillsFormulasAndExchanges)
{
    PackResources pack;
    GlobalLogCapture log;
    LifeSkillCfg skills;
    EXPECT_TRUE(skills.init(0));
    EXPECT_EQ(log.count(5, "LifeSkillCfg::create GameConfig/csv/LifeSkill/CookSkill.csv 等级配置错误"), 2);
    EXPECT_EQ(log.count(5, "LifeSkillCfg::create GameConfig/csv/LifeSkill/DrugSkill.csv 等级配置错误"), 1);
    const struct
    {
        int32_t level;
        int32_t cookId; // 0: none
        int32_t drugId;
    } levels[] = {{1, 1, 1}, {10, 1, 1}, {15, 2, 2}, {20, 2, 2}, {0, 0, 0}, {27, 0, 4}, {31, 0, 0}};
    for (const auto& l : levels)
    {
        const CookSkillCfgRecord* cook = skills.getCookSkillCfg(l.level);
        const DrugSkillCfgRecord* drug = skills.getDrugSkillCfg(l.level);
        EXPECT_EQ(cook ? cook->id : 0, l.cookId) << l.level;
        EXPECT_EQ(drug ? drug->id : 0, l.drugId) << l.level;
    }
    const CookSkillCfgRecord* cook = skills.getCookSkillCfg(1);
    ASSERT_EQ(cook->groups.size(), 2u); // the piece 8 is dropped
    EXPECT_EQ(cook->groups[1].key, 9);
    EXPECT_EQ(cook->groups[1].values, (Ints{1, 2}));
    EXPECT_EQ(skills.getCookSkillCfg(15)->groups[0].values, (Ints{0, 6}));
    EXPECT_EQ(skills.getDrugSkillCfg(1)->list, Ints{5});
    EXPECT_TRUE(skills.getDrugSkillCfg(15)->list.empty());
    EXPECT_EQ(skills.getLifeSkillCfg(1), nullptr);

    pack.set("GameConfig/csv/LifeSkill/CookSkill.csv", table("int,string", {}));
    LifeSkillCfg noCooking;
    noCooking.create();
    EXPECT_NE(noCooking.getDrugSkillCfg(1), nullptr); // the drug file is still read

    FormulaCfg formulas;
    ASSERT_TRUE(formulas.create("GameConfig/csv/LifeSkill/Formula.csv"));
    EXPECT_EQ(formulas.getFormulaCfg(5)->name, "丹"); // the later row of an id
    const std::vector<FormulaCfgRecord> kind2 = formulas.getFormulaCfgsByKind(2);
    ASSERT_EQ(kind2.size(), 2u);
    EXPECT_EQ(kind2[0].values6, (Ints{4, 0, 6}));
    EXPECT_EQ(kind2[0].originText, "山中");
    EXPECT_EQ(kind2[0].costPerMake, 10);
    ASSERT_EQ(kind2[0].items.size(), 2u); // 9#9 and 1#2#3#4 are skipped
    EXPECT_EQ(kind2[0].items[1].piece1, 5);
    EXPECT_EQ(kind2[0].items[1].piece0, 4);
    EXPECT_EQ(formulas.getFormulaCfg(6)->values6, Ints{4});
    EXPECT_TRUE(formulas.getFormulaCfgsByKind(7).empty());
    EXPECT_FALSE(formulas.create(nullptr));
    EXPECT_EQ(log.count(5, "FormulaCfg::create fileName NULL"), 1);

    const struct
    {
        const char* text;
        bool result;
        Ints values; // a, b, c after the call, all starting at 9
    } texts[] = {{"7#8#9", true, {7, 8, 9}}, {"7#8", true, {7, 8, 9}},      {"", true, {0, 0, 0}},
                 {"7", false, {9, 9, 9}},    {"1#2#3#4", false, {9, 9, 9}}, {nullptr, false, {0, 0, 0}}};
    for (const auto& t : texts)
    {
        int32_t a = 9, b = 9, c = 9;
        EXPECT_EQ(FormulaCfg::paraseIntValue(t.text, &a, &b, &c), t.result) << (t.text ? t.text : "null");
        EXPECT_EQ((Ints{a, b, c}), t.values) << (t.text ? t.text : "null");
    }
    EXPECT_EQ(log.count(5, "FormulaCfg::paraseIntValue :[1#2#3#4],"), 1);

    ExchangeGoodsCfg goods;
    ASSERT_TRUE(goods.create("GameConfig/csv/ExchangeGoods/ExchangeGoods.csv"));
    ExchangeGoodsCfgRecord r;
    ASSERT_TRUE(goods.getExchangeGoodsCfg(1, r)); // the first row of an id
    EXPECT_EQ(r.items1, (std::map<int32_t, int32_t>{{10, 5}, {11, 1}}));
    EXPECT_EQ(r.pair2.first, 0); // three parts
    EXPECT_EQ(r.pair3.second, 8);
    EXPECT_EQ(r.items4, (std::map<int32_t, int32_t>{{1, 1}}));
    EXPECT_EQ(r.pair5.first, 5);
    EXPECT_EQ(r.pair7.second, 8);
    ExchangeGoodsCfgRecord untouched;
    EXPECT_FALSE(goods.getExchangeGoodsCfg(3, untouched));
    EXPECT_EQ(untouched.id, -1);
    pack.set("big.csv", table("int,string", {"1,1#2147483647;1#1;2#-2147483648;2#-1"}));
    ExchangeGoodsCfg big;
    ASSERT_TRUE(big.create("big.csv"));
    ASSERT_TRUE(big.getExchangeGoodsCfg(1, r));
    EXPECT_EQ(r.items1, (std::map<int32_t, int32_t>{{1, 2147483647}, {2, -2147483647 - 1}})); // held at the limits
}

TEST(ActivityTablesTest, GuildSkillsAndGuildActivities)
{
    PackResources pack;
    UnionSkillLearnCfg learn;
    ASSERT_TRUE(learn.create());
    const std::vector<UnionSkillLearnGroup>& groups = learn.getSkillGroups();
    ASSERT_EQ(groups.size(), 4u);
    const struct
    {
        int32_t id;
        int32_t maxLevel;
        Ints levels;
    } expected[] = {{2, 3, {1, 3, 2}}, {5, 1, {1, 1}}, {9, 9, {9, 4}}, {11, -1, {-1, -5}}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(groups[i].id, expected[i].id);
        EXPECT_EQ(groups[i].maxLevel, expected[i].maxLevel) << groups[i].id;
        Ints levels;
        for (const UnionSkillLearnCfgRecord& r : groups[i].levels)
            levels.push_back(r.level);
        EXPECT_EQ(levels, expected[i].levels) << groups[i].id;
    }
    EXPECT_EQ(groups[0].levels[0].value7, 7);
    EXPECT_EQ(groups[1].levels[1].text, "五又");

    // The battle rows of the three activities: robbers repeat the group id in its list, the others do not; a
    // range that does not read holds no value.
    UnionQiangDaoCfg robbers;
    MenPaiRuQingCfg invasion;
    bangPaiYanHuaCfg fireworks;
    ASSERT_TRUE(robbers.create());
    ASSERT_TRUE(invasion.create("GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv"));
    ASSERT_TRUE(fireworks.create());
    using Groups = std::map<int32_t, Ints>;
    const struct
    {
        const IUnionQiangDaoCfg* robbers;
        const IMenPaiRuQingCfg* invasion;
        const IBangPaiYanHuaCfg* fireworks;
    } tables{&robbers, &invasion, &fireworks};
    const struct
    {
        int32_t value;
        int row; // -1: none
    } lookups[] = {{25, 0}, {30, 0}, {31, 1}, {50, 1}, {51, -1}, {0, -1}, {2147483647, -1}, {-2147483647 - 1, -1}};
    for (const auto& l : lookups)
    {
        const BattleRangeCfgRecord* found[] = {tables.robbers->getBattleCfg(l.value),
                                               tables.invasion->getBattleCfg(l.value),
                                               tables.fireworks->getBattleCfg(l.value)};
        for (const BattleRangeCfgRecord* r : found)
        {
            if (l.row < 0)
            {
                EXPECT_EQ(r, nullptr) << l.value;
                continue;
            }
            ASSERT_NE(r, nullptr) << l.value;
            EXPECT_EQ(r->lower, l.row == 0 ? 1 : 20) << l.value;
        }
    }
    EXPECT_EQ(robbers.getBattleCfg(25)->groups, (Groups{{101, {101, 5, 6}}, {102, {102, 7}}}));
    EXPECT_EQ(robbers.getBattleCfg(31)->groups, (Groups{{101, {101, 6}}}));
    EXPECT_EQ(invasion.getBattleCfg(25)->groups, (Groups{{101, {5, 6}}, {102, {7}}}));
    EXPECT_EQ(fireworks.getBattleCfg(31)->groups, (Groups{{101, {6}}}));

    const UnionQiangDaoRefreshCfg* refresh = robbers.getRefreshCfg();
    EXPECT_EQ(refresh->text1, "强盗");
    EXPECT_EQ(refresh->list2, Ints{4});
    EXPECT_EQ(refresh->pair3.second, 4);
    EXPECT_EQ(refresh->pair4.first, 0); // one piece leaves the pair
    EXPECT_FLOAT_EQ(refresh->real5.real, 0.25f);
    EXPECT_EQ(refresh->real5.number, 3);
    ASSERT_EQ(refresh->weighted6.size(), 3u); // x is dropped and adds no weight
    EXPECT_EQ(refresh->weighted6[1].cumulativeWeight, 15);
    EXPECT_EQ(refresh->weighted6[2].cumulativeWeight, 35);
    EXPECT_EQ(refresh->weighted6[2].values, Ints{4});
    EXPECT_FLOAT_EQ(refresh->real7.real, 0.0f);
    EXPECT_FLOAT_EQ(refresh->real11.real, 1.5f);
    EXPECT_EQ(refresh->value15, 15);

    const MenPaiRuQingSettingCfg* setting = invasion.getSettingCfg();
    EXPECT_EQ(setting->text1, "入侵");
    EXPECT_EQ(setting->pair5.second, 6);
    EXPECT_EQ(setting->list6, Ints{6});
    EXPECT_FLOAT_EQ(setting->real7.real, 0.5f);
    ASSERT_EQ(setting->weighted8.size(), 2u);
    EXPECT_EQ(setting->weighted8[1].cumulativeWeight, 15);
    EXPECT_FLOAT_EQ(setting->real10.real, 0.0f);
    EXPECT_EQ(setting->pair20.second, 21);
    EXPECT_EQ(setting->value21, 21);

    const BangPaiYanHuaSettings* fire = fireworks.getSettings();
    EXPECT_EQ(fire->pair1.second, 7);
    EXPECT_EQ(fire->pair2.first, -1); // three pieces
    EXPECT_EQ(fire->triples3, (std::vector<Ints>{{1, 2, 3}, {6, 7, 8}}));
    ASSERT_EQ(fire->pairs4.size(), 2u);
    EXPECT_EQ(fire->pairs4[1].first, 6);
    EXPECT_TRUE(fire->pairs7.empty());
    EXPECT_FLOAT_EQ(fire->float9, 1.5f);
    EXPECT_EQ(fire->battles.size(), 3u);

    GlobalLogCapture log;
    pack.set("GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv", table("int,string", {}));
    MenPaiRuQingCfg noRows;
    EXPECT_FALSE(noRows.create("GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv"));
    EXPECT_FALSE(noRows.create(nullptr));
    EXPECT_EQ(log.count(5, "MenPaiRuQingCfg::create [GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv]文件打开失败"), 1);
    EXPECT_EQ(log.count(5, "MenPaiRuQingCfg::create fileName NULL"), 1);
    pack.set("GameConfig/csv/Uinon/BangPaiYanHuaHuoDong.csv", table("int", {}));
    bangPaiYanHuaCfg noSettings;
    EXPECT_FALSE(noSettings.create());
}

TEST(ActivityTablesTest, AnimalProtectionRewardsBattlesAndRefresh)
{
    PackResources pack;
    DongWuBaoHuJiangLiCfg animals;
    ASSERT_TRUE(animals.create());
    const DongWuBaoHuRewardRecord* five = animals.getRewardCfg(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->pair1.second, 2);
    EXPECT_EQ(five->pair2.first, 0); // one part
    EXPECT_EQ(five->pair4.first, 0); // three parts
    EXPECT_EQ(five->value6, 6);
    EXPECT_EQ(animals.getRewardCfg(7)->value5, 50); // the later row
    EXPECT_EQ(animals.getRewardCfg(6), nullptr);
    const DongWuBaoHuBattleRecord* battle = animals.getBattleCfg(1);
    ASSERT_EQ(battle->entries.size(), 2u);
    EXPECT_EQ(battle->entries[1].key, 30);
    EXPECT_TRUE(animals.getBattleCfg(2)->entries.empty());
    const DongWuBaoHuRefreshCfg* refresh = animals.getRefreshCfg();
    EXPECT_EQ(refresh->list1, (Ints{1, 0, 3}));
    EXPECT_EQ(refresh->time2.first, 12);
    EXPECT_EQ(refresh->time2.second, 30);
    EXPECT_EQ(refresh->list5, Ints{4});
    EXPECT_EQ(refresh->groups6.size(), 2u);
    EXPECT_FLOAT_EQ(refresh->float7, 0.75f);

    // A refresh time that is not h:m fails the load; so does a refresh file without rows.
    for (const char* time : {"12", "12:30:00", ""})
    {
        pack.set("GameConfig/csv/XiaoDongWuJiangLiRefresh.csv",
                 table("int,string,string,string", {(std::string("1,,") + time + ",20:00").c_str()}));
        DongWuBaoHuJiangLiCfg bad;
        EXPECT_FALSE(bad.create()) << time;
    }
}

TEST(ActivityTablesTest, TablesWithoutData)
{
    JijiRulvLingCfg jiji;
    MonsterRefreshOneCfg refresh;
    for (int32_t value : {0, 1, 5, -1})
    {
        EXPECT_EQ(jiji.getRangeCfg(value), nullptr);
        EXPECT_EQ(jiji.getCfg(value), nullptr);
        EXPECT_EQ(refresh.getRefreshCfg(value), nullptr);
        EXPECT_EQ(refresh.getRefreshGroup(value), nullptr);
    }
    EXPECT_TRUE(jiji.create());
    EXPECT_TRUE(refresh.create());
    EXPECT_EQ(refresh.getRefreshCfg(1), nullptr);
    jiji.ranges() = {{1, 5, {1}}, {5, 9, {2}}};
    EXPECT_EQ(jiji.getRangeCfg(5)->values, Ints{1});
    EXPECT_EQ(jiji.getRangeCfg(9)->values, Ints{2});
    jiji.ranges() = {{5, 1, {}}};
    EXPECT_EQ(jiji.getRangeCfg(3), nullptr);
}
