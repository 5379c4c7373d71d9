// The skill table (binary), its coefficients and the small tables beside it; the battle random events.
#include "datapack/Pack.h"

namespace datapack
{

namespace
{

// Column types of "GameConfig/csv/Skill.dbc", 58 columns.
std::vector<std::string> skillColumnTypes()
{
    std::vector<std::string> types(58, "int");
    for (int col :
         {1, 2, 3, 4, 7, 13, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 51, 52, 56, 57})
        types[col] = "string";
    types[17] = "float";
    return types;
}

// A plain skill: every column at an ordinary value.
std::vector<std::string> plainSkill(int id, const std::string& name)
{
    std::vector<std::string> c(58);
    c[0] = cell(id);
    c[1] = name;
    c[3] = "skill_" + cell(id);
    c[4] = "技能说明";
    c[7] = "1#1";
    c[9] = "1";
    c[10] = "1";
    c[11] = cell(id % 50 + 1);
    c[16] = "0";
    c[17] = "0.5";
    c[23] = "1";
    c[28] = "1";
    c[29] = "1#1";
    return c;
}

} // namespace

void skillTables(Pack& pack)
{
    DbcTable skills(skillColumnTypes());
    {
        std::vector<std::string> c = plainSkill(1001, "烈焰斩");
        c[10] = "0";
        c[29] = "1#3";
        c[31] = "100;20#100;30#200#2;1#2#3#4";
        c[32] = "增加经验加成#5";
        c[36] = "速度#万分比#500;没有这个效果;气血#定值#20";
        c[37] = "5#6#7";
        c[38] = "1#2#0.5;3#4";
        c[40] = "0#1#2;4#1;3";
        c[41] = "1#2";
        c[43] = "1#2;3";
        c[51] = "选择速度快的目标";
        c[52] = "双倍或治疗#1#2#3#4";
        c[56] = "否";
        c[57] = "连击#闪避#连击";
        skills.row(c);
    }
    {
        std::vector<std::string> c = plainSkill(1002, "熟练之术");
        c[10] = "3";
        c[16] = "3";
        c[28] = "14";
        c[37] = "0#6#7";
        c[52] = "造成伤害后给血量低队友加护盾#3.7#2";
        skills.row(c);
    }
    {
        std::vector<std::string> c = plainSkill(1003, "错误熟练");
        c[16] = "3";
        c[28] = "0";
        skills.row(c);
    }
    {
        std::vector<std::string> c = plainSkill(0, "无效");
        c[7] = "";
        skills.row(c);
    }
    skills.row(plainSkill(1004, "旧名"));
    skills.row(plainSkill(1004, "新名"));
    {
        std::vector<std::string> c = plainSkill(1005, "单次攻击");
        c[29] = "5";
        c[10] = "-1";
        skills.row(c);
    }
    for (int i = 0; i < pack.bulkRows(); ++i)
        skills.row(plainSkill(100000 + i, "填充技能"));
    pack.add("GameConfig/csv/Skill.dbc", skills);

    CsvTable xiShu({"int",    "string", "string", "string", "string", "string", "string", "string", "int",   "string",
                    "string", "string", "int",    "float",  "string", "string", "float",  "string", "float", "int",
                    "int",    "int",    "string", "int",    "string", "float",  "string", "string", "string"});
    xiShu.row(
        {"1001", "烈焰斩", "0.5", "1#2", "1#2#3#4", "1#2#3#4#5", "", "", "8", "", "", "", "12", "1.5", "1.5#2#2.5"});
    xiShu.row({"1002", "熟练之术", "0.5#2"});
    xiShu.row({"1003", "三段", "1#2#3"});
    xiShu.row({"1004", "旧", "", "", "", "", "", "", "1"});
    xiShu.row({"1004", "新", "", "", "", "", "", "", "2"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        xiShu.row({cell(100000 + i), "填充", "1#2", "1#2#3"});
    pack.add("GameConfig/csv/SkillXiShu.csv", xiShu);

    pack.add("GameConfig/csv/SkillIconGray.csv",
             CsvTable({"int", "string", "string"}).row({"10", "a", "x"}).row({"10", "b", "y"}).row({"11", "c", "z"}));
    pack.add("GameConfig/csv/ModelNotMove.csv", CsvTable({"int", "int"}).row({"7", "0"}).row({"8", "1"}));
    pack.add("GameConfig/csv/ModelNewPerformance.csv",
             CsvTable({"int", "int"}).row({"10", "1"}).row({"10", "2"}).row({"7", "30"}));
    pack.add("GameConfig/csv/ModelSkillPerformance.csv",
             CsvTable({"int", "int", "int"}).row({"7", "100", "5"}).row({"7", "100", "6"}).row({"8", "100", "9"}));
    pack.add("GameConfig/csv/SpePetSkillTips.csv",
             CsvTable({"int", "int"}).row({"10", "1"}).row({"10", "2"}).row({"12", "3"}));
}

void battleRandomEvents(Pack& pack)
{
    CsvTable events({"int", "string", "string", "string", "int", "int", "string", "int", "string", "string", "int",
                     "int", "int", "int", "int"});
    events.row(
        {"12", "天降甘霖", "说明", "5#7#", "4", "5", "武器技能#范围", "7", "8#8", "9", "10", "11", "12", "13", "14"});
    events.row({"13", "狂风", "", "5##7", "", "", "通用技能"});
    events.row({"14", "无事", "", "", "", "", ""});
    events.row({"15", "雷击", "", "", "", "", "其他#单体"});
    events.row({"12", "第二场雨"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        events.row({cell(1000 + i), "填充事件", "", "1#2", "", "", "职业技能#单体"});
    pack.add("GameConfig/csv/BattleRandomEvent.csv", events);
}

} // namespace datapack
