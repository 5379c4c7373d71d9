// Skill performances and model attack effects, logic objects, the random-target set's world positions and
// convoy missions, team targets, chat-group rights and the shops.
#include "datapack/Pack.h"

namespace datapack
{

void skillPerformanceTables(Pack& pack)
{
    std::vector<std::string> types(29, "string");
    for (int col : {0, 2, 4, 5, 13, 17})
        types[col] = "int";
    for (int col : {8, 12, 19})
        types[col] = "float";
    CsvTable t = CsvTable::ofTypes(types);
    std::vector<std::string> row(29);
    row[0] = "1";
    row[2] = "3";
    row[3] = "跳#挥";
    row[4] = "1";
    row[5] = "1";
    row[6] = "5";
    row[13] = "1";
    row[14] = "a;;b";
    row[15] = "A#ScreenCenterPos;B";
    row[16] = "C#enemyfriendcenterpos;D#attackerpos";
    row[20] = "x#y";
    row[21] = "x;y#z";
    row[22] = "a;b;c";
    row[24] = "g1#e1#e2;;g3";
    row[25] = "前#2.5";
    row[26] = "左#1;上#2;x";
    row[27] = "n1#n2";
    row[28] = "3#4";
    t.row(row);
    row[0] = "2";
    row[6] = "1#2#3";
    row[15] = "";
    row[25] = "前";
    row[28] = "3";
    t.row(row);
    row[3] = "后来";
    t.row(row);
    for (int i = 0; i < pack.bulkRows(); ++i)
        t.row({cell(1000 + i), "", "1", "跳", "0", "1", "", "走", "", "", "攻击"});
    pack.add("GameConfig/csv/SkillPerformance.csv", t);
    pack.add("GameConfig/csv/ModelAttackEffectEx.csv", CsvTable({"int", "string", "string"})
                                                           .row({"7", "attack", "fx_a"})
                                                           .row({"7", "Attack", "fx_b"})
                                                           .row({"7", "attack", "fx_c"})
                                                           .row({"8", "cast", ""}));
}

void logicObjectTable(Pack& pack)
{
    CsvTable t({{"id", "int"},
                {"名称", "string"},
                {"可否操作", "int"},
                {"阻挡范围", "string"},
                {"逻辑物件特效", "string"},
                {"任务ID及任务状态限制", "string"},
                {"冷却时间", "int"},
                {"背包空间", "int"},
                {"传送角色模型", "string"},
                {"显示等级", "string"},
                {"删除方式", "int"},
                {"操作方式", "int"},
                {"逻辑物件作用效果1", "string"},
                {"无关列", "string"}});
    t.row({"1", "矿石", "0", "1#2#3#4#", "fx01#0#3#1", "101#1#2;102#0", "0", "5", "1#20#30#右上", "60#10", "3", "2",
           "增加经验加成#5"});
    t.row({"2", "草药", "1", "1#2#3", "fx01#0#3", "101#1#7", "", "", "1#20#30#北", "10"});
    t.row({"3", "石碑", "2", "", "", "", "5"});
    t.row({"2", "草药二", "0"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        t.row({cell(1000 + i), "填充", "0", "1#1#1#1"});
    pack.add("GameConfig/csv/LogicObj/LogicObj.csv", t);
}

void randomTargetTables(Pack& pack)
{
    CsvTable positions({"int", "int", "string", "string", "int", "int"});
    positions.row({"1", "101", "10#20", "11#21", "1", "0"});
    positions.row({"2", "101", "3#4#5", "30", "1", "0"});
    positions.row({"3", "101", "1#1", "1#1", "0", "0"});
    positions.row({"4", "102", "1#1", "1#1", "1", "5001"});
    positions.row({"1", "103", "7#7", "7#7", "0", "0"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        positions.row({cell(10000 + i), cell(200 + i % 50), "1#2", "3#4", cell(i % 2), "0"});
    pack.add("GameConfig/csv/Mission/RandomWorldPosition.csv", positions);
    CsvTable convoy({"int", "int", "string", "int", "string", "int", "string", "string"});
    convoy.row({"1", "2", "3#4", "5", "", "6", "7#8", "没有这个效果;增加经验加成#3"});
    convoy.row({"2", "", "9"});
    pack.add("GameConfig/csv/Mission/ConvoyMission.csv", convoy);
}

void teamTargetTable(Pack& pack)
{
    CsvTable t({"int", "int", "string", "string", "int", "int", "string", "string", "string", "string", "int"});
    t.row({"1", "5", "副本", "组队", "1", "2", "30#@1;@1#@1;@1x#60;#60;1#2#3;5;5#", "限制", "时间", "$次"});
    t.row({"7", "2", "甲"}).row({"7", "3", "乙"}).row({"8", "5", "丙"}).row({"9", "5", "丁"});
    pack.add("GameConfig/csv/team/teamTargetCfg.csv", t);
}

void groupAuthorityTable(Pack& pack)
{
    CsvTable t({{"群组解散", "int"}, {"职位名称", "int"}, {"其他", "int"}, {"创建群组", "int"}});
    t.row({"1", "3", "1", "1"}).row({"0", "2", "0", "5"}).row({"1", "2", "0", "0"});
    pack.add("GameConfig/csv/Group/GroupAuthority.csv", t);
}

void shopTables(Pack& pack)
{
    CsvTable shops({{"id", "int"},
                    {"名称", "string"},
                    {"NPC及位置", "string"},
                    {"商店类型", "int"},
                    {"修理", "int"},
                    {"物品ID1", "int"},
                    {"物品ID2", "int"},
                    {"物品ID3", "int"},
                    {"物品ID51", "int"},
                    {"帮助提示", "string"}});
    shops.row({"1", "杂货", "1001#101#10#20", "1", "2", "11", "0", "12", "13", "帮助"});
    shops.row({"2", "药店", "1002#101#10", "2", "0", "12", "12"});
    shops.row({"2", "药店二", "1002#101#1#2#3", "2", "0", "12"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        shops.row({cell(100 + i), "填充", "1#2#3#4", "1", "0", cell(1000 + i)});
    pack.add("GameConfig/csv/Shop/ShopID.csv", shops);
    CsvTable items({"int", "int", "string", "int", "int", "int", "int", "int", "string", "int", "string", "int"});
    items.row({"11", "5001", "", "1", "3", "50", "2", "10", "每周限购", "5", "词#3#4#5", "9"});
    items.row({"12", "5002", "", "2", "1", "5", "1", "7", "每周", "", "词#3"});
    items.row({"14", "5003", "", "1", "9", "5", "14", "8"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        items.row({cell(1000 + i), cell(6000 + i), "", "1", "1", "10", "2", "20", "每日限购", "3"});
    pack.add("GameConfig/csv/Shop/ShopItem.csv", items);
}

} // namespace datapack
