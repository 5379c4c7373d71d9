// The character-select and creation tables (cameras, careers, weapons, UI effects, window movements, random
// names), the world-cup tables, the affluent monsters, and the player-versus-player, QTE and battle-death tables.
#include "GameTestSupport.h"

#include "tables/activity/PVPHuoDongCfg.h"
#include "tables/activity/WorldCupGuessCfg.h"
#include "tables/battle/BattleSmallTables.h"
#include "tables/creation/CameraPosInfoCfg.h"
#include "tables/creation/CareerInfoWhenCreateCfg.h"
#include "tables/creation/CreateeActorMovementCfg.h"
#include "tables/creation/DifferentWeaponCfg.h"
#include "tables/creation/RandNameCfg.h"
#include "tables/creation/UIEffectCfg.h"
#include "tables/monster/AfluentMonsterCfg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using datapack::CsvTable;
using Tavik::String;
using Ops = std::vector<UIOperationKind>;

TEST(CameraPosInfoCfgTest, ColumnsByHeader)
{
    PackResources pack;
    CameraPosInfoCfg cameras;
    ASSERT_TRUE(cameras.init());
    const CameraPosInfoCfgRecord* one = cameras.getCameraPosInfo(1); // the header "id" matches "ID"
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->selectFov, 45); // the first row of an id
    EXPECT_EQ(one->createCameraPos, (FloatTriple{1.5f, 2, 3}));
    EXPECT_EQ(one->selectCameraDir, (FloatTriple{0, 0, 0})); // two pieces
    EXPECT_EQ(one->selectSlots[0].pos, (FloatTriple{7, 8, 9}));
    EXPECT_EQ(one->selectSlots[3].pos, (FloatTriple{10, 11, 12}));
    EXPECT_EQ(one->selectSlots[1].pos, (FloatTriple{0, 0, 0})); // no column for slot 2
    EXPECT_FLOAT_EQ(one->selectOrthoHeight, 768);
    EXPECT_EQ(cameras.getCameraPosInfo(2)->createCameraPos, (FloatTriple{0, 0, 0})); // four pieces
    EXPECT_EQ(cameras.getCameraPosInfo(3), nullptr);

    // A failed reload keeps the records; a good one of a file without row 2 no longer finds it.
    pack.remove("GameConfig/csv/Land/CameraInfoWhenLand.csv");
    EXPECT_FALSE(cameras.init());
    EXPECT_NE(cameras.getCameraPosInfo(2), nullptr);
    pack.set("GameConfig/csv/Land/CameraInfoWhenLand.csv", CsvTable({{"ID", "int"}}).row({"1"}).text());
    EXPECT_TRUE(cameras.init());
    EXPECT_EQ(cameras.getCameraPosInfo(2), nullptr);
    EXPECT_FLOAT_EQ(cameras.getCameraPosInfo(1)->selectFov, 0); // no such column
}

TEST(CareerInfoWhenCreateCfgTest, ColumnsByHeader)
{
    PackResources pack;
    CareerInfoWhenCreateCfg careers;
    ASSERT_TRUE(careers.init());
    const CareerInfoWhenCreateCfgRecord* two = careers.getCareerInfo(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->weaponDescription, "双剑"); // the first row of a career
    EXPECT_EQ(two->careerDescription, "set:career image:2");
    EXPECT_EQ(two->careerDescription1, "甲");
    EXPECT_EQ(two->showWeapon1, 301);
    EXPECT_EQ(two->showWeapon2, 0); // no such column
    EXPECT_EQ(two->icons[0], "icon_1");
    EXPECT_EQ(two->icons[3], "icon_4");
    EXPECT_TRUE(two->icons[1].empty());
    EXPECT_EQ(careers.getCareerInfo(4), nullptr);
}

