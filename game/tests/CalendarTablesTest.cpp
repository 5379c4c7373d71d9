// The sign-in and new-server rewards, the common dungeon actions, the fly-up trial, the original models, the
// mouse states, the flying-chess board, the faction unique skills, the dungeons, the holiday gifts, the monster
// coefficients, the activity calendar and the lantern settings.
#include "GameTestSupport.h"

#include "tables/TableTime.h"
#include "tables/activity/ActiveSystemCfg.h"
#include "tables/dungeon/CommonFBCfg.h"
#include "tables/dungeon/FbCfg.h"
#include "tables/dungeon/FlyUpTrialCfg.h"
#include "tables/minigame/CFlyingChessCfg.h"
#include "tables/model/OriginalModelCfg.h"
#include "tables/monster/MonsterCfg.h"
#include "tables/prize/HolidayGiftCfg.h"
#include "tables/prize/PrizeQianDaoCfg.h"
#include "tables/skill/CFactionUniqueSkillCfg.h"
#include "tables/ui/MouseInfoCfg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using datapack::CsvTable;
using Tavik::String;

namespace
{

int64_t localNoon(int year, int month, int day)
{
    std::tm t = calendarOf(year, month, day, 12);
    t.tm_isdst = -1;
    return tables::makeLocalTime(t);
}

} // namespace

TEST(PrizeQianDaoCfgTest, MonthsDaysAndEntriesNoRowNames)
{
    PackResources pack;
    PrizeQianDaoCfg signIn;
    ASSERT_TRUE(signIn.create());
    struct Case
    {
        uint32_t month;
        int day;
        uint8_t storedDay;
        int32_t itemId, itemCount, count5;
    };
    const Case cases[] = {
        {0, 1, 1, 101, 2, 5},   // the rows of month 0, 5, day 0 and 32 changed nothing
        {1, 15, 15, 103, 2, 0}, // the later row of a day
        {2, 1, 1, 104, 1, 0},   // day 257 lands on day 1
        {3, 31, 31, -1, 0, 0},  // one piece: no item
        {0, 2, 0, -1, 0, 0},    // no row names it
    };
    for (const Case& c : cases)
    {
        const PrizeQianDaoRecord& r = signIn.getMonthPrizes(c.month)[c.day - 1];
        EXPECT_EQ(r.day, c.storedDay) << c.month << "/" << c.day;
        EXPECT_EQ(r.itemId, c.itemId) << c.month << "/" << c.day;
        EXPECT_EQ(r.itemCount, c.itemCount) << c.month << "/" << c.day;
        EXPECT_EQ(r.count5, c.count5) << c.month << "/" << c.day;
    }
    EXPECT_EQ(signIn.getMonthPrizes(4), nullptr);
    EXPECT_EQ(signIn.getMonthPrizes(0xFFFFFFFFu), nullptr);
}

TEST(PrizeNewServerCfgTest, RecordsAndTheDateRangeOfToday)
{
    PackResources pack;
    PrizeNewServerCfg newServer;
    ASSERT_TRUE(newServer.create());
    const PrizeNewServerRecord* points = newServer.getPrize(1);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->rewards, (std::vector<std::pair<int32_t, int32_t>>{{101, 2}, {104, 1}}));
    EXPECT_EQ(points->endDay, 31);
    EXPECT_EQ(newServer.getPrize(2)->startYear, 0); // a malformed range leaves all six dates 0
    EXPECT_EQ(newServer.getPrize(3)->name, "新");   // the later row, its reward list included
    EXPECT_EQ(newServer.getPrize(3)->rewards.size(), 2u);

    struct Case
    {
        int year, month, day;
        int32_t id;
        bool in;
    };
    const Case cases[] = {
        {2020, 1, 1, 1, true},    {2020, 1, 31, 1, true},  {2020, 2, 1, 1, false},
        {2019, 12, 31, 1, false}, {2020, 1, 15, 2, false}, {2020, 1, 15, 99, false},
    };
    ScopedWallTime clock(0);
    for (const Case& c : cases)
    {
        clock.set(localNoon(c.year, c.month, c.day));
        EXPECT_EQ(newServer.isInDateRange(c.id), c.in) << c.year << "-" << c.month << "-" << c.day << " id " << c.id;
    }
}

