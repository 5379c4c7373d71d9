// Mount skills, chief disciples, pet trade, loading screens, the star atlas, animal protection, the pet camp and
// the random-target set's mission tables.
#include "Cells.h"

namespace datapack
{

void mountSkillTable(Pack& pack)
{
    CsvTable skills({{"技能描述", "string"},
                     {"技能id", "int"},
                     {"技能名称", "string"},
                     {"技能类型", "string"},
                     {"资源", "string"},
                     {"技能效果", "string"},
                     {"无关", "string"},
                     {"技能效果", "string"}});
    skills.row({"奔跑", "1", "疾风", "被动", "res1", "速度#0#10", "x", "增加经验加成#5"});
    skills.row({"", "2", "冲锋", "主动", "", "", "", "没有这个效果#1"});
    skills.row({"", "3", "怪", "其他"});
    skills.row({"后来", "2", "冲锋二", "主动", "", "增加经验加成#1"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        skills.row({"填充", cell(1000 + i), "填充", "被动", "", "增加经验加成#1"});
    pack.add("GameConfig/csv/Mount/MountSkill.csv", skills);
}

void chiefDiscipleTable(Pack& pack)
{
    CsvTable t = textColumns(38);
    std::vector<std::string> row(38);
    row[0] = "3";
    row[1] = "1";
    row[2] = "1:2";
    row[3] = "3:4:5";
    row[4] = "6:7:";
    row[5] = "1#2#3#4#主";
    row[6] = "1#2#3#4";
    row[7] = "5#6#7#8#乙";
    row[9] = "9#9#9#9#丁#多";
    row[10] = "5#x";
    row[11] = "#6";
    row[18] = "18";
    row[19] = "19#20";
    row[20] = "21";
    row[27] = "1#2#3#短";
    row[37] = "4#5#6#末";
    t.row(row);
    t.row({"7", "2"}).row({"12", "3"});
    pack.add("GameConfig/csv/ChiefDisciple/ChiefDisciple.csv", t);
}

void petTradeTable(Pack& pack)
{
    CsvTable t({"int", "int", "string", "int", "int", "int", "string"});
    t.row({"1", "5001", "忽略", "3", "4", "5", "甲"}).row({"1", "5002", "", "6", "7", "8", "乙"});
    t.row({"2", "5001", "", "9", "9", "9", "丙"}).row({"1", "5001", "", "30", "40", "50", "甲二"});
    t.row({"", "", "", "", "", "", "零"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        t.row({cell(10 + i % 20), cell(6000 + i), "", "1", "2", "3", "填充"});
    pack.add("GameConfig/csv/PetTrade/PetTrade.csv", t);
}

void loadingTable(Pack& pack)
{
    CsvTable t({"string", "string", "string", "string"});
    t.row({"1#10", "bg1#bg2", "f1##f2#", "提示一#提示二"}).row({"1#10", "bg3", "", "t"});
    t.row({"1#20", "bg4", "", ""}).row({"30#20", "bg5"}).row({"x", "bg6", "f6", "t6"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        t.row({cell(100 + i % 50) + "#" + cell(100 + i % 50), "bg", "f", "t"});
    pack.add("GameConfig/csv/Loading.csv", t);
}

void starAtlasTable(Pack& pack)
{
    CsvTable t = textColumns(31);
    std::vector<std::string> row = {"1", "天枢", "2", "10#20;30", "4", "img1#img2"};
    const char* const conditions[] = {"战斗ID#7#1", "注入体力#3#10,20#100", "消耗物品#1001,1002#5#50", "任务#1#2",
                                      "战斗ID#8#2"};
    for (int n = 0; n < 5; ++n)
    {
        row.push_back("阶" + cell(n + 1) + "#标题" + cell(n + 1));
        row.push_back(conditions[n]);
        row.push_back(n == 0 ? "增加经验加成#5&全属性多属性效果#1" : "");
        row.push_back("文" + cell(n + 1));
        row.push_back("x#y");
    }
    t.row(row);
    row[0] = "2";
    row[1] = "天璇";
    t.row(row);
    row[1] = "后来";
    t.row(row);
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
    {
        row[0] = cell(100 + i);
        t.row(row);
    }
    pack.add("GameConfig/csv/StarAtlas.csv", t);
}

void protectAnimalTables(Pack& pack)
{
    pack.add("GameConfig/csv/ProtectAnimal/ProtectAnimalBattle.csv",
             textColumns(2).row({"1", "5#1#2;7;9#3"}).row({"2", ""}));
    pack.add("GameConfig/csv/ProtectAnimal/ProtectAnimalAward.csv",
             textColumns(7).row({"1", "3#4#5", "3#4", "", "1#1", "5", "6"}));
    pack.add("GameConfig/csv/ProtectAnimal/ProtectAnimalGuidePath.csv",
             textColumns(5)
                 .row({"2", "1#1", "2#2;3#3", "10#20;30#40", "10#20#30"})
                 .row({"1", "9#9"})
                 .row({"257", "5#5", "", "", "6#6"})
                 .row({"3"}));
    pack.add("GameConfig/csv/ProtectAnimal/ProtectAnimalMonster.csv",
             textColumns(6).row({"11", "1", "2", "怪", "0.5", "5"}).row({"12", "3"}));
    CsvTable rows = textColumns(11);
    rows.row({"1", "1", "1#2#3", "4:5", "6:7", "5", "8#9", "100#Monster#1#2;200#logicobj;300#其他#3;400", "0.5", "9",
              "boss怪"});
    rows.row({"2", "", "", "1:1", "2:2", "", "", "", "", "", "一般"});
    rows.row({"2", "", "", "1:1", "2:2", "", "", "", "", "", "引导怪"});
    rows.row({"3", "", "", "1:1", "2:2", "", "", "", "", "", "无"});
    pack.add("GameConfig/csv/ProtectAnimal/ProtectAnimalCfg.csv", rows);
}

void petCampTables(Pack& pack)
{
    CsvTable camp = textColumns(18);
    camp.row({"1", "力", "1", "icon1", "4", "说明", "阵营暴击#万分比#50;阵营韧性#10;HP#定值#5", "", "1", "100", "10",
              "", "1", "1", "新兵", "15", "0", "17"});
    camp.row({"2", "敏", "3", "", "", "", "", "", "2", "0", "20", "", "2", "1", "老兵", "25", "200", "27"});
    camp.row({"0", "零", "1", "", "", "", "", "", "3", "300", "30", "", "3", "1", "将", "35", "100", "37"});
    camp.row({"3", "智", "2", "", "", "", "", "", "", "", "", "", "1", "3", "三营", "45", "0", "47"});
    camp.row({"3", "智二", "2", "", "", "", "", "", "", "", "", "", "0", "2"});
    pack.add("GameConfig/csv/WarSystem/PetCamp/PetCampCfg.csv", camp);
    CsvTable missions = textColumns(17);
    missions.row({"1", "m1", "任务一", "3", "4", "5", "奖", "1#2.5#0#0#0#6", "", "1", "1", "10", "r1", "范围", "奖励",
                  "1#1.5#2#3#4#7", "2"});
    missions.row({"2", "", "", "", "", "10", "", "1#2#3#4#5", "", "2", "11", "20", "", "", "", "", "2"});
    missions.row({"0", "", "", "", "", "", "", "1#2#3#4#5#3-7", "", "3", "0", "5", "", "", "", "", "2"});
    missions.row({"3", "", "", "", "", "1", "", "9#1#1#1#1#3-7", "", "4", "30", "20", "", "", "", "", "258"});
    pack.add("GameConfig/csv/WarSystem/PetCamp/PetCampMissionCfg.csv", missions);
    pack.add("GameConfig/csv/WarSystem/PetCamp/PetCampFuLing.csv",
             textColumns(11)
                 .row({"1", "300", "符", "3", "4", "5", "6", "7", "8", "9", "尾"})
                 .row({"0", "1"})
                 .row({"-1", "2"}));
    pack.add("GameConfig/csv/WarSystem/PetCamp/PetCampAward.csv",
             textColumns(4).row({"1", "奖一", "2", "3-7"}).row({"0", "零", "", "5"}).row({"2", "", "", "3-7-9"}));
}

void missionTargetTables(Pack& pack)
{
    CsvTable career = textColumns(33);
    career.row({"1",         "1",     "10",   "5000",  "7#1#2;5", "3000",          "2000#3",
                "1000",      "11#12", "1000", "21#22", "11",      "1#2;1#5;3#4#6", "13",
                "1#2#3;4#5", "15",    "",     "17",    "1##2",    "1#2#3;1#9",     "20",
                "",          "22"});
    career.row({"2", "5", "20", "", "5;7#1#2;;9#"}).row({"3", "-1", "-1"}).row({"2", "5", "20", "0", "7##3"});
    career.row({"5", "30", "40", "", "5;7#1#2;;9#"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        career.row({cell(1000 + i), cell(1000 + i), cell(1000 + i), "100", "100#1"});
    pack.add("GameConfig/csv/Mission/RandomCareerMission.csv", career);

    CsvTable ghosts = textColumns(7);
    ghosts.row({"20", "1", "10", "1#2", "3", "5", "77"}).row({"10", "5", "-1", "", "", "", "88"});
    ghosts.row({"1500", "0", "-1", "", "", "", "77"}).row({"1001", "0", "0", "", "", "", "88"});
    ghosts.row({"20", "1", "10", "9", "", "6", "77"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        ghosts.row({cell(2000 + i), "1", "10"});
    pack.add("GameConfig/csv/Mission/RandomGhostKill.csv", ghosts);

    CsvTable treasure = textColumns(5);
    treasure.row({"1", "10", "-1", "1#2;;3", ""}).row({"2", "-5", "5", "", "4"}).row({"3", "0", "9", "7"});
    pack.add("GameConfig/csv/Mission/RandomTreasureFind.csv", treasure);

    CsvTable support = textColumns(9);
    support.row({"1", "1", "10", "9001", "9101", "103", "0#100", "9002", "103"});
    support.row({"2", "11", "20", "9001", "", "103", "0#100", "9002", "999#103"});
    support.row({"3", "21", "30", "9001", "9101", "103", "0#0", "9002", "103"});
    support.row({"4", "31", "40", "9999", "", "103", "100#0", "9999", "103"});
    pack.add("GameConfig/csv/Mission/RandomZhiYuan.csv", support);

    CsvTable exercise = textColumns(17);
    exercise.row(
        {"1", "10", "20", "30", "40", "5", "1#2", "7", "3#100;4;5#1#2", "9", "10", "", "12", "13", "14", "15", "1#1"});
    exercise.row({"2", "0", "-1", "100", "200"}).row({"3", "10", "20", "30", "40"});
    pack.add("GameConfig/csv/Mission/RandomRunExercise.csv", exercise);

    CsvTable daily = textColumns(27);
    std::vector<std::string> d = cellsAt(27, {{0, "1"},
                                              {1, "1"},
                                              {2, "10"},
                                              {3, "3"},
                                              {4, "1#2;3"},
                                              {23, "1#2#3;4#5"},
                                              {25, "1#2;3;4#5#6;7#8"},
                                              {26, "101"}});
    daily.row(d);
    daily.row(cellsAt(27, {{0, "2"}, {1, "11"}, {2, "20"}, {25, "1#2"}}));
    daily.row(cellsAt(27, {{0, "3"}, {1, "21"}, {2, "-1"}, {25, "1#2"}, {26, "999"}}));
    pack.add("GameConfig/csv/Mission/RandomBanPaiDaily.csv", daily);
    pack.add("GameConfig/csv/Mission/RandomBanPaiShangYe.csv",
             textColumns(10).row({"1", "1", "10", "3", "1#2", "5", "6", "7", "8", "9"}));

    CsvTable chains = textColumns(20);
    // Step columns from 2 and 11: range, item chance, item groups, pet chance, pet groups, monster chance,
    // monster ids, NPC chance, NPC ids.
    chains.row({"1", "1#10", "1#5", "10000", "5000#7001;5000#7002", "", "", "", "", "", "3001", "6#-1", "", "", "", "",
                "10000", "6001"});
    chains.row({"2", "5#20", "x", "", "", "", "", "", "", "10000", "3001#3002"});
    chains.row({"3", "-5#5", "1#9", "0", "", "10000", "10000#5001", "", "", "", "3001"});
    chains.row({"4", "100#110", "0#-1", "", "", "", "", "10000", "3001", "10000", "3002"});
    chains.row({"5", "200#210", "0#-1", "10000", "10000#7001", "10000", "10000#5002", "", "", "", "3002"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        chains.row({cell(1000 + i), cell(1000 + i) + "#" + cell(1000 + i), "1#9", "0", "", "0", "", "10000", "8001"});
    pack.add("GameConfig/csv/MissionChain/MissionChain.csv", chains);
    CsvTable npcs = textColumns(3);
    npcs.row({"1", "3001#101#10#20", "1"}).row({"2", "3002#101#11#21", "1"}).row({"3", "8001#102#1#1", "0"});
    npcs.row({"0", "3003#1#1#1", "1"}).row({"4", "1#2#3", "1"}).row({"5", "3001#103#5#5", "1"});
    for (int i = 0; i < pack.bulkRows() / 5; ++i)
        npcs.row({cell(1000 + i), cell(50000 + i) + "#1#1#1", "0"});
    pack.add("GameConfig/csv/MissionChain/MissionNpcPosition.csv", npcs);

    pack.add("GameConfig/csv/Mission/QiYuMission/QiYuMission.csv",
             textColumns(9)
                 .row({"20:30", "", "7", "3", "4", "1#2#3;4;5#6", "1#2", "1#10;2#20;1#30;3", "8"})
                 .row({"1:1", "1:1", "1#1", "9"}));
    CsvTable bands = textColumns(3);
    bands.row({"10", "1#10", "10000#7"}).row({"10", "5#20", "10000#8"}).row({"20", "1#10", "3000#11;7000#12#13"});
    bands.row({"20", "x", "10000#14"}).row({"30", "1#10", "5000#15;9"});
    pack.add("GameConfig/csv/Mission/QiYuMission/QiYuBattle.csv", bands);
    pack.add("GameConfig/csv/Mission/QiYuMission/QiYuAward.csv",
             textColumns(5).row({"1", "奖", "1#2", "1#2#3", "5#6"}).row({"2", "后", "3#4"}).row({"2", "再", "7#8"}));

    CsvTable zhuMo = textColumns(9);
    zhuMo.row({"2", "1#50", "1#2", "1.5", "2", "3", "4", "5", "6"}).row({"1", "40#60", "3", "2.5"});
    zhuMo.row({"3", "5", "9", "3.5"});
    pack.add("GameConfig/csv/Mission/ZhuMo/zhumomission.csv", zhuMo);

    CsvTable business = textColumns(9);
    business.row({"1", "1#10", "2", "3", "4", "5", "6", "7", "8"}).row({"2", "-5#0", "9"}).row({"3", "5", "1"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        business.row({cell(1000 + i), cell(100 + i) + "#" + cell(100 + i), "1"});
    pack.add("GameConfig/csv/Mission/RunBusinessCfg.csv", business);

    pack.add("GameConfig/csv/Mission/ChiefMissionCfg.csv",
             textColumns(11)
                 .row({"1#10;2#20;1#30", "5#7#9;6#1", "5#1#2;6;;7",
                       "5#1#2#3#4#5#6#7#8;5#9#9#9#9#9#9#9#9;6#1#2#3#4#5#6#7#8#9", "3#4", "5", "6", "7#8", "1#2;3;4#5",
                       "1#10;x;3#30", "1#2#3"})
                 .row({"9#9"}));

    CsvTable patrol = textColumns(8);
    patrol.row({"1", "2", "3", "4", "1##2", "1#2#", "", "7"}).row({"1", "1", "30"}).row({"2", "1", "40"});
    patrol.row({"2", "1", "44"});
    pack.add("GameConfig/csv/Mission/XunCheng.csv", patrol);

    CsvTable qingHua = textColumns(22);
    qingHua.row({"2",    "5",      "-1", "7;8#1#2;9#", "5#", "1#2#3", "6#7", "1#2",   "8#1#2", "9",   "",
                 "11#1", "10#300", "13", "14#14",      "15", "16#1",  "17",  "1.5#2", "1#2#3", "3#4", "21"});
    qingHua.row({"1", "1", "3", "", "5##6"}).row({"3", "1", "3"}).row({"1", "1", "4"});
    pack.add("GameConfig/csv/Mission/QingHua.csv", qingHua);
    CsvTable cycle = textColumns(28);
    cycle.row({"4",  "10", "20", "3",  "1#2",       "5",  "1#2;3", "7",  "8",   "9#9#9", "10", "11",  "12",  "13",
               "14", "15", "16", "17", "1#2#3;4#5", "19", "20",    "21", "1#2", "1#2#3", "24", "5#6", "7#8", "27"});
    cycle.row({"5", "15", "30"});
    pack.add("GameConfig/csv/Mission/NewYearCycle.csv", cycle);

    pack.add("GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhui.csv",
             textColumns(5).row({"1", "1#2", "3", "4#5", "6"}).row({"1", "7#8#9"}));
    CsvTable fenQiChains = textColumns(8);
    fenQiChains.row({"1", "1#10", "1#5", "9001", "6#10", "9001#9002", "11#20", ""});
    fenQiChains.row({"2", "5#20", "1#5", "9003", "", "", "", ""}).row({"3", "10", "0#0", "9999"});
    fenQiChains.row({"4", "30#40", "1#5", "9002#9001", "6#10", "9999#9001"});
    pack.add("GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhuiChain.csv", fenQiChains);
    pack.add(
        "GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiNpcPosition.csv",
        textColumns(2).row({"1", "9001#2001"}).row({"2", "9001#2002"}).row({"3", "9002#70000#5"}).row({"4", "9003"}));
}

} // namespace datapack
