// The prize tables: award list cells, the fixed-slot and single-row tables, the dated spring-festival and
// holiday prizes, the handbook spirit points, the daily activity values, the weighted prize draw and the
// return prizes.
#include "GameTestSupport.h"

#include "tables/TableTime.h"
#include "tables/prize/ActivePrizeCfg.h"
#include "tables/prize/AwardList.h"
#include "tables/prize/Prize7DayCfg.h"
#include "tables/prize/PrizeBackCfg.h"
#include "tables/prize/PrizeHolidayCfg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using datapack::CsvTable;
using Tavik::String;

namespace
{

constexpr const char* kPrize = "GameConfig/csv/ActivePrize/";

std::string prizePath(const char* file)
{
    return std::string(kPrize) + file;
}

} // namespace

TEST(AwardListTest, PiecesOfTwoPartsAreItems)
{
    struct Case
    {
        const char* cell;
        PrizeItemList items;
    };
    const Case cases[] = {
        {"10001#2;;10002#1;", {{10001, 2}, {10002, 1}}},
        {"10001#2#5", {}},
        {"10001", {}},
        {"", {}},
        {"abc#3", {{0, 3}}},
        {" 12#4", {{12, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tables::awardList(c.cell), c.items) << c.cell;
}

TEST(PrizeSlotTablesTest, DaysAndSteps)
{
    PackResources pack;
    Prize7DayCfg days;
    ASSERT_TRUE(days.create(prizePath("7DayPrizeCfg.csv").c_str()));
    EXPECT_EQ(days.getDayPrize(0)->day, 1);
    EXPECT_EQ(days.getDayPrize(0)->awards.size(), 2u);
    EXPECT_EQ(days.getDayPrize(0)->value2, 12);
    EXPECT_EQ(days.getDayPrize(2)->text5, "第三天"); // the later row of day 3, its awards replaced
    EXPECT_TRUE(days.getDayPrize(2)->awards.empty());
    for (uint32_t slot : {5u, 6u})
    {
        EXPECT_EQ(days.getDayPrize(slot)->day, 0); // days 8 and 0 changed nothing
        EXPECT_TRUE(days.getDayPrize(slot)->awards.empty());
    }
    EXPECT_EQ(days.getDayPrize(7), nullptr);
    EXPECT_EQ(days.getDayPrize(static_cast<uint32_t>(-1)), nullptr);

    PrizeUpGradeCfg steps;
    ASSERT_TRUE(steps.create(prizePath("PrizeUpGrade.csv").c_str()));
    EXPECT_EQ(steps.getStepPrize(9)->step, 10);
    EXPECT_EQ(steps.getStepPrize(9)->requiredLevel, 100);
    EXPECT_EQ(steps.getStepPrize(0)->awards, (PrizeItemList{{0, 3}, {12, 4}}));
    EXPECT_EQ(steps.getStepPrize(0)->text7, "第1级");
    EXPECT_EQ(steps.getStepPrize(10), nullptr);
}

TEST(PrizeSingleRowTablesTest, OneRowAtMost)
{
    PackResources pack;
    GlobalLogCapture log;
    const std::string path = prizePath("FirstCostPrize.csv");
    PrizeFirstCostCfg first;
    ASSERT_TRUE(first.create(path.c_str()));
    EXPECT_EQ(first.getPrize()->awards, (PrizeItemList{{20001, 1}, {20002, 2}}));
    EXPECT_EQ(first.getPrize()->value4, 4);
    // A second load replaces the award items.
    ASSERT_TRUE(first.create(path.c_str()));
    EXPECT_EQ(first.getPrize()->awards.size(), 2u);

    // Two rows: false, nothing logged, the record as it was.
    pack.set(path, CsvTable({"int", "string", "int", "int", "int"}).row({"9", "1#1"}).row({"9", "1#1"}).text());
    EXPECT_FALSE(first.create(path.c_str()));
    EXPECT_EQ(first.getPrize()->value0, 1);
    EXPECT_EQ(log.count(5), 0);
    // No row: true, a record of zeros without items.
    pack.set(path, CsvTable({"int", "string", "int", "int", "int"}).text());
    PrizeFirstCostCfg empty;
    EXPECT_TRUE(empty.create(path.c_str()));
    EXPECT_EQ(empty.getPrize()->value0, 0);
    EXPECT_TRUE(empty.getPrize()->awards.empty());

    PhonePrizeCfg phone;
    ASSERT_TRUE(phone.create(prizePath("PhonePrize.csv").c_str()));
    EXPECT_EQ(phone.getPhonePrize()->requiredLevel, 30);
    EXPECT_EQ(phone.getPhonePrize()->awards, (PrizeItemList{{30001, 1}}));
}

TEST(PrizeSpringFestivalLoginCfgTest, DateTimesAndDays)
{
    struct Case
    {
        const char* text;
        int64_t time;
    };
    const Case cases[] = {
        {"2019-02-04 00:00:00", standardLocalTime(2019, 2, 4, 0, 0, 0)},
        {"2019-02-04 23:59:59", standardLocalTime(2019, 2, 4, 23, 59, 59)},
        {"2019-02-10", 0},
        {"2019-02 10:00:00", 0},
        {"2019-02-04 10:00", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrizeSpringFestivalLoginCfg::parseDateTime(c.text), c.time) << c.text;

    PackResources pack;
    PrizeSpringFestivalLoginCfg spring;
    EXPECT_TRUE(spring.isLastDay(-1)); // an empty table
    ASSERT_TRUE(spring.initCfg());
    ASSERT_EQ(spring.getDayCount(), 3);
    const PrizeSpringFestivalLoginCfgRecord* first = spring.getDayPrize(0);
    EXPECT_EQ(first->endTime - first->startTime, 7 * 24 * 3600 - 1);
    EXPECT_EQ(first->awards, (PrizeItemList{{20001, 1}}));
    EXPECT_EQ(first->text7, "初一");
    EXPECT_NE(spring.getDayPrize(1)->startTime, 0);
    EXPECT_EQ(spring.getDayPrize(1)->endTime, 0); // no clock time
    EXPECT_EQ(spring.getDayPrize(2)->startTime, 0);
    EXPECT_EQ(spring.getDayPrize(-1), nullptr);
    EXPECT_EQ(spring.getDayPrize(3), nullptr);
    EXPECT_TRUE(spring.isLastDay(2));
    EXPECT_FALSE(spring.isLastDay(1));
    ASSERT_TRUE(spring.initCfg());
    EXPECT_EQ(spring.getDayCount(), 3); // a reload starts afresh
}

TEST(PrizeHolidayCfgTest, DaysOfOneHoliday)
{
    PackResources pack;
    const std::string path = prizePath("HolidayPrize.csv");
    PrizeHolidayCfg holiday;
    ASSERT_TRUE(holiday.create(path.c_str()));
    const PrizeHolidayCfgData* data = holiday.getHolidayPrize();
    EXPECT_EQ(data->startTime, standardLocalTime(2019, 10, 1, 0, 0, 0));
    EXPECT_EQ(data->endTime, standardLocalTime(2019, 10, 3, 23, 59, 59));
    EXPECT_EQ(data->dayCount, 3);
    EXPECT_EQ(data->dayLabels, (std::vector<String>{"10月1日", "10月2日", "10月3日"}));
    EXPECT_EQ(data->awards, (PrizeItemList{{30001, 2}, {30003, 1}})); // "30001#2;30002#1" is three pieces at "#"
    ASSERT_TRUE(holiday.create(path.c_str()));
    EXPECT_EQ(holiday.getHolidayPrize()->dayLabels.size(), 3u); // a reload starts afresh

    struct Case
    {
        std::vector<std::vector<std::string>> rows;
        int64_t endTime;
        int32_t dayCount;
        size_t labels;
    };
    const Case cases[] = {
        {{{"1", "2019/10/1"}, {"2", "2019-10-2"}}, 0, 2, 1},                      // a last date of the wrong separator
        {{{"1", "2019/10/1"}}, standardLocalTime(2019, 10, 1, 23, 59, 59), 1, 1}, // one row is both ends
        {{}, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        CsvTable table({"int", "string", "string"});
        for (const auto& row : c.rows)
            table.row(row);
        pack.set(path, table.text());
        PrizeHolidayCfg other;
        ASSERT_TRUE(other.create(path.c_str()));
        EXPECT_EQ(other.getHolidayPrize()->endTime, c.endTime);
        EXPECT_EQ(other.getHolidayPrize()->dayCount, c.dayCount);
        EXPECT_EQ(other.getHolidayPrize()->dayLabels.size(), c.labels);
    }
}

TEST(TuJianLingQiCfgTest, SpiritPointsOfItems)
{
    PackResources pack;
    TuJianLingQiCfg points;
    ASSERT_TRUE(points.create("GameConfig/csv/Pet/PetTuJianLingQi.csv"));
    EXPECT_EQ(points.getLingQi(50001), 20); // the later row
    EXPECT_EQ(points.getLingQi(50002), 0);  // an empty cell
    EXPECT_EQ(points.getLingQi(9), 0);
    pack.set("GameConfig/csv/Pet/PetTuJianLingQi.csv", CsvTable({"int", "string", "int"}).text());
    TuJianLingQiCfg empty;
    EXPECT_TRUE(empty.create("GameConfig/csv/Pet/PetTuJianLingQi.csv"));
    EXPECT_EQ(empty.getLingQi(50001), 0);
}

TEST(ActiveDayCfgTest, ActivityKindsAndValues)
{
    ActiveDayCfg days;
    struct Kind
    {
        const char* name;
        uint16_t kind;
    };
    const Kind kinds[] = {{"师门任务", 0},  {"钓鱼", 20}, {"丝绸抢镖", 29}, {"丝绸运镖", 30},
                          {"三界威望", 32}, {"", 33},     {"钓鱼 ", 33},    {"师门", 33}};
    for (const Kind& k : kinds)
        EXPECT_EQ(days.getActivityKind(k.name), k.kind) << k.name;

    PackResources pack;
    ASSERT_TRUE(days.initCfg());
    EXPECT_EQ(days.getActiveDay(30)->maxValue, 30);
    EXPECT_EQ(days.getActiveDay(29)->maxValue, 29);
    EXPECT_EQ(days.getActiveDay(20)->value1, 5);      // the first row of an activity
    EXPECT_EQ(days.getActiveDay(32)->value2, 1);      // 65537 in 16 bits
    EXPECT_EQ(days.getActiveDay(32)->maxValue, 4464); // 70000 in 16 bits
    EXPECT_EQ(days.getActiveDay(33), nullptr);
    EXPECT_EQ(days.getActiveDay(-1), nullptr);
    EXPECT_EQ(days.getActiveDay(0), nullptr);
}

TEST(ActivePrizeCfgTest, RecordsAndTheWeightedDraw)
{
    PackResources pack;
    ActivePrizeCfg prizes;
    ASSERT_TRUE(prizes.create(prizePath("ActivePrize.csv").c_str()));
    EXPECT_TRUE(prizes.getActivePrize(1)->flag9); // 2 is not 0
    EXPECT_FALSE(prizes.getActivePrize(2)->flag9);
    // Weights 5, 0, 3 and a negative one that counts nothing.
    EXPECT_EQ(prizes.getTotalWeight(), 8u);
    std::map<int32_t, int> drawn;
    std::srand(3);
    for (int i = 0; i < 8000; ++i)
        ++drawn[prizes.randomPrizeId()];
    EXPECT_EQ(drawn.size(), 2u); // only 1 and 3: never a record of weight 0 or below, never -1
    EXPECT_GT(drawn[1], drawn[3]);

    struct Case
    {
        std::vector<std::vector<std::string>> rows;
        uint32_t total;
        bool drawsNone;
    };
    const Case cases[] = {
        {{{"1", "", "", "", "", "", "0"}, {"2", "", "", "", "", "", "0"}}, 0, true},
        {{{"7", "1", "先", "", "", "", "2"}, {"7", "2", "后", "", "", "", "3"}},
         3,
         false}, // the replaced row no longer counts
        {{}, 0, true},
    };
    const std::string path = prizePath("ActivePrize.csv");
    for (const Case& c : cases)
    {
        CsvTable table({"int", "int", "string", "int", "int", "int", "int", "string", "string", "int"});
        for (const auto& row : c.rows)
            table.row(row);
        pack.set(path, table.text());
        ActivePrizeCfg other;
        ASSERT_TRUE(other.create(path.c_str()));
        EXPECT_EQ(other.getTotalWeight(), c.total);
        if (c.drawsNone)
            EXPECT_EQ(other.randomPrizeId(), -1);
        else
            EXPECT_EQ(other.randomPrizeId(), 7);
    }
}

TEST(PrizeBackCfgTest, FourSlotsAndStrictCells)
{
    PackResources pack;
    GlobalLogCapture log;
    const std::string path = prizePath("BackPrize.csv");
    PrizeBackCfg back;
    ASSERT_TRUE(back.create(path.c_str()));
    const PrizeBackCfgRecord* first = back.getBackPrize(0);
    EXPECT_EQ(first->value1A, 7);
    EXPECT_EQ(first->value1B, 30);
    EXPECT_EQ(first->expFactor, 10);
    EXPECT_EQ(first->expBase, 500);
    EXPECT_EQ(first->silverBase, 1000);
    EXPECT_EQ(first->fixedValue, 50);
    EXPECT_EQ(first->tiers[0].needPoints, 100);
    EXPECT_FLOAT_EQ(first->tiers[0].multiplier, 1.5f);
    EXPECT_FLOAT_EQ(first->tiers[1].multiplier, 0);                                // an empty real cell
    EXPECT_EQ(first->packages[0].awards, (PrizeItemList{{10001, 1}, {10002, 2}})); // a trailing ";" adds nothing
    EXPECT_TRUE(first->packages[1].awards.empty());
    EXPECT_EQ(first->packages[2].needCount, 7);
    EXPECT_EQ(back.getBackPrize(3)->fixedValue, 50); // a slot no row reached
    EXPECT_EQ(back.getBackPrize(4), nullptr);
    EXPECT_EQ(back.getBackPrize(static_cast<uint32_t>(-1)), nullptr);
    EXPECT_EQ(back.getValue1Pairs(), (std::array<int32_t, 8>{7, 30, 8, 40, 0, 0, 0, 0}));
    EXPECT_EQ(log.count(5), 0);

    std::vector<std::string> types(33, "string");
    std::vector<std::string> good(33);
    good[1] = "1#2";
    good[5] = "3#4";
    good[6] = "5#6";
    struct Case
    {
        int column;
        const char* cell;
        const char* message;
    };
    const Case cases[] = {
        {1, "7", "读取配置失败1"},      {5, "10", "读取配置失败2"},
        {6, "", "读取配置失败3"},       {28, "10001#1;;10002#2", "读取配置失败4"},
        {32, "10001", "读取配置失败4"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> bad = good;
        bad[0] = "2";
        bad[static_cast<size_t>(c.column)] = c.cell;
        pack.set(path, CsvTable::ofTypes(types).row(good).row(bad).text());
        log.reset();
        PrizeBackCfg other;
        EXPECT_FALSE(other.create(path.c_str())) << c.column;
        EXPECT_EQ(log.count(5, std::string("PrizeBackCfg::create [") + path + "]" + c.message), 1) << c.column;
        EXPECT_EQ(other.getBackPrize(0)->value1B, 2); // the row before it is stored
        EXPECT_EQ(other.getBackPrize(1)->value0, 0);  // the failing row is not
    }
    // Rows past the fourth have no slot: left out, with one line.
    CsvTable five = CsvTable::ofTypes(types);
    for (int row = 0; row < 5; ++row)
    {
        std::vector<std::string> cells = good;
        cells[0] = std::to_string(row + 1);
        five.row(cells);
    }
    pack.set(path, five.text());
    log.reset();
    PrizeBackCfg many;
    EXPECT_TRUE(many.create(path.c_str()));
    EXPECT_EQ(many.getBackPrize(3)->value0, 4);
    EXPECT_EQ(log.count(5, "PrizeBackCfg::create [" + path + "]只读取前4行配置"), 1);
}