TEST(CommonFBCfgTest, ActionRowsAndTheirCells)
{
    PackResources pack;
    CommonFBCfg actions;
    ASSERT_TRUE(actions.create());
    const AIActionCfgRecord* first = actions.getActionCfg(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->speech, "先说"); // the first row of an id
    ASSERT_EQ(first->points.size(), 2u);
    EXPECT_EQ(first->points[1].x, 30);
    EXPECT_EQ(first->point9Text, "abc");
    EXPECT_EQ(actions.getActionCfg(6)->points.size(), 1u); // only 5#6
    EXPECT_EQ(actions.getActionCfg(6)->action, AI_ACTION_RUN);
    EXPECT_EQ(actions.getActionCfg(6)->point9Flag, 0);
    EXPECT_EQ(actions.getActionCfg(7)->points.size(), 1u);
    EXPECT_EQ(actions.getActionCfg(7)->action, AI_ACTION_NONE); // an English word
    EXPECT_EQ(actions.getActionCfg(7)->point9Flag, 0);          // five pieces
    EXPECT_EQ(actions.getActionCfg(0)->points[0].x, -25536);    // an empty id cell; 40000 in 16 bits
    // A second load keeps the records already there.
    ASSERT_TRUE(actions.create());
    EXPECT_EQ(actions.getActionCfg(5)->speech, "先说");

    pack.set("GameConfig/csv/FB/CommonFBControl.csv", CsvTable::ofTypes(std::vector<std::string>(12, "string")).text());
    CommonFBCfg empty;
    EXPECT_TRUE(empty.create());
    EXPECT_EQ(empty.getActionCfg(0), nullptr);
}

