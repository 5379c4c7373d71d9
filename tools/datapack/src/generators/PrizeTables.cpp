// The prize tables of the reward windows: seven days, level steps, first purchase, phone link, spring-festival
// logins, a holiday, returning players, the daily activity values, the activity prize draw and the handbook
// spirit points.
#include "datapack/Pack.h"

namespace datapack
{
namespace
{

const std::string kPrize = "GameConfig/csv/ActivePrize/";

void slotRows(Pack& pack)
{
    CsvTable days({"int", "string", "int", "int", "int", "string", "int"});
    for (int day = 1; day <= 5; ++day)
        days.row({cell(day), "10001#2;;10002#1;", cell(day * 10 + 2), "3", "4", "第" + cell(day) + "天", "6"});
    days.row({"3", "10001#2#5", "32", "0", "0", "第三天", "0"});
    days.row({"8", "9#9"}).row({"0", "9#9"});
    pack.add(kPrize + "7DayPrizeCfg.csv", days);

    CsvTable steps({"int", "int", "string", "int", "int", "int", "int", "string"});
    for (int step = 1; step <= 10; ++step)
        steps.row({cell(step), cell(step * 10), "abc#3; 12#4", "3", "4", "5", "6", "第" + cell(step) + "级"});
    steps.row({"11", "110"});
    pack.add(kPrize + "PrizeUpGrade.csv", steps);

    pack.add(kPrize + "FirstCostPrize.csv",
             CsvTable({"int", "string", "int", "int", "int"}).row({"1", "20001#1;20002#2", "2", "3", "4"}));
    pack.add(kPrize + "PhonePrize.csv",
             CsvTable({"int", "int", "int", "string", "int"}).row({"1", "30", "2", "30001#1", "4"}));
}

void datedRows(Pack& pack)
{
    CsvTable spring({"int", "string", "string", "int", "int", "int", "int", "string"});
    spring.row({"1", "2019-02-04 00:00:00#2019-02-10 23:59:59", "20001#1;20002", "3", "4", "5", "6", "初一"});
    spring.row({"2", "2019-02-05 00:00:00#2019-02-10", "20003#2", "0", "0", "0", "0", "初二"});
    spring.row({"3", "", "", "0", "0", "0", "0", "初三"});
    pack.add(kPrize + "SpringFestivalLoginCfg.csv", spring);

    CsvTable holiday({"int", "string", "string"});
    holiday.row({"1", "2019/10/1", "30001#2"});
    holiday.row({"2", "2019/10/02", "30001#2;30002#1"});
    holiday.row({"3", "2019/10/3", "30003#1"});
    pack.add(kPrize + "HolidayPrize.csv", holiday);
}

void activityRows(Pack& pack)
{
    pack.add("GameConfig/csv/Pet/PetTuJianLingQi.csv", CsvTable({"int", "string", "int"})
                                                           .row({"50001", "灵石", "10"})
                                                           .row({"50001", "灵石", "20"})
                                                           .row({"50002", "空", ""}));

    CsvTable days({"string", "int", "int", "int"});
    days.row({"丝绸运镖", "1", "2", "30"}).row({"丝绸抢镖", "1", "2", "29"});
    days.row({"钓鱼", "5", "6", "7"}).row({"钓鱼", "8", "9", "10"});
    days.row({"", "1", "1", "1"}).row({"三界威望", "1", "65537", "70000"});
    pack.add("GameConfig/csv/PlayerGuild/ActiveDayPrize.csv", days);

    CsvTable prizes({"int", "int", "string", "int", "int", "int", "int", "string", "string", "int"});
    prizes.row({"1", "1", "甲", "3", "4", "5", "5", "七", "八", "2"});
    prizes.row({"2", "0", "乙", "0", "0", "0", "0", "", "", ""});
    prizes.row({"3", "0", "丙", "0", "0", "0", "3", "", "", "0"});
    prizes.row({"4", "0", "丁", "0", "0", "0", "-4", "", "", "0"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        prizes.row({cell(1000 + i), "0", "填充", "0", "0", "0", "1", "", "", "0"});
    pack.add(kPrize + "ActivePrize.csv", prizes);
}

void backRows(Pack& pack)
{
    std::vector<std::string> types(33, "int");
    for (int col : {1, 5, 6, 28, 30, 32})
        types[col] = "string";
    for (int i = 0; i < 10; ++i)
        types[static_cast<size_t>(8 + 2 * i)] = "float";
    CsvTable back = CsvTable::ofTypes(types);
    std::vector<std::string> first(33);
    first[0] = "1";
    first[1] = "7#30";
    first[2] = "2";
    first[3] = "3";
    first[4] = "4";
    first[5] = "10#500";
    first[6] = "20#1000";
    first[7] = "100";
    first[8] = "1.5";
    first[9] = "200";
    first[27] = "3";
    first[28] = "10001#1;10002#2;";
    first[29] = "5";
    first[31] = "7";
    first[32] = "10003#3";
    std::vector<std::string> second = first;
    second[0] = "2";
    second[1] = "8#40";
    pack.add(kPrize + "BackPrize.csv", back.row(first).row(second));
}

} // namespace

void prizeTables(Pack& pack)
{
    slotRows(pack);
    datedRows(pack);
    activityRows(pack);
    backRows(pack);
}

} // namespace datapack
