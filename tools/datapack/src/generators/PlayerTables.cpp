// School skills, talents, mounts, the mall and comrades.
#include "datapack/Pack.h"

namespace datapack
{

void schoolSkillTables(Pack& pack)
{
    pack.add("GameConfig/csv/MenPaiSkill2.csv",
             CsvTable({"int", "int", "int"}).row({"0", "10", "100"}).row({"1", "11", "110"}).row({"0", "12", "120"}));
    CsvTable skills({"int", "int", "string", "string", "string", "int", "int", "string", "string", "string"});
    skills.row({"1", "0", "剑法", "说明", "icon_sword", "3", "10", "12#345", "#5", "12#34#56"});
    skills.row({"1", "1", "心法", "", "icon_heart", "0", "20", "1#7", "", ""});
    skills.row({"1", "2", "身法", "", "icon_body", "2", "30", "1#7", "2#3", "3#7#"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        skills.row({cell(100 + i), "0", "填充", "", "", "5", "1", "1#1"});
    pack.add("GameConfig/csv/MenPaiSkill1.csv", skills);
}

void talentTables(Pack& pack)
{
    std::vector<std::string> types(23, "int");
    for (int col : {2, 3, 6, 7, 8, 9, 10, 11, 18, 19, 20, 21, 22})
        types[col] = "string";
    for (int col = 12; col <= 17; ++col)
        types[col] = "float";
    for (const char* file : {"PlayerTalent", "PetTalent"})
    {
        CsvTable t = CsvTable::ofTypes(types);
        t.row({"1",
               "1",
               "坚韧",
               "icon_t1",
               "4",
               "10",
               "增加经验加成#5;;速度#0#10;",
               "",
               "没有这个效果#1;增加经验加成#7",
               "",
               "",
               "1#2;3;4#5#6;7#8",
               "1",
               "0.5",
               "2",
               "3",
               "0.1",
               "1",
               "一级",
               "二级",
               "三级",
               "四级",
               "五级"});
        t.row({"2", "2", "迅捷", "icon_t2", "", "20", "", "", "", "", "", "1#;#2"});
        t.row({"2", "3", "迅捷二", "icon_t3", "", "30"});
        for (int i = 0; i < pack.bulkRows() / 10; ++i)
            t.row({cell(1000 + i), "1", "填充", "", "", "1", "增加经验加成#1"});
        pack.add(std::string("GameConfig/csv/PlayerTalent/") + file + ".csv", t);
    }
}

void mountTables(Pack& pack)
{
    std::vector<std::string> types(38, "string");
    for (int col : {0, 2, 32, 33, 34, 37})
        types[col] = "int";
    types[3] = "float";
    CsvTable mounts = CsvTable::ofTypes(types);
    std::vector<std::string> row(38);
    row[0] = "1";
    row[1] = "白马";
    row[2] = "2";
    row[3] = "1.5";
    for (int i = 0; i < 5; ++i)
        row[4 + i] = "model" + cell(i);
    for (int i = 0; i < 15; ++i)
        row[9 + i] = "slot" + cell(i);
    row[24] = "3#3#7";
    for (int i = 0; i < 6; ++i)
        row[25 + i] = "alt" + cell(i);
    row[31] = "text31";
    row[33] = "1";
    mounts.row(row);
    row[0] = "2";
    row[1] = "黑马";
    row[24] = "5#";
    row[33] = "2";
    mounts.row(row);
    row[1] = "黑马二";
    row[33] = "";
    mounts.row(row);
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        mounts.row({cell(1000 + i), "填充"});
    pack.add("GameConfig/csv/Mount/Mount.csv", mounts);

    CsvTable common({"int", "string", "int", "int", "string", "int", "string", "int"});
    common.row({"1", "甲", "2", "1", "物理攻击#500#100;气血#5;物理攻击#1#2;未知属性#1#2", "5", "1#2#2", "3"});
    common.row({"2", "乙", "3", "2", "", "", "9#9#9", "0"});
    common.row({"3", "丙", "5", "2", "", "", "9#9#9", "1"});
    common.row({"4", "丁", "0", "9", "", "", "9#9#9", "6"});
    common.row({"5", "戊", "3", "9"});
    pack.add("GameConfig/csv/Mount/MountCommon.csv", common);
}

void mallTables(Pack& pack)
{
    CsvTable mall({"int", "int", "string", "int", "int", "int", "int", "int", "int", "int", "string", "string"});
    mall.row({"1", "5001", "时装", "", "", "100", "80", "0", "5", "10", "2020/1/5-2020/2/10", "永久限购"});
    mall.row({"2", "5002", "", "", "", "50", "100", "3", "", "", "2020/1/5", ""});
    mall.row({"3", "5003", "", "", "", "50", "100", "4", "", "", "2020/1/5-2020/2", "限购"});
    mall.row({"4", "5004", "", "", "", "50", "100", "5", "", "", "2020/1-2020/2/10"});
    mall.row({"1", "5005", "", "", "", "50", "100", "6"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        mall.row({cell(100 + i), cell(6000 + i), "", "", "", "10", "100", cell(i % 10), "", "", "2020/1/1-2030/1/1"});
    pack.add("GameConfig/csv/Mall/Mall.csv", mall);
    CsvTable recommend({"int", "int", "int", "int", "string", "int", "int", "string", "int"});
    recommend.row({"7", "1", "5001"}).row({"3", "2", "5002"}).row({"7", "3", "5003"});
    pack.add("GameConfig/csv/Mall/RecommonMall.csv", recommend);
    pack.add("GameConfig/csv/Mall/RecommonDis.csv",
             CsvTable({"int", "int", "int", "int", "string", "string", "int", "string"})
                 .row({"4", "2", "5", "30", "2021#6#1", "2021#6", "3", "限时"}));
}

void comradeTables(Pack& pack)
{
    CsvTable comrades(
        {"int", "string", "int", "int", "int", "int", "int", "int", "int", "string", "string", "string", "int"});
    comrades.row({"1", "甲", "1", "2", "0", "100", "", "3000", "", "说明", "", "score_a"});
    comrades.row({"2", "乙", "3", "5", "1", "100", "", "0"});
    comrades.row({"3", "丙", "1", "7", "0", "100", "", "5000", "", "", "不可招募"});
    comrades.row({"7", "旧"}).row({"7", "新"});
    pack.add("GameConfig/csv/Pet/Comrade.csv", comrades);

    CsvTable grow({{"等级", "int"},
                   {"经验", "int"},
                   {"道具", "string"},
                   {"进阶", "string"},
                   {"气血成长", "string"},
                   {"物攻成长", "string"},
                   {"法攻成长", "string"},
                   {"治疗成长", "string"},
                   {"物防成长", "string"},
                   {"法防成长", "string"},
                   {"封印成长", "string"},
                   {"速度成长", "string"}});
    grow.row({"1", "100", "3001#10", "4001#1", "500#10", "0#0", "12", "1#2#3"});
    grow.row({"2", "200", "3001#20", "1001#0", "500#10"});
    grow.row({"3", "300", "3001", "", "500#10"});
    grow.row({"4", "400", "3001#40", "1001#2", "500#10"});
    pack.add("GameConfig/csv/Pet/ComradeGrowLevelCfg.csv", grow);
    CsvTable extra({{"id", "int"},
                    {"额外气血", "string"},
                    {"额外物攻", "string"},
                    {"额外法攻", "string"},
                    {"额外治疗", "string"},
                    {"额外物防", "string"},
                    {"额外法防", "string"},
                    {"额外封印", "string"},
                    {"额外速度", "string"}});
    extra.row({"3", "0#3"});
    pack.add("GameConfig/csv/Pet/ComradeExtraGrowCfg.csv", extra);
}

} // namespace datapack