TEST(FlyUpTrialCfgTest, BattleTypesTrialDungeonsAndTheSwitch)
{
    PackResources pack;
    FlyUpTrialCfg trial;
    ASSERT_TRUE(trial.create());
    struct Goal
    {
        const char* text;
        int32_t kind;
    };
    const Goal goals[] = {{"击杀精英怪#3", FLYUP_GOAL_KILL_ELITE},
                          {"封印BUFF", FLYUP_GOAL_SEAL_BUFF},
                          {"击杀召唤怪　", FLYUP_GOAL_NONE},
                          {"", FLYUP_GOAL_NONE},
                          {"全场满血或全场妙法莲花", FLYUP_GOAL_FULL_HP},
                          {"怪物逃跑#1#2", FLYUP_GOAL_ESCAPE}};
    for (const Goal& g : goals)
        EXPECT_EQ(FlyUpTrialCfg::parseBattleGoalKind(g.text), g.kind) << g.text;
    EXPECT_EQ(trial.getBattleTypeCfg(1)->goalText, "击杀精英怪#3");
    EXPECT_EQ(trial.getBattleTypeCfg(1)->params, (std::array<int32_t, 3>{5, 6, 7}));
    EXPECT_EQ(trial.getBattleTypeCfg(2)->params, (std::array<int32_t, 3>{5, 0, 0}));
    EXPECT_EQ(trial.getBattleTypeCfg(3)->params, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(trial.getBattleTypeCfg(-1)->name, "空"); // an empty id cell
    EXPECT_EQ(trial.getBattleTypeCfg(4)->name, "乙");  // the later row of an id
    const FlyUpTrialFBRecord* one = trial.getTrialFBCfg(1);
    EXPECT_EQ(one->pairs, (std::map<int32_t, int32_t>{{1, 300}, {2, 200}}));
    EXPECT_EQ(trial.getTrialFBCfg(2)->values, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(trial.getTrialFBMap()->size(), 2u);
    EXPECT_TRUE(trial.isSwitchOn());
    EXPECT_EQ(trial.getGlobalSetting(2)->value2, 40); // the settings of row 0 only
    EXPECT_EQ(trial.getGlobalSetting(3), nullptr);
    EXPECT_EQ(trial.getGlobalSetting(9), nullptr);

    // The switch is read afresh each time; a missing file answers false and keeps the stored one.
    pack.set("GameConfig/csv/WarSystem/FlyUp/FlyUpTrialFB.csv",
             CsvTable::ofTypes(std::vector<std::string>(8, "string")).text());
    EXPECT_FALSE(trial.isSwitchOn());
    pack.remove("GameConfig/csv/WarSystem/FlyUp/FlyUpTrialFB.csv");
    EXPECT_FALSE(trial.isSwitchOn());

    pack.remove("GameConfig/csv/WarSystem/FlyUp/FlyUpTrialBattleType.csv");
    FlyUpTrialCfg fresh;
    EXPECT_FALSE(fresh.create());
    EXPECT_EQ(fresh.getTrialFBCfg(1), nullptr);
}

TEST(OriginalModelCfgTest, ModelsByVariant)
{
    PackResources pack;
    OriginalModelCfg models;
    ASSERT_TRUE(models.create());
    struct Case
    {
        int32_t id, variant, model;
    };
    const Case cases[] = {{3, 0, 1001}, {3, 1, 2001}, {3, 2, 0}, {3, -1, 0},
                          {4, 0, 3},    {9, 0, 0},    {9, 1, 0}, {-1, 1, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(models.getModel(c.id, c.variant), c.model) << c.id << "/" << c.variant;
    EXPECT_EQ(models.getModelMap()->size(), 3u);
}

TEST(MouseInfoCfgTest, StatesFromRowsAndByRule)
{
    PackResources pack;
    GlobalLogCapture log;
    MouseInfoCfg mouse;
    ASSERT_TRUE(mouse.create("GameConfig/csv/MouseInfo.csv"));
    for (int32_t state : {28, 29, 30, 31, 32, 33})
    {
        EXPECT_EQ(mouse.getItem(state)->m_nStateType, state);
        EXPECT_EQ(mouse.getItem(state)->text1, "cursor0") << state; // the row for 30 is overwritten
    }
    EXPECT_EQ(mouse.getItem(34)->text1, "cursor10");
    EXPECT_EQ(mouse.getItem(35)->value1, 11);
    EXPECT_EQ(mouse.getItem(5)->text1, "后五"); // the later row
    EXPECT_EQ(mouse.getItem(-1), nullptr);
    EXPECT_EQ(mouse.getItem(36), nullptr);
    ASSERT_TRUE(mouse.create("GameConfig/csv/MouseInfo.csv"));
    EXPECT_EQ(mouse.items().size(), 36u); // a reload starts afresh

    struct Case
    {
        std::vector<std::vector<std::string>> rows;
        const char* message;
        int line;
    };
    std::vector<std::vector<std::string>> states;
    for (int state = 1; state < 28; ++state)
        states.push_back({std::to_string(state), "t"});
    std::vector<std::vector<std::string>> withEmpty = states;
    withEmpty.push_back({"", "零"}); // an empty state cell is state 0
    const Case cases[] = {
        {{{"36", "x"}}, "MouseInfoCfg::create m_nStateType[36] error", 42},
        {{{"-1", "x"}}, "MouseInfoCfg::create m_nStateType[-1] error", 42},
        {{}, "MouseInfoCfg::create m_vItems[i].m_nStateType[-1] not set", 83},
        {states, "MouseInfoCfg::create m_vItems[i].m_nStateType[-1] not set", 83}, // state 0 missing
        {withEmpty, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        CsvTable table({"int", "string", "string", "string", "int", "int"});
        for (const auto& row : c.rows)
            table.row(row);
        pack.set("GameConfig/csv/MouseInfo.csv", table.text());
        log.reset();
        MouseInfoCfg other;
        EXPECT_EQ(other.create("GameConfig/csv/MouseInfo.csv"), c.message == nullptr);
        if (c.message)
        {
            ASSERT_EQ(log.count(5, c.message), 1) << c.message;
            EXPECT_NE(log.records(5)[0].find("|MouseInfoCfg|" + std::to_string(c.line) + "|"), std::string::npos);
        }
        else
            EXPECT_EQ(other.getItem(0)->text1, "零");
    }
}

namespace
{

// A board of four laps of n cells each, every lap ending in an end cell; lap 1 as given.
CsvTable board(const std::vector<std::pair<const char*, int>>& lapOne, int laps = 4, int cells = 0)
{
    CsvTable t({"int", "int", "string", "string", "int", "int", "string", "string", "string", "string", "int"});
    for (size_t i = 0; i < lapOne.size(); ++i)
        t.row({"1", std::to_string(i + 1), lapOne[i].first, "", std::to_string(lapOne[i].second)});
    for (int lap = 2; lap <= laps; ++lap)
        for (int i = 1; i <= (cells ? cells : static_cast<int>(lapOne.size())); ++i)
            t.row({std::to_string(lap), std::to_string(i),
                   i == (cells ? cells : static_cast<int>(lapOne.size())) ? "终点格" : "战斗格"});
    return t;
}

} // namespace

TEST(CFlyingChessCfgTest, TheBoardAndWhereAPieceLands)
{
    PackResources pack;
    CFlyingChessCfg chess;
    ASSERT_TRUE(chess.create());
    EXPECT_EQ(chess.getEndCellIndex(), 10);
    EXPECT_EQ(chess.getLap(3)->size(), 10u);
    EXPECT_EQ(chess.getCell(1, 1)->value4, 2001);
    EXPECT_EQ(chess.getCell(1, 1)->list6, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(chess.getCell(1, 1)->list7, (std::vector<int32_t>{4}));
    EXPECT_EQ(chess.getCell(11, 1), nullptr);
    EXPECT_EQ(chess.getLap(5), nullptr);
    struct Case
    {
        int32_t from, to;
    };
    const Case cases[] = {{5, 8}, {3, 1}, {4, 4}, {1, 1}, {10, 10}, {6, 6}, {20, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(chess.resolveLanding(c.from, 0), c.to) << c.from;
    std::set<int32_t> whirlpool;
    for (int i = 0; i < 200; ++i)
        whirlpool.insert(chess.resolveLanding(2, 0));
    EXPECT_EQ(whirlpool.count(2), 0u);
    EXPECT_TRUE(whirlpool.count(1));
    for (int32_t landed : whirlpool)
        EXPECT_TRUE(landed == 1 || (landed >= 3 && landed <= 10)) << landed; // 5 moves on to 8, 3 back to 1
    const FlyingChessCommonCfg* common = chess.getCommonCfg();
    EXPECT_EQ(common->timeSettings, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(common->tipLines, (std::vector<String>{"规则一", "规则二", "规则三"}));
    ASSERT_TRUE(chess.create());
    EXPECT_EQ(chess.getCommonCfg()->tipLines.size(), 3u); // a reload does not repeat them

    // Six move cells in a row: five moves, then the sixth cell's index. Each resolution starts afresh.
    pack.set("GameConfig/csv/WarSystem/FlyingChess/FlyingChess.csv", board({{"移动格", 1},
                                                                            {"移动格", 1},
                                                                            {"移动格", 1},
                                                                            {"移动格", 1},
                                                                            {"移动格", 1},
                                                                            {"移动格", 1},
                                                                            {"战斗格", 0},
                                                                            {"终点格", 0}})
                                                                         .text());
    CFlyingChessCfg chain;
    ASSERT_TRUE(chain.create());
    EXPECT_EQ(chain.resolveLanding(1, 0), 6);
    EXPECT_EQ(chain.resolveLanding(1, 0), 6);
    EXPECT_EQ(chain.resolveLanding(3, 0), 7);
}

TEST(CFlyingChessCfgTest, MalformedBoardsAndSettings)
{
    PackResources pack;
    GlobalLogCapture log;
    struct Case
    {
        std::string board;
        const char* message;
        int line;
    };
    // A good board whose last row is no end cell, although end cells stand elsewhere.
    CsvTable endFirst = board({{"战斗格", 0}, {"终点格", 0}});
    endFirst.row({"1", "1", "战斗格"});
    CsvTable emptyLap({"int", "int", "string"});
    emptyLap.row({"", "1", "终点格"});
    CsvTable emptyIndex({"int", "int", "string"});
    emptyIndex.row({"1", "", "终点格"});
    const Case cases[] = {
        {endFirst.text(), "FlyingChess.csv中飞行棋终点格配置错误！！！", 267},
        {board({{"终点格", 0}}, 3).text(), "FlyingChess.csv中飞行棋圈数配置错误！！！", 273},
        {board({{"终点格", 0}}, 5).text(), "FlyingChess.csv中飞行棋圈数配置错误！！！", 273},
        {board({{"战斗格", 0}, {"终点格", 0}}, 4, 3).text(), "FlyingChess.csv中飞行棋格子数配置错误！！！", 284},
        {CsvTable({"int", "int", "string"}).text(), "FlyingChess.csv中飞行棋终点格配置错误！！！", 267},
        {emptyLap.text(), nullptr, 0},
        {emptyIndex.text(), nullptr, 0},
    };
    for (const Case& c : cases)
    {
        pack.set("GameConfig/csv/WarSystem/FlyingChess/FlyingChess.csv", c.board);
        log.reset();
        CFlyingChessCfg chess;
        EXPECT_FALSE(chess.loadBoard());
        if (c.message)
        {
            ASSERT_EQ(log.count(5, c.message), 1) << c.message;
            EXPECT_NE(log.records(5)[0].find("|FlyingChessCfg|" + std::to_string(c.line) + "|"), std::string::npos);
        }
        else
            EXPECT_EQ(log.count(5), 0);
    }
    // The cell index is kept in 16 bits.
    CsvTable wide({"int", "int", "string"});
    for (int lap = 1; lap <= 4; ++lap)
        wide.row({std::to_string(lap), "70000", "终点格"});
    pack.set("GameConfig/csv/WarSystem/FlyingChess/FlyingChess.csv", wide.text());
    CFlyingChessCfg sixteen;
    EXPECT_TRUE(sixteen.loadBoard());
    EXPECT_NE(sixteen.getCell(4464, 1), nullptr);
    EXPECT_EQ(sixteen.getEndCellIndex(), 4464);

    struct Settings
    {
        std::vector<std::string> row; // empty: no data row
        bool ok;
        const char* message;
    };
    const Settings settings[] = {
        {{"1#2#3#4#5"}, false, "FlyingChessCommon.csv时间配置错误 1#2#3#4#5 ！！！"},
        {{}, false, "FlyingChessCommon.csv时间配置错误  ！！！"},
        {{"1#2#3#4#5#6#7", "甲", "", "丙"}, true, nullptr},
    };
    for (const Settings& s : settings)
    {
        CsvTable table({"string", "string", "string", "string"});
        if (!s.row.empty())
            table.row(s.row);
        pack.set("GameConfig/csv/WarSystem/FlyingChess/FlyingChessCommon.csv", table.text());
        log.reset();
        CFlyingChessCfg chess;
        EXPECT_EQ(chess.loadCommon(), s.ok);
        if (s.message)
            EXPECT_EQ(log.count(5, s.message), 1) << s.message;
        else
            EXPECT_EQ(chess.getCommonCfg()->tipLines, (std::vector<String>{"甲"}));
    }
}

TEST(CFactionUniqueSkillCfgTest, RowsAreAllOrNothing)
{
    PackResources pack;
    CFactionUniqueSkillCfg skills;
    ASSERT_TRUE(skills.create());
    const FactionUniqueSkillRecord* three = skills.getUniqueSkill(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->skillIds, (std::array<int32_t, 5>{101, 102, 103, 104, 105})); // the later row
    EXPECT_EQ(three->levels[0].first, 4464);                                       // 70000 in 16 bits
    EXPECT_EQ(three->levels[0].second, 2);
    EXPECT_EQ(three->levels[0].third, 3);
    EXPECT_EQ(three->levels[1].second, 100000); // the second piece in full
    EXPECT_EQ(three->texts[1], "");
    EXPECT_EQ(three->icon2, "icon_d");
    EXPECT_EQ(skills.getUniqueSkill(4)->values8[4], 5);
    EXPECT_EQ(skills.getUniqueSkill(9), nullptr);

    std::vector<std::string> types(16, "string");
    types[0] = "int";
    const std::vector<std::string> good = {"1",     "1#2#3#4#5", "1#2#3",     "1#2#3",    "1#2#3",
                                           "1#2#3", "1#2#3",     "1#2#3#4#5", "1#2#3#4#5"};
    struct Case
    {
        int column;
        const char* cell;
    };
    const Case cases[] = {{3, "1#2#3#4"}, {8, "1#2#3#4"}, {1, "1#2"}, {2, ""}};
    for (const Case& c : cases)
    {
        std::vector<std::string> bad = good;
        bad[0] = "2";
        bad[static_cast<size_t>(c.column)] = c.cell;
        pack.set("GameConfig/csv/FactionUniqueSkill/FactionUniqueSkill.csv",
                 CsvTable::ofTypes(types).row(good).row(bad).text());
        GlobalLogCapture log;
        CFactionUniqueSkillCfg other;
        EXPECT_FALSE(other.create()) << c.column;
        EXPECT_NE(other.getUniqueSkill(1), nullptr) << c.column; // the rows before it stay
        EXPECT_EQ(other.getUniqueSkill(2), nullptr) << c.column; // the failing row is not stored
        EXPECT_EQ(log.count(5), 0);
    }
}

TEST(FbCfgTest, DungeonsGroupsAndLists)
{
    PackResources pack;
    FbCfg fb;
    ASSERT_TRUE(fb.load());
    EXPECT_EQ(fb.getFb(5)->name, "新洞");
    EXPECT_EQ(fb.getFb(5)->idList, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_TRUE(fb.getFb(6)->idList.empty());
    EXPECT_TRUE(fb.hasParam2(10)); // the replaced row's value stays in the set
    EXPECT_TRUE(fb.hasParam2(11));
    EXPECT_FALSE(fb.hasParam2(13));
    struct Case
    {
        int32_t id;
        bool in;
    };
    const Case cases[] = {{3, true}, {1, true}, {2, false}, {0, false}, {-1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(fb.isInIdList(c.id), c.in) << c.id;
    const auto& groups = fb.getRandomGroups();
    ASSERT_EQ(groups.at(100).size(), 2u);
    EXPECT_EQ(groups.at(100)[1].entryId, 2);
    EXPECT_EQ(groups.at(200)[0].param3, 5);
    EXPECT_EQ(fb.getFb(7), nullptr);

    pack.remove("GameConfig/csv/FB/FB.csv");
    FbCfg half;
    EXPECT_FALSE(half.load());
    EXPECT_EQ(half.getRandomGroups().size(), 2u);
    EXPECT_EQ(half.getFb(5), nullptr);
}

TEST(HolidayGiftCfgTest, HolidaysActiveOnADate)
{
    PackResources pack;
    HolidayGiftCfg gifts;
    ASSERT_TRUE(gifts.load());
    const HolidayGiftRecord* newYear = gifts.getGift(7);
    ASSERT_NE(newYear, nullptr);
    EXPECT_EQ(newYear->date, 20200101);
    EXPECT_EQ(newYear->param5b, 2);
    EXPECT_EQ(newYear->pairs.size(), 1u); // column 11 of three pieces is ignored
    EXPECT_TRUE(newYear->flag);
    EXPECT_EQ(gifts.getGift(3)->day, 2); // "01" reads as 1, "02" as 2
    EXPECT_EQ(gifts.getGift(3)->date, 20200102);
    EXPECT_EQ(gifts.getGift(3)->pairs.size(), 2u);

    struct Case
    {
        int month, day;
        int32_t count;
        int32_t first, second;
        bool flagged;
    };
    const Case cases[] = {
        {1, 3, 2, 3, 7, true}, // two active: the lower id first
        {1, 7, 1, 7, 0, true}, // the last day of the period
        {1, 8, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        const int64_t time = localNoon(2020, c.month, c.day);
        EXPECT_EQ(gifts.countActive(time), c.count);
        EXPECT_EQ(gifts.isHolidayActive(time), c.count > 0);
        const HolidayGiftRecord* first = gifts.getActiveGift(time, 0);
        EXPECT_EQ(first ? first->id : 0, c.first);
        const HolidayGiftRecord* second = gifts.getActiveGift(time, 1);
        EXPECT_EQ(second ? second->id : 0, c.second);
        EXPECT_EQ(gifts.getActiveGift(time, 2), nullptr);
        EXPECT_EQ(gifts.hasFlaggedActive(time), c.flagged);
    }
    EXPECT_FALSE(gifts.isActiveOn(*gifts.getGift(8), 20210501)); // no active dates: never
    EXPECT_EQ(gifts.getIdByDate(20200102), 3);
    EXPECT_EQ(gifts.getIdByDate(20200105), 0);

    struct List
    {
        int32_t key, value;
        bool in;
    };
    const List lists[] = {{1, 1, true}, {1, 2, true},  {1, 4, false}, {1, 5, true},
                          {1, 9, true}, {2, 3, false}, {3, 1, false}};
    for (const List& l : lists)
        EXPECT_EQ(gifts.isIndulgeHoliday(l.key, l.value), l.in) << l.key << "/" << l.value;
}

TEST(HolidayGiftCfgTest, MalformedRowsStopTheLoad)
{
    PackResources pack;
    std::vector<std::string> types(13, "string");
    types[0] = "int";
    struct Case
    {
        int column;
        const char* cell;
        bool ok;
    };
    const Case cases[] = {{1, "2020#1", false}, {2, "20200101#20200102#20200103", false},
                          {5, "1", false},      {6, "1#2#3", false},
                          {10, "1#2#3", false}, {11, "1#2#3", true},
                          {7, "", true}};
    for (const Case& c : cases)
    {
        std::vector<std::string> good = {"1", "2020#1#1", "20200101"};
        good.resize(13);
        std::vector<std::string> bad = good;
        bad[0] = "2";
        bad[static_cast<size_t>(c.column)] = c.cell;
        pack.set("GameConfig/csv/HolidayGift/HolidayGift.csv", CsvTable::ofTypes(types).row(good).row(bad).text());
        GlobalLogCapture log;
        HolidayGiftCfg gifts;
        EXPECT_EQ(gifts.load(), c.ok) << c.column;
        EXPECT_NE(gifts.getGift(1), nullptr);
        EXPECT_EQ(gifts.getGift(2) != nullptr, c.ok) << c.column;
        EXPECT_EQ(gifts.isIndulgeHoliday(1, 1), c.ok) << c.column; // the holiday lists load only after it
        EXPECT_EQ(log.count(5), 0);
    }
    // A period of the holiday lists is kept whole, however wide.
    pack.set("GameConfig/csv/HolidayGift/IndulgeHoliday.csv",
             CsvTable({"int", "string"}).row({"4", "-2147483648#2147483647"}).text());
    HolidayGiftCfg wide;
    ASSERT_TRUE(wide.loadIndulgeHoliday());
    EXPECT_TRUE(wide.isIndulgeHoliday(4, 2147483647));
    EXPECT_TRUE(wide.isIndulgeHoliday(4, -5));
}

TEST(MonsterCfgTest, CoefficientGroups)
{
    PackResources pack;
    MonsterCfg monsters;
    ASSERT_TRUE(monsters.create());
    const MonsterPropertyRecord* wolf = monsters.getMonsterProperty(3001);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->name, "狼"); // the later row of an id
    EXPECT_EQ(wolf->param5Copy, 5);
    EXPECT_FLOAT_EQ(wolf->param7, 2.5f);
    EXPECT_FLOAT_EQ(wolf->coef11.quadratic(10), 180);
    EXPECT_FLOAT_EQ(wolf->coef12.k, 0); // one number leaves the group
    EXPECT_FLOAT_EQ(wolf->coef12.quadratic(10), 0);
    EXPECT_FLOAT_EQ(wolf->coef13.c, 4); // the fifth piece is ignored
    EXPECT_FLOAT_EQ(wolf->coef14.a, 2); // two pieces: k and a
    EXPECT_FLOAT_EQ(wolf->coef14.b, 0);
    EXPECT_FLOAT_EQ(wolf->coef14.linear(3), 6);
    EXPECT_FLOAT_EQ(wolf->coef24.twoTerm(3), 11);
    // "1#2;3#4;5#6" is three pieces at ";": the whole cell goes to the first group, read as 1, 2, 4, 6.
    EXPECT_FLOAT_EQ(wolf->coef10a.b, 4);
    EXPECT_FLOAT_EQ(wolf->coef10a.c, 6);
    EXPECT_FLOAT_EQ(wolf->coef10b.k, 0);
    EXPECT_EQ(wolf->pair23a, 7);
    EXPECT_EQ(wolf->pair23b, 9);
    const MonsterPropertyRecord* bear = monsters.getMonsterProperty(3002);
    EXPECT_FLOAT_EQ(bear->coef10a.c, 4);
    EXPECT_FLOAT_EQ(bear->coef10b.k, 0);
    EXPECT_EQ(bear->pair23a, 5); // three pieces
    EXPECT_EQ(bear->pair23b, 5);

    std::vector<std::string> types(27, "string");
    types[0] = "int";
    std::vector<std::string> row(27);
    row[0] = "1";
    row[10] = "1#2#3#4;5#6#7#8";
    pack.set("GameConfig/csv/Biology/MonsterPropertyXiShu.csv", CsvTable::ofTypes(types).row(row).text());
    ASSERT_TRUE(monsters.create());
    EXPECT_EQ(monsters.getMonsterProperty(3001), nullptr); // a load replaces the content
    EXPECT_FLOAT_EQ(monsters.getMonsterProperty(1)->coef10b.c, 8);
    EXPECT_EQ(monsters.getMonsterProperty(1)->pair23a, 5); // an empty cell
    pack.remove("GameConfig/csv/Biology/MonsterPropertyXiShu.csv");
    EXPECT_FALSE(monsters.create());
    EXPECT_NE(monsters.getMonsterProperty(1), nullptr); // a failed load keeps it
}

TEST(ActiveSystemCfgTest, ActivitiesConnectionsAndFireflies)
{
    PackResources pack;
    ActiveSystemCfg calendar;
    ASSERT_TRUE(calendar.create());
    const ActiveRecord* quiz = calendar.getActive(5);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->name, "答题"); // the first row of an id
    ASSERT_EQ(quiz->timeWindows.size(), 2u);
    EXPECT_EQ(quiz->timeWindows[1].startMinute, 30);
    EXPECT_EQ(quiz->timeWindows[1].endHour, 21);
    EXPECT_EQ(quiz->intList3, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(quiz->pair7a, 7); // one number
    EXPECT_EQ(quiz->pair7b, 0);
    ASSERT_EQ(quiz->triples8.size(), 1u); // "4#5" has fewer than three numbers
    EXPECT_EQ(quiz->triples8[0].third, 3);
    const ActiveRecord* fishing = calendar.getActive(6);
    EXPECT_EQ(fishing->intList3, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(fishing->timeWindows.size(), 1u);
    EXPECT_EQ(fishing->pair7b, 8);
    EXPECT_EQ(fishing->triples8.size(), 2u);
    const ActiveRecord* escort = calendar.getActive(7);
    EXPECT_EQ(escort->intList3, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(escort->timeWindows.empty()); // no ":"
    EXPECT_EQ(calendar.getActiveList().size(), 4u);
    EXPECT_EQ(calendar.getActive(8), nullptr);

    const SgdhConnectionEntry& seven = calendar.getSgdhConnections().at(7);
    EXPECT_EQ(seven.numbers, (std::vector<int32_t>{11, 12, 13, 14, 15})); // the later row only
    EXPECT_EQ(seven.texts[4], "新5");

    const HolidayFireFliesCfg& fire = calendar.getHolidayFireFliesCfg();
    EXPECT_EQ(fire.param1, 5);
    EXPECT_EQ(fire.startDate.tm_year, 116);
    EXPECT_EQ(fire.startDate.tm_mon, 8);
    EXPECT_EQ(fire.startDate.tm_mday, 15);
    EXPECT_EQ(fire.endDate.tm_year, 0); // 1800 and month 0 are raised to 0
    EXPECT_EQ(fire.endDate.tm_mon, 0);
    EXPECT_EQ(fire.endDate.tm_mday, 3);
    EXPECT_EQ(fire.startTime.tm_hour, 20);
    EXPECT_EQ(fire.startTime.tm_min, 30);
    EXPECT_EQ(fire.endTime.tm_hour, 0); // two pieces
    EXPECT_EQ(fire.texts, (std::map<int32_t, String>{{1, "Gamma"}, {2, "Beta"}}));

    // A second load appends the activities again; the first records are still the ones found.
    ASSERT_TRUE(calendar.create());
    EXPECT_EQ(calendar.getActiveList().size(), 8u);
    EXPECT_EQ(calendar.getActive(5), &calendar.getActiveList()[0]);

    pack.remove("GameConfig\\csv\\sgdh\\SgdhConnection.csv");
    ActiveSystemCfg lone;
    EXPECT_TRUE(lone.create());
    EXPECT_TRUE(lone.getSgdhConnections().empty());
}

TEST(LanternActiveRefreshMonsterCfgTest, SettingsRowsAndMalformedCells)
{
    PackResources pack;
    GlobalLogCapture log;
    LanternActiveRefreshMonsterCfg lantern;
    ASSERT_TRUE(lantern.create());
    const LanternRefreshSettings* s = lantern.getSettings();
    EXPECT_EQ(s->param0, 100); // the second row's single values
    EXPECT_EQ(s->intList6, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(s->keyedLists7.size(), 2u); // "20" is skipped
    EXPECT_EQ(s->keyedLists7[0].values, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(s->keyedLists7[1].key, 30);
    EXPECT_FLOAT_EQ(s->ratio8, 0.25f);
    EXPECT_EQ(s->value8, 4);
    EXPECT_EQ(s->triple12c, 9);
    EXPECT_EQ(s->intList16, (std::vector<int32_t>{7, 8}));
    ASSERT_TRUE(lantern.create());
    EXPECT_EQ(s->intList6.size(), 6u); // a second load doubles the lists
    EXPECT_EQ(s->param0, 100);

    std::vector<std::string> types(20, "string");
    struct Case
    {
        int column;
        const char* cell;
    };
    const Case cases[] = {{8, "0.5"}, {12, "1#2"}, {13, "1#2#3#4"}};
    for (const Case& c : cases)
    {
        std::vector<std::string> row = {"0", "1",     "2", "3",  "4",  "5",     "",
                                        "",  "0.5#3", "9", "10", "11", "1#2#3", "4#5#6"};
        row[static_cast<size_t>(c.column)] = c.cell;
        pack.set("GameConfig/csv/LanternActive/AutumnPuzzle.csv", CsvTable::ofTypes(types).row(row).text());
        log.reset();
        LanternActiveRefreshMonsterCfg other;
        EXPECT_FALSE(other.create()) << c.column;
        EXPECT_EQ(log.count(5, "LanternActive::create GameConfig/csv/LanternActive/AutumnPuzzle.csv 文件配置错误"), 1);
        EXPECT_EQ(other.getSettings()->param5, 5); // the columns before it hold the row's values
    }
}
