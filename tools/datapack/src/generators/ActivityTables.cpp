// Common skills and their descriptions, the newer talent tables, the world map and places, the seasonal and
// war activities, the life skills, and the guild activities.
#include "Cells.h"

namespace datapack
{

void commonSkillTables(Pack& pack)
{
    CsvTable skills({"int", "int", "string", "int", "int"});
    skills.row({"5", "0", "初学", "100", "10"}).row({"5", "1", "小成", "200", "20"}).row({"6", "0", "六", "0", "0"});
    skills.row({"5", "2", "大成", "0", "30"}).row({"7", "3", "七三", "1", "1"}).row({"7", "1", "七一", "1", "1"});
    skills.row({"6", "0", "六又", "0", "0"}).row({"8", "-3", "负", "1", "1"}).row({"8", "-1", "负一", "1", "1"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        skills.row({cell(1000 + i / 5), cell(i % 5), "填充", "1", "1"});
    pack.add("GameConfig/csv/CommonSkill.csv", skills);
    CsvTable des({"int", "int", "string", "string"});
    des.row({"1", "2", "a", "b"}).row({"1", "2", "c", "d"}).row({"2", "1", "e", "f"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        des.row({cell(100 + i), "1", "填充", "填充"});
    pack.add("GameConfig/csv/MenPaiSkillDes.csv", des);
}

void newTalentTables(Pack& pack)
{
    const char* const careers[] = {"守护", "刀客", "射手", "狂战", "游侠", "医师", "猎影", "沙弥", "法师"};
    CsvTable chars = textColumns(24);
    for (int i = 0; i < 9; ++i)
        chars.row({cell(i + 1),
                   "1",
                   careers[i],
                   "名" + cell(i + 1),
                   "icon",
                   "3",
                   "20",
                   "101",
                   "",
                   "103",
                   "104",
                   "105",
                   "1#2;3;4#5#6;7#8",
                   "1",
                   "0.5",
                   "2",
                   "3",
                   "0.1",
                   "1",
                   "一",
                   "二",
                   "三",
                   "四",
                   "五"});
    chars.row({"1", "4", "刀客", "后来", "icon2", "9", "40", "201", "202", "203", "204", "205"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        chars.row({cell(1000 + i), "1", "守护", "填充", "icon", "0", "1", "1", "2", "3", "4", "5", "1#2"});
    pack.add("GameConfig/csv/PlayerTalent/CharTalent.csv", chars);

    CsvTable talents = textColumns(17);
    talents.row({"1", "金身", "初级天赋", "on1", "off1", "增加经验加成#5", "天赋金身#10#20", "进阶一线生机#4#8", "t1",
                 "t2", "t3", "t4", "t5", "t6", "t7", "t8", "5#6#7"});
    talents.row({"2", "早", "高级天赋", "", "", "", "", "", "", "", "", "", "", "", "", "", "1"});
    talents.row({"3", "坚甲", "进阶天赋", "", "", "没有这个效果#1", "天赋坚甲#5#9", "进阶魔抗#3", "", "", "", "", "",
                 "", "", "", "1#2#3#4#5#6#7#8#9#10"});
    talents.row({"65538", "晚", "其他", "", "", "", "天赋魔抗", "进阶狂暴血脉#7"});
    talents.row({"4", "名", "高级天赋", "", "", "", "进阶魔抗#3", "天赋法盾#1#2"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        talents.row({cell(1000 + i), "填充", "初级天赋", "", "", "增加经验加成#1", "天赋强壮#1", "进阶强壮#2"});
    pack.add("GameConfig/csv/PlayerTalent/NewPlayerTalent.csv", talents);

    CsvTable points({"int", "int"});
    points.row({"1", "5"}).row({"2", "7"}).row({"1", "9"}).row({"", "3"});
    pack.add("GameConfig/csv/PlayerTalent/MissonTalent.csv", points);
}

void worldPlaceTables(Pack& pack)
{
    CsvTable world({"int", "string", "string", "string", "int", "int", "int", "int"});
    world.row({"1", "甲", "乙", "丙", "1", "2", "3", "4"}).row({"2", "东", "", "", "5"});
    world.row({"1", "后", "来", "者", "5", "6", "7", "8"}).row({"3", "短"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        world.row({cell(1000 + i), "填充", "", "", "1", "2", "3", "4"});
    pack.add("GameConfig/csv/WorldMap/WorldMap.csv", world);

    CsvTable cities({{"名称", "string"}, {"mappointID", "int"}, {"id", "int"}, {"等级", "int"}, {"无关", "int"}});
    cities.row({"城一", "11", "1", "10", "7"}).row({"城二", "12", "2", "20"}).row({"城一再", "13", "1", "99"});
    cities.row({"", "14", "3", "0"});
    pack.add("GameConfig/csv/ReturnToCityOPenLevel.csv", cities);

    CsvTable areas({"int", "string", "string", "string"});
    areas.row({"5", "10#20#0#4"}).row({"6", "1#2#3#4", "abc", "1#2#3"}).row({"7"}).row({"8", "10#20#10#20"});
    areas.row({"9", "1#1#2#2", "3#3#4#4"}).row({"9", "5#5#6#6"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        areas.row({cell(100 + i), "0#0#10#10", "20#20#30#30"});
    pack.add("GameConfig/csv/OpenshopArea.csv", areas);
}

void seasonalActivityTables(Pack& pack)
{
    CsvTable recipe = textColumns(24);
    recipe.row({"1", "false", "2", "1#2", "1:2", "3:4", "6", "7", "8", "1#1"});
    recipe.row(
        {"2",  "true", "3",  "1#3#12#0#10", "5:9:7", "5",  "16", "17", "18", "101#1#2;102;103#4", "", "", "", "", "9#9",
         "15", "1.5",  "17", "得到$个$",    "其他",  "20", "21", "22", "23"});
    pack.add("GameConfig/csv/MiFang/MiFangCfg.csv", recipe);

    CsvTable battle = textColumns(33);
    std::vector<std::string> first = {"",
                                      "",
                                      "7",
                                      "70000",
                                      "9",
                                      "10#1#2;11#3;12#4#5#6",
                                      "6",
                                      "7",
                                      "8",
                                      "3",
                                      "甲服",
                                      "20:30",
                                      "21:00",
                                      "20",
                                      "20:30:00",
                                      "1:2",
                                      "",
                                      "",
                                      "",
                                      "1#2#3",
                                      "20",
                                      "21",
                                      "1.5#2;3#4;5#6;7",
                                      "1#2;3#4;5#6",
                                      "1#2;x;5#6;7",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "29",
                                      "30",
                                      "31",
                                      "1#2#3"};
    battle.row(first);
    battle.row(cellsAt(33, {{9, "0"}, {10, "乙服"}})).row(cellsAt(33, {{9, "3"}, {10, "丙服"}}));
    battle.row(cellsAt(33, {{9, "7"}, {10, "同名"}})).row(cellsAt(33, {{9, "4"}, {10, "同名"}}));
    battle.row(cellsAt(33, {{9, "-1"}, {10, "负"}}));
    pack.add("GameConfig/csv/WarSystem/DialyFuZhan/DialyFuZhanCfg.csv", battle);

    pack.add("GameConfig/csv/NewYearMonster/NewYearMonsterConf.csv",
             textColumns(3)
                 .row({"1#100#200;2#5;300#7#8", "1#101#102;2#103;5", "9#文字#102;3"})
                 .row({"4#4#4", "9#9", "8#后#9"}));

    CsvTable flowers = textColumns(13);
    flowers.row(
        {"七夕", "2019/8/7 20:00", "2019/8/7 20:00:59", "3", "1.5#2", "x", "5001", "7", "4#5#6", "a", "b", "玫瑰"});
    flowers.row({"二", "2019/8/7", "2019-8-7 20:00", "", "", "", "", "", "1#2"});
    flowers.row({"三", "2019/8/7 20", "", "", "", "", "", "", "1#2#3#4"});
    pack.add("GameConfig/csv/Active/QiXiFlowers.csv", flowers);

    CsvTable autumn = textColumns(13);
    autumn.row({"中秋", "2020#10#1", "2020#10", "19:30-21:00", "4", "5", "1.5#2", "x", "-2.9#4", "9", "10", "11"});
    autumn.row({"二", "", "", "19:30"});
    pack.add("GameConfig/csv/Active/MidAutumnFestival.csv", autumn);

    CsvTable shapes = textColumns(30);
    shapes.row({"1", "狐", "二", "3", "4", "5", "6", "8", "101", "0",  "10", "0.5", "20", "1",  "",
                "",  "",   "",   "",  "",  "",  "",  "",  "",    "50", "25", "26",  "27", "28", "0"});
    shapes.row({"2", "狼", "", "", "", "", "", "0", "", "", "", "", "", "", "",
                "",  "",   "", "", "", "", "", "",  "", "", "", "", "", "", "1"});
    shapes.row({"3", "熊", "", "", "", "", "", "-3", "", "", "", "", "", "", "",
                "",  "",   "", "", "", "", "", "",   "", "", "", "", "", "", "-2"});
    shapes.row({"2", "狼二", "", "7", "", "", "", "1"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        shapes.row({cell(1000 + i), "填充", "", "1", "", "", "", "2", "1", "2", "1", "0.1"});
    pack.add("GameConfig/csv/Transfiguration/Transfiguration.csv", shapes);

    CsvTable maze = textColumns(21);
    maze.row({"1",          "2",           "12:30", "12:30:00", "8:5:0:9", "1#2#3#4#abc", "1#2#3#4",
              "5#6#7#8#文", "1#2#3#4#5#6", "1",     "1#2#3",    "11",      "12",          "13",
              "1#2",        "15",          "16",    "1#2#3",    "1",       "2",           "3"});
    maze.row({"2", "3"}).row({"2", "4"});
    pack.add("GameConfig/csv/MazeSeekGold/MazeSeekGold.csv", maze);
    CsvTable refresh = textColumns(10);
    refresh.row({"1#10", "1", "0.5#2", "1#2;3#4", "1#2", "3", "5#6#7", "", "1#2", "3"});
    refresh.row({"5#20", "2", "", "1#2#3#4#5"}).row({"5#20", "2"}).row({"30"});
    pack.add("GameConfig/csv/MazeSeekGold/MazeSeekGoldRefresh.csv", refresh);

    CsvTable snow = textColumns(27);
    snow.row(
        {"1", "10", "1#2", "", "20:00", "20:00:00", "6",       "1#2#3", "1#2", "1#2", "3",       "", "",
         "",  "",   "",    "", "9#10",  "18",       "0.5#1.5", "",      "21",  "22",  "1#2#3#4", "", "1#2;3;4#5#6;7;8",
         "9"});
    snow.row({"2", "20", "", "", "", "", "", "1#2#3#4#5", "", "", "", "",
              "",  "",   "", "", "", "", "", "",          "", "", "", "1#2#3#4#5"});
    snow.row({"3", "30"}).row({"3", "35"});
    pack.add("GameConfig/csv/Snowman/Snowman.csv", snow);

    CsvTable war = textColumns(20);
    war.row({"",         "1",       "10:00:00-11:00:00", "5",  "1#2#3;4#5",         "55",  "20:00:00#5",
             "21:30:00", "88",      "1#10;2#20;1#30",    "11", "09:00:00-09:30:00", "3",   "6#7#8",
             "66",       "20:00#6", "20:00:00:00",       "99", "3#0#-2#5",          "7#70"});
    war.row(cellsAt(20, {{1, "2"}, {3, "6"}, {10, "12"}, {12, "0"}}));
    war.row(cellsAt(20, {{1, "70000"}, {3, "7"}, {10, "13"}, {12, "9"}}));
    war.row(cellsAt(20, {{1, "4"}, {3, "0"}}));
    war.row(cellsAt(20, {{1, "5"}, {3, "9"}}));
    pack.add("GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv", war);

    CsvTable wonders = textColumns(20);
    wonders.row({"1",
                 "奇闻",
                 "2",
                 "3",
                 "4",
                 "子#午#卯",
                 "08:00:00-22:30:00",
                 "7",
                 "8",
                 "play1",
                 "10",
                 "1#1#5#6;2#0#7#8",
                 "12",
                 "13",
                 "2",
                 "1#2;3;4#5",
                 "2#9;3#4",
                 "17",
                 "1#2#3;4#5",
                 "19"});
    wonders.row({"40000", "远", "", "", "", "子#xx#亥", "08:00-22:30", "", "", "", "", "1#1#0#0;1#0#0#0", "", "", "-1",
                 "", "1#5;1#6"});
    wonders.row({"2", "二", "", "", "", "子#子", "08:00:00:15-22:30:00"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        wonders.row({cell(100 + i), "填充", "", "", "", "丑"});
    pack.add("GameConfig/csv/ShanHaiQiWen/ShanHaiQiWenCfg.csv", wonders);

    CsvTable wolves = textColumns(6);
    wolves.row({"1", "10", "4#9#11#11#2", "", "44", "55"}).row({"2", "20", "4#9", "", "66", "77"});
    wolves.row({"3", "30", "5"}).row({"2", "21", "7#8"});
    pack.add("GameConfig/csv/Werewolf/Werewolf.csv", wolves);

    CsvTable hegemony = textColumns(46);
    std::vector<std::string> h(46);
    h[0] = "5";
    h[1] = "1";
    h[2] = "2";
    h[3] = "1#10";
    h[6] = "20:30";
    h[7] = "20";
    h[8] = "20:30:15";
    h[10] = "1#2#3#4#text;5#6";
    h[15] = "1#2";
    h[16] = "1.5#2";
    h[17] = "17";
    h[27] = "27#28";
    h[29] = "29";
    h[35] = "35";
    h[36] = "36";
    h[38] = "381";
    h[39] = "391";
    h[41] = "7";
    h[42] = "8";
    h[43] = "7";
    h[45] = "1#10#20;1#30#40;2#1";
    hegemony.row(h);
    h = std::vector<std::string>(46);
    h[0] = "3";
    h[2] = "30";
    h[3] = "5#20";
    h[41] = "9";
    h[42] = "7";
    hegemony.row(h);
    hegemony.row(cellsAt(46, {{0, "7"}, {3, "x"}, {35, "1"}})).row(cellsAt(46, {{0, "7"}, {3, "100#200"}, {2, "2"}}));
    hegemony.row(cellsAt(46, {{0, "9"}, {3, "x"}}));
    pack.add("GameConfig/csv/WarSystem/Hegemony/Hegemony.csv", hegemony);

    CsvTable show = textColumns(4);
    show.row({"a", "b"}).row({"快速识图", "拼图", "c"}).row({"a", "翻图", "", "b"}).row({"快速识图", "x"});
    show.row({"y", "快速识图", "z"});
    pack.add("GameConfig/csv/ImperialGame/ImperialGameShow.csv", show);
}

void lifeSkillTables(Pack& pack)
{
    CsvTable cook({"int", "string", "int", "string"});
    cook.row({"1", "1#10", "5", "3#7;8;9#1#2"}).row({"2", "5#20", "6", "4##6"}).row({"3", "10", "7"});
    cook.row({"4", "1#5#9", "8"}).row({"5", "30#25", "9"});
    pack.add("GameConfig/csv/LifeSkill/CookSkill.csv", cook);
    CsvTable drug({"int", "string", "int", "string", "string"});
    drug.row({"1", "1#10", "5", "5#", "1#2"}).row({"2", "11#20", "6", "", "3#4#5"}).row({"3", "x", "7", "1#2"});
    drug.row({"4", "21#30", "8", "7#8#9"});
    pack.add("GameConfig/csv/LifeSkill/DrugSkill.csv", drug);

    CsvTable formulas = textColumns(16);
    formulas.row(
        {"5", "丸", "2", "3", "4", "5", "4##6", "山中", "8", "9", "10", "11", "12", "", "", "1#2#3;9#9;4#5#6;1#2#3#4"});
    formulas.row({"6", "散", "0", "", "", "", "4#", "", "", "", "0"}).row({"5", "丹", "2", "", "", "", ""});
    pack.add("GameConfig/csv/LifeSkill/Formula.csv", formulas);

    CsvTable goods = textColumns(8);
    goods.row({"1", "10#2;11#1;10#3;9;8#1#1", "7#8#9", "7#8", "1#1", "5#6", "6#7", "7#8"});
    goods.row({"1", "99#99"}).row({"2", "", "1#2"});
    pack.add("GameConfig/csv/ExchangeGoods/ExchangeGoods.csv", goods);
}

void guildActivityTables(Pack& pack)
{
    CsvTable learn({"int", "int", "string", "int", "int", "int", "int", "int"});
    learn.row({"2", "1", "一", "3", "4", "5", "6", "7"}).row({"5", "1", "五"}).row({"2", "3", "三"});
    learn.row({"2", "2", "二"}).row({"9", "9"}).row({"9", "4"}).row({"11", "-1"}).row({"11", "-5"});
    learn.row({"5", "1", "五又"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        learn.row({cell(1000 + i / 10), cell(i % 10), "填充", "1", "1", "1", "1", "1"});
    pack.add("GameConfig/csv/Uinon/UnionSkillLearn.csv", learn);

    CsvTable robberBattles({"string", "string"});
    robberBattles.row({"1#30", "101#5#6;102#7;9"}).row({"20#50", "101#5;101#6"}).row({"x", "1#1"});
    pack.add("GameConfig/csv/Uinon/BanPaiQiangDaoBattle.csv", robberBattles);
    pack.add("GameConfig/csv/Uinon/BanPaiQiangDaoRefresh.csv",
             textColumns(16)
                 .row({"1", "强盗", "4#", "3#4", "5", "0.25#3", "10#1#2;5#3;x;20#4", "0.5", "", "", "", "1.5#2", "7#7",
                       "13", "14", "15"})
                 .row({"2", "不读"}));

    CsvTable invasion = textColumns(22);
    invasion.row({"1",     "入侵", "1#2", "3#4", "5", "5#6", "6#", "0.5#2", "10#1#2;5#3;20", "9#9", "1.5", "",
                  "12#12", "",     "",    "",    "",  "",    "",   "",      "20#21",         "21"});
    invasion.row({"2", "不读"});
    pack.add("GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv", invasion);
    CsvTable invasionBattles({"string", "string"});
    invasionBattles.row({"1#30", "101#5#6;102#7;9"}).row({"20#50", "101#5;101#6"});
    pack.add("GameConfig/csv/MenPaiRuQing/MenPaiRuQingBattle.csv", invasionBattles);

    CsvTable rewards = textColumns(7);
    rewards.row({"5", "1#2", "3", "", "4#5#6", "5", "6"}).row({"7", "1#1"}).row({"7", "9#9", "", "", "", "50"});
    pack.add("GameConfig/csv/XiaoDongWuJiangLi.csv", rewards);
    pack.add("GameConfig/csv/XiaoDongWuZhanDou.csv", textColumns(2).row({"1", "10#1#2;20;30#3"}).row({"2", ""}));
    pack.add("GameConfig/csv/XiaoDongWuJiangLiRefresh.csv",
             CsvTable({"int", "string", "string", "string", "int", "string", "string", "float", "int"})
                 .row({"1", "1##3", "12:30", "20:00", "4", "4#", "10#1#2;20;30#3", "0.75", "8"}));

    CsvTable fireworks = textColumns(10);
    fireworks.row({"1", "3#7", "3#7#9", "1#2#3;4#5;6#7#8", "1#2;3#4#5;6#7", "8#9", "0.5", "", "1#1", "1.5"});
    fireworks.row({"2", "1#1"});
    pack.add("GameConfig/csv/Uinon/BangPaiYanHuaHuoDong.csv", fireworks);
    CsvTable fireworkBattles({"string", "string"});
    fireworkBattles.row({"1#30", "101#5#6;102#7;9"}).row({"20#50", "101#5;101#6"}).row({"60", "1#1"});
    pack.add("GameConfig/csv/Uinon/BangPaiYanHuaXiaoShuRenBattle.csv", fireworkBattles);
}

} // namespace datapack
