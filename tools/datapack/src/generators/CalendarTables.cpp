// The sign-in and new-server rewards, the dungeon tables (common actions, fly-up trial, dungeons), the original
// models, the mouse states, the flying-chess board, the faction unique skills, the holiday gifts, the monster
// property coefficients, the activity calendar with its connection texts and fireflies, and the lantern
// refresh settings.
#include "datapack/Pack.h"

namespace datapack
{
namespace
{

void rewardRows(Pack& pack)
{
    CsvTable qianDao({"int", "int", "string", "int", "int", "int"});
    qianDao.row({"1", "1", "101#2", "3", "4", "5"});
    qianDao.row({"2", "15", "102#1", "1"}).row({"2", "15", "103#2", "2"});
    qianDao.row({"0", "1", "9#9"}).row({"5", "1", "9#9"}).row({"1", "0", "9#9"}).row({"1", "32", "9#9"});
    qianDao.row({"3", "257", "104#1"});
    qianDao.row({"4", "31", "105"});
    pack.add("GameConfig/csv/ActivePrize/PrizeQianDao.csv", qianDao);

    CsvTable newServer({"int", "string", "string", "string", "int", "int", "int"});
    newServer.row({"1", "活跃", "2020#1#1-2020#1#31", "101#2;102;103#5#1;104#1", "4", "300", "6"});
    newServer.row({"2", "抢购", "2020#1-2020#1#31", "201#1", "0", "680", "0"});
    newServer.row({"3", "旧", "2020#1#1-2020#1#2", "1#1"}).row({"3", "新", "2021#2#1-2021#2#28", "2#2;3#3"});
    pack.add("GameConfig/csv/ActivePrize/PrizeNewServer.csv", newServer);
}

void dungeonRows(Pack& pack)
{
    std::vector<std::string> types(12, "string");
    for (int col : {0, 1, 2, 6, 7})
        types[col] = "int";
    CsvTable common = CsvTable::ofTypes(types);
    common.row({"5", "1", "2", "先说", "10#20;30#40", "攻击", "6", "7", "增加经验加成#5", "1#2#3#abc", "a", "b"});
    common.row({"5", "9", "9", "后说", "1#1"});
    common.row({"6", "0", "10", "", "10#20#30;5#6", "跑步", "", "", "", "1#2#3"});
    common.row({"7", "0", "0", "", "7;5#6;", "attack", "", "", "", "1#2#3#a#b"});
    common.row({"", "0", "0", "", "40000#1"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        common.row({cell(100000 + i), "0", "1", "说", "1#2", "休闲", "0", "0", "", ""});
    pack.add("GameConfig/csv/FB/CommonFBControl.csv", common);

    CsvTable battleTypes({"int", "string", "string", "string", "string"});
    battleTypes.row({"1", "精英", "击杀精英怪#3", "x", "5#6#7"});
    battleTypes.row({"2", "封印", "封印BUFF", "", "5"});
    battleTypes.row({"3", "召唤", "击杀召唤怪　", "", "5#6"}); // a wide blank after the word
    battleTypes.row({"", "空"});
    battleTypes.row({"4", "甲", "死亡次数"}).row({"4", "乙", "怪物逃跑"});
    pack.add("GameConfig/csv/WarSystem/FlyUp/FlyUpTrialBattleType.csv", battleTypes);
    CsvTable trials({"int", "string", "int", "string", "int", "string", "string", "string"});
    trials.row({"1", "一", "2", "1#100;2#200;1#300;4", "4", "1#2#3", "是", "1#10#20;2#30#40;3#5"});
    trials.row({"2", "二", "0", "", "0", "1#2", "否", "9#9#9"});
    pack.add("GameConfig/csv/WarSystem/FlyUp/FlyUpTrialFB.csv", trials);

    CsvTable models({"int", "string", "int", "int"});
    models.row({"3", "原型", "1001", "2001"}).row({"4", "旧", "1", "2"}).row({"4", "新", "3", "4"});
    models.row({"", "无号", "5", "6"});
    pack.add("GameConfig/csv/WarSystem/OriginalModel/OriginalModel.csv", models);

    CsvTable fb({"int", "string", "int", "int", "int", "string", "int", "string", "string"});
    fb.row({"5", "旧洞", "10", "3", "4", "1#2", "6", "说明一", "说明二"});
    fb.row({"5", "新洞", "11", "3", "4", "1#x#3", "6", "新说明", "新说明二"});
    fb.row({"6", "空洞", "12", "0", "0", "", "0", "", ""});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        fb.row({cell(10000 + i), "填充", "1", "0", "0", "1#2#3", "0", "", ""});
    pack.add("GameConfig/csv/FB/FB.csv", fb);
    CsvTable random({"int", "string", "int", "int"});
    random.row({"1", "1#2", "100", "3"}).row({"2", "3", "100", "4"}).row({"3", "", "200", "5"});
    pack.add("GameConfig/csv/FB/FBRandom.csv", random);
}

void screenRows(Pack& pack)
{
    CsvTable mouse({"int", "string", "string", "string", "int", "int"});
    for (int state = 0; state < 28; ++state)
        mouse.row({cell(state), "cursor" + cell(state), "b" + cell(state), "c" + cell(state), cell(state), "1"});
    mouse.row({"5", "后五", "b", "c", "55", "2"});
    mouse.row({"30", "自己的", "", "", "30", "30"});
    pack.add("GameConfig/csv/MouseInfo.csv", mouse);

    CsvTable board({"int", "int", "string", "string", "int", "int", "string", "string", "string", "string", "int"});
    const char* const lapOne[] = {"奖励格", "旋涡格", "移动格", "战斗格", "移动格",
                                  "暗礁格", "问号格", "战斗格", "风帆格", "终点格"};
    const int lapOneValues[] = {2001, 0, -10, 0, 3, 0, 0, 0, 0, 3001};
    for (int lap = 1; lap <= 4; ++lap)
        for (int index = 1; index <= 10; ++index)
        {
            const bool end = index == 10;
            const std::string kind = lap == 1 ? lapOne[index - 1] : end ? "终点格" : "战斗格";
            board.row({cell(lap), cell(index), kind, "img" + cell(index), cell(lap == 1 ? lapOneValues[index - 1] : 0),
                       "5", "1##3", "4#", "", "格" + cell(index), "10"});
        }
    pack.add("GameConfig/csv/WarSystem/FlyingChess/FlyingChess.csv", board);
    pack.add("GameConfig/csv/WarSystem/FlyingChess/FlyingChessCommon.csv",
             CsvTable({"string", "string", "string", "string", "string", "string"})
                 .row({"1#2#3#4#5#6#7", "规则一", "规则二", "规则三", "", "规则五"}));

    std::vector<std::string> types(16, "string");
    types[0] = "int";
    CsvTable unique = CsvTable::ofTypes(types);
    unique.row({"3", "1#2#3#4#5", "1#1#1", "2#2#2", "3#3#3", "4#4#4", "5#5#5", "1#2#3#4#5", "6#7#8#9#10", "一", "二",
                "三", "四", "五", "icon_a", "icon_b"});
    unique.row({"3", "101#102#103#104#105", "70000#2#3", "1#100000#2", "1#2#3", "1#2#3", "1#2#3", "7#7#7#7#7",
                "8#8#8#8#8", "甲", "", "丙", "丁", "戊", "icon_c", "icon_d"});
    unique.row({"4", "1#2#3#4#5", "1#2#3", "1#2#3", "1#2#3", "1#2#3", "1#2#3", "1#2#3#4#5", "1#2#3#4#5"});
    pack.add("GameConfig/csv/FactionUniqueSkill/FactionUniqueSkill.csv", unique);
}

void holidayRows(Pack& pack)
{
    std::vector<std::string> types(13, "string");
    types[0] = "int";
    CsvTable gifts = CsvTable::ofTypes(types);
    gifts.row({"7", "2020#1#1", "20200101#20200107", "元旦", "新年好", "1#2", "", "3#4", "", "", "", "1#2#3", "是"});
    gifts.row({"3", "2020#01#02", "20200103", "小节", "", "", "5#6", "", "", "", "7#8", "9#10", "否"});
    gifts.row({"8", "2021#5#1", "", "劳动节"});
    pack.add("GameConfig/csv/HolidayGift/HolidayGift.csv", gifts);
    pack.add("GameConfig/csv/HolidayGift/IndulgeHoliday.csv",
             CsvTable({"int", "string"}).row({"1", "1#3;5"}).row({"1", "9"}).row({"2", "5#1"}));
}

void monsterRows(Pack& pack)
{
    std::vector<std::string> types(27, "string");
    for (int col : {0, 2, 3, 4, 5, 6, 8, 16, 17, 18})
        types[col] = "int";
    CsvTable monsters = CsvTable::ofTypes(types);
    monsters.row({"3001",       "旧狼", "2",         "10",    "4",   "5",  "6",  "1.5", "8", "1#2", "1#2#3#4;5#6#7#8",
                  "2#0.5#3#10", "1.5",  "1#2#3#4#5", "1#2",   "3#4", "16", "17", "18",  "",  "",    "",
                  "",           "7#9",  "2#5",       "1#2#3", ""});
    monsters.row({"3001",       "狼",  "2",         "10",    "4",   "5",  "6",  "2.5", "8", "", "1#2;3#4;5#6",
                  "2#0.5#3#10", "1.5", "1#2#3#4#5", "1#2",   "3#4", "16", "17", "18",  "",  "", "",
                  "",           "7#9", "2#5",       "1#2#3", ""});
    monsters.row({"3002", "熊", "0", "20", "", "", "", "", "", "", "1#2#3#4", "",
                  "",     "",   "",  "",   "", "", "", "", "", "", "",        "7#8#9"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        monsters.row({cell(100000 + i),
                      "填充",
                      "1",
                      "10",
                      "0",
                      "0",
                      "0",
                      "1",
                      "0",
                      "1#2",
                      "1#2#3#4;5#6#7#8",
                      "1#2#3#4",
                      "1#2#3#4",
                      "1#2#3",
                      "1#2#3",
                      "1#2#3",
                      "0",
                      "0",
                      "0",
                      "1#2",
                      "1#2",
                      "1#2",
                      "1#2",
                      "5#5",
                      "1#2",
                      "1#2",
                      "1#2"});
    pack.add("GameConfig/csv/Biology/MonsterPropertyXiShu.csv", monsters);
}

void activityRows(Pack& pack)
{
    CsvTable actives({"int", "string", "int", "string", "string", "string", "int", "string", "string", "int"});
    actives.row({"5", "", "2", "1#2#3", "10:00#12:30;19:30#21:00", "答题", "30", "7", "1#2#3-4#5", "9"});
    actives.row({"5", "", "0", "", "", "重复", "1"});
    actives.row({"6", "", "0", "1##3", "10:00#12:30;20:00", "钓鱼", "20", "7#8#9", "1#2#3-4#5#6-", "0"});
    actives.row({"7", "", "0", "1#2#", "10#12", "押镖", "40"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        actives.row({cell(1000 + i), "", "0", "1#2", "10:00#11:00;12:00#13:00", "填充", "10", "1#2", "1#2#3", "0"});
    pack.add("GameConfig/csv/Active/Active.csv", actives);

    CsvTable connections({"int", "int", "string", "int", "string", "int", "string", "int", "string", "int", "string"});
    connections.row({"7", "1", "旧", "2", "旧2", "3", "旧3", "4", "旧4", "5", "旧5"});
    connections.row({"7", "11", "新", "12", "新2", "13", "新3", "14", "新4", "15", "新5"});
    connections.row({"8", "1", "主", "2", "一", "3", "二", "4", "三", "5", "四"});
    // The table reads this one file through a path written with backslashes.
    pack.add("GameConfig\\csv\\sgdh\\SgdhConnection.csv", connections);

    pack.add("GameConfig/csv/HolidayFireFlies/HolidayFireFlies.csv",
             CsvTable({"int", "int", "string", "string", "string", "string", "string"})
                 .row({"0", "5", "2016#9#15", "1800#0#3", "20:30:00", "20:30", "1#Alpha;2#Beta;1#Gamma"}));

    std::vector<std::string> types(20, "int");
    for (int col : {6, 7, 8, 12, 13, 16, 19})
        types[col] = "string";
    CsvTable lantern = CsvTable::ofTypes(types);
    lantern.row({"0",     "1",  "2",  "3",   "4",  "5",  "1#2", "10#1#2;20;30#4", "0.5#3", "9", "10", "11", "1#2#3",
                 "4#5#6", "14", "15", "7#8", "17", "18", "9#10"});
    lantern.row({"100", "101", "102",   "103",   "104", "105", "3", "",    "0.25#4", "109",
                 "110", "111", "7#8#9", "1#1#1", "114", "115", "",  "117", "118",    ""});
    pack.add("GameConfig/csv/LanternActive/AutumnPuzzle.csv", lantern);
}

} // namespace

void calendarTables(Pack& pack)
{
    rewardRows(pack);
    dungeonRows(pack);
    screenRows(pack);
    holidayRows(pack);
    monsterRows(pack);
    activityRows(pack);
}

} // namespace datapack