TEST(DifferentWeaponCfgTest, CareerAndNumberHeaders)
{
    PackResources pack;
    DifferentWeaponCfg weapons;
    ASSERT_TRUE(weapons.LoadCfg());
    const DifferentWeaponCfgRecord* race = weapons.getWeaponInfo(1);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->idleAnimation, "idle01");
    EXPECT_EQ(race->attackAnimations.at(4).at(2), "attack02");
    EXPECT_EQ(race->attackAnimations.size(), 1u); // no number part, or no known career: nothing
    EXPECT_EQ(race->standAnimations.at(7).at(1), (std::vector<String>{"a", "b", "c"}));
    EXPECT_TRUE(race->standAnimations.at(7).at(2).empty()); // an empty cell still makes the entry
    EXPECT_EQ(race->weapons.at(2).at(1), "sword01");        // "#01" is number 1 too: the first column stays
    EXPECT_EQ(race->weapons.at(3).at(3), "");
    EXPECT_EQ(weapons.getWeaponInfo(3)->idleAnimation, "idle03"); // the first row of a race
    EXPECT_EQ(weapons.getWeaponInfo(2), nullptr);
}

TEST(UIEffectCfgTest, OperationsFlagsAndRows)
{
    struct Case
    {
        const char* cell;
        Ops ops;
    };
    const Case cases[] = {
        {"左键点击#全局事件", {UIOperationKind::LeftClick, UIOperationKind::GlobalEvent}},
        {"左键点击#打开#左键点击", {UIOperationKind::LeftClick, UIOperationKind::LeftClick}},
        {"comBox选中", {UIOperationKind::ComboBoxSelect}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIEffectCfg::parseOperations(c.cell, true), c.ops) << c.cell;

    PackResources pack;
    UIEffectCfg effects;
    ASSERT_TRUE(effects.init());
    const UIEffectCfgRecord* five = effects.getEffect(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->activateOps, cases[0].ops); // the first row of an id
    EXPECT_TRUE(five->showOnActivate);          // 2 is not 0
    EXPECT_FALSE(five->replaceOnActivate);      // an empty cell
    EXPECT_EQ(five->hideOps, cases[1].ops);
    EXPECT_EQ(five->hideParam, "开始创建角色");
    EXPECT_EQ(five->mountWindow, "CreateActor/bg");
    EXPECT_EQ(five->activateCount, 3);
    EXPECT_EQ(effects.getEffects().size(), 2u);
    EXPECT_EQ(effects.getEffect(7), nullptr);
}

TEST(CreateeActorMovementCfgTest, RowsAndKeyFrames)
{
    struct Case
    {
        const char* cell;
        bool ok;
        MovementKeyFrame frame;
    };
    const Case cases[] = {
        {"1;0.5#10;0.2#-5;1", true, {1, 0.5f, 10, 0.2f, -5, 1}},
        {"1;0.5#10;0.2", false, {}},
        {"1;0.5;0.2#-5;1", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases)
    {
        GlobalLogCapture log;
        MovementKeyFrame frame;
        EXPECT_EQ(CreateeActorMovementCfg::parseKeyFrame(c.cell, frame), c.ok) << c.cell;
        EXPECT_EQ(log.count(1, std::string("CreateeActorMovementCfg::LoadCfg 【") + c.cell + "】"), c.ok ? 0 : 1);
        if (c.ok)
        {
            EXPECT_EQ(frame.frame, c.frame.frame);
            EXPECT_FLOAT_EQ(frame.xScale, c.frame.xScale);
            EXPECT_EQ(frame.yOffset, c.frame.yOffset);
            EXPECT_FLOAT_EQ(frame.alpha, c.frame.alpha);
        }
    }

    PackResources pack;
    CreateeActorMovementCfg movements;
    ASSERT_TRUE(movements.LoadCfg());
    const auto& rows = movements.getMovements();
    ASSERT_EQ(rows.size(), 2u); // both rows of order id 4, in file order
    EXPECT_EQ(rows[0].activateWindows, (std::vector<String>{"btnA", "btnB"}));
    EXPECT_EQ(rows[0].activateParam, "btnA#btnB");
    EXPECT_EQ(rows[0].activateOps, (Ops{UIOperationKind::GlobalEvent})); // the combo box is not one of its two
    EXPECT_EQ(rows[0].responseCount, -1);
    EXPECT_TRUE(rows[0].hideWhileWatching);
    EXPECT_TRUE(rows[0].hideWhenDone);
    ASSERT_EQ(rows[0].keyFrames.size(), 2u); // "关键帧1" and "第2关键帧", in column order
    EXPECT_EQ(rows[0].keyFrames[1].frame, 20);
    EXPECT_FLOAT_EQ(rows[0].keyFrames[1].xScale, -1000);
    EXPECT_TRUE(rows[1].keyFrames.empty()); // both malformed: the row is still there
    EXPECT_TRUE(rows[1].showWhilePlaying);
    pack.remove("GameConfig/csv/Land/CreateActorMovement.csv");
    EXPECT_FALSE(movements.LoadCfg());
    EXPECT_EQ(movements.getMovements().size(), 2u);
}

TEST(RandNameCfgTest, ListsAndComposedNames)
{
    PackResources pack;
    RandNameCfg names;
    ASSERT_TRUE(names.init());
    EXPECT_EQ(names.surnames(0), (std::vector<String>{"赵", "钱", "孙"}));
    EXPECT_EQ(names.femaleGivenNames(0), (std::vector<String>{"花", "草", "月"})); // column 9 is set 0's too
    EXPECT_EQ(names.maleGivenNames(1), (std::vector<String>{"长风"}));
    EXPECT_EQ(names.decorations(), (std::vector<String>{"~", "★", "+"})); // a row may fill only decorations
    std::srand(1);
    for (int i = 0; i < 50; ++i)
    {
        const String male = names.getRandName(true);
        EXPECT_FALSE(male.empty());
        EXPECT_LE(male.size(), 12u + 3 * 2); // names and at most three decorations
    }
    // Reading twice appends every entry again.
    ASSERT_TRUE(names.init());
    EXPECT_EQ(names.surnames(0).size(), 6u);
}

// A table of one name per list: what the name operation draws and composes.
TEST(RandNameCfgTest, DecorationBudgetAndEmptyLists)
{
    PackResources pack;
    struct Case
    {
        const char* surname;
        const char* given;
        size_t maxDecorations; // (12 - both lengths) / 2, at most three
    };
    const Case cases[] = {{"赵", "一二", 3}, {"欧阳", "长风万里", 0}, {"赵", "一二三", 2}, {"", "", 3}};
    for (const Case& c : cases)
    {
        std::vector<std::string> row(22);
        row[0] = c.surname;
        row[3] = c.given;
        row[10] = c.surname;
        row[13] = c.given;
        row[19] = "*";
        pack.set("GameConfig/csv/RandNameCfg.csv",
                 CsvTable::ofTypes(std::vector<std::string>(22, "string")).row(row).text());
        RandNameCfg names;
        ASSERT_TRUE(names.init());
        size_t most = 0;
        for (int seed = 1; seed < 2000; ++seed)
        {
            std::srand(static_cast<unsigned>(seed));
            const String name = names.getRandName(true);
            size_t stars = 0;
            for (char ch : name)
                stars += ch == '*' ? 1 : 0;
            EXPECT_EQ(name.size() - stars, std::string(c.surname).size() + std::string(c.given).size());
            most = std::max(most, stars);
        }
        EXPECT_EQ(most, c.maxDecorations) << c.surname << c.given;
        // No female names: the given name is the empty text.
        EXPECT_EQ(names.getRandName(false).find(c.given), c.given[0] ? std::string::npos : 0u);
    }
    // No names at all: every name is empty, never a draw from an empty list.
    pack.set("GameConfig/csv/RandNameCfg.csv", CsvTable::ofTypes(std::vector<std::string>(22, "string")).text());
    RandNameCfg empty;
    ASSERT_TRUE(empty.init());
    EXPECT_TRUE(empty.getRandName(true).empty());
    EXPECT_TRUE(empty.getRandName(false).empty());
}

TEST(WorldCupTablesTest, GroupsAndSupportTexts)
{
    PackResources pack;
    WorldCupGuessCfg groups;
    ASSERT_TRUE(groups.loadGroupCsvCfg());
    EXPECT_EQ(groups.getGroupName(1), "A组"); // the first row of a key
    EXPECT_TRUE(groups.hasGroup(2));
    EXPECT_EQ(groups.getGroupName(2), ""); // an empty text
    EXPECT_EQ(groups.getGroupName(0), "零组");
    EXPECT_FALSE(groups.hasGroup(3));
    EXPECT_EQ(groups.getGroupName(3), "——");
    CWorldCupSupportCfg support;
    ASSERT_TRUE(support.loadSupportCsvCfg());
    EXPECT_EQ(support.getSupportText(1), "加油B"); // the last row of a key
    EXPECT_EQ(support.getSupportText(2), "");
}

TEST(AfluentMonsterCfgTest, RecordsAndReloads)
{
    PackResources pack;
    AfluentMonsterCfg monsters;
    ASSERT_TRUE(monsters.create());
    const AfluentMonsterCfgRecord* nine = monsters.getAfluentMonster(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->name, "财主"); // the later row of an id
    EXPECT_EQ(nine->pairFirst, 0); // three pieces
    EXPECT_EQ(monsters.getAfluentMonster(10)->pairSecond, 0);
    pack.set("GameConfig/csv/Biology/AfluentMonster.csv",
             CsvTable({"int", "string", "int", "int", "int", "int", "string"})
                 .row({"10", "地主", "", "", "", "", "3#5"})
                 .text());
    ASSERT_TRUE(monsters.create());
    EXPECT_EQ(monsters.getAfluentMonster(9), nullptr); // a reload replaces the records
    EXPECT_EQ(monsters.getAfluentMonster(10)->pairSecond, 5);
    pack.remove("GameConfig/csv/Biology/AfluentMonster.csv");
    EXPECT_FALSE(monsters.create());
    EXPECT_NE(monsters.getAfluentMonster(10), nullptr);
}

TEST(PVPHuoDongCfgTest, ActivitiesTiersAndAward)
{
    PackResources pack;
    PVPHuoDongCfg pvp;
    ASSERT_TRUE(pvp.create());
    const PVPHuoDongCfgRecord* one = pvp.getHuoDongCfg(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->entries1, (std::vector<std::array<int32_t, 3>>{{1, 2, 3}, {6, 7, 8}})); // the first row
    EXPECT_EQ(one->numbers2, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(one->pair3, (std::array<int32_t, 2>{10, 20}));
    EXPECT_EQ(one->pair4, (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(one->pair5, (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(one->entries7.size(), 1u);
    EXPECT_EQ(one->entries9, (std::vector<std::array<int32_t, 2>>{{1, 2}, {3, 4}}));
    struct Tier
    {
        int32_t value;
        int32_t lower; // 0: none
    };
    const Tier tiers[] = {{7, 1}, {15, 5}, {30, 30}, {0, 0}, {21, 0}};
    for (const Tier& t : tiers)
    {
        const PVPHuoDongJiangLiRecord* tier = pvp.getJiangLiCfg(t.value);
        EXPECT_EQ(tier ? tier->values[0] : 0, t.lower) << t.value;
    }
    // The second award row: its integers, and its pairs only where they are pairs.
    EXPECT_EQ(pvp.getAwardCfg()->values,
              (std::array<int32_t, 15>{21, 2, 3, 24, 25, 26, 27, 28, 9, 10, 31, 32, 33, 14, 15}));
    // A second load appends copies; lookups keep finding the first.
    ASSERT_TRUE(pvp.create());
    EXPECT_EQ(pvp.getHuoDongCfg(1)->numbers2, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(pvp.getJiangLiCfg(7)->values[0], 1);

    pack.set("GameConfig/csv/PVPHuoDong.csv", CsvTable({"int"}).text());
    PVPHuoDongCfg headersOnly;
    EXPECT_TRUE(headersOnly.create());
    EXPECT_EQ(headersOnly.getHuoDongCfg(1), nullptr);
    EXPECT_NE(headersOnly.getJiangLiCfg(7), nullptr);
}

TEST(BattleSmallTablesTest, QuickTimeValuesAndPunishments)
{
    PackResources pack;
    QTECfg qte;
    EXPECT_EQ(qte.getQTEValue(0), 5); // an empty table
    ASSERT_TRUE(qte.create("GameConfig/csv/Nuqi.csv"));
    EXPECT_EQ(qte.getQTEValue(3), 0);
    EXPECT_EQ(qte.getQTEValue(4), 0); // an empty value cell
    EXPECT_EQ(qte.getQTEValue(5), 9); // the later row
    EXPECT_EQ(qte.getQTEValue(6), 5);
    EXPECT_FALSE(qte.create(nullptr));

    BattleDeathPunishCfg punish;
    EXPECT_EQ(punish.getPunish(2).first, 0);
    ASSERT_TRUE(punish.create());
    EXPECT_EQ(punish.getPunish(2).first, 11); // the later row's pair
    EXPECT_EQ(punish.getPunish(2).second, 1);
    EXPECT_EQ(punish.getPunish(0).second, 4); // an empty key cell
    EXPECT_EQ(punish.getPunish(7).first, 0);
}
