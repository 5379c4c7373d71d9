// The entity property, race and map tables, and the biology family: monsters (binary), creators, the
// templates and paths of each map folder, battle AI, monster interactions, AI speech and AI skill groups.
#include "datapack/Pack.h"

#include <vector>

namespace datapack
{

void propertyTable(Pack& pack)
{
    CsvTable t({{"索引", "string"}, {"显示", "string"}});
    t.row({"HP", "生命"}).row({"SP", "法力"}).row({"物理攻击", "攻击"}).row({"速度", "速度"});
    t.row({"不存在的属性", "无"}).row({"", "空"}).row({"SP", "法力值"}).row({"等级", "攻击"});
    pack.add("GameConfig/csv/Property.csv", t);
}

void raceTable(Pack& pack)
{
    CsvTable t({"int", "string", "int", "string", "int", "string", "string", "string", "string", "string", "string",
                "string", "int"});
    t.row({"1", "1#2#3", "5001", "", "1", "", "", "", "", "bg_1.png", "head_1.png", "set:race image:1", "1"});
    t.row({"2", "1##3", "5002", "", "2", "", "", "", "", "bg_2.png", "head_2.png", "set:race image:2", "2"});
    t.row({"3", "300", "5003", "", "1", "", "", "", "", "bg_3.png", "head_3.png", "", "1"});
    t.row({"3", "1#2#", "5004", "", "2", "", "", "", "", "", "", "", ""});
    pack.add("GameConfig/csv/Race.csv", t);
}

void mapTable(Pack& pack)
{
    CsvTable t({{"Map", "int"},
                {"名字", "string"},
                {"服务器地图文件夹名字", "string"},
                {"服务器导航网格名字", "string"},
                {"客户端资源名称", "string"},
                {"客户端夜晚资源名称", "string"},
                {"场景特效", "string"},
                {"场景音乐", "string"}});
    t.row({"101", "长安城", "changan"}).row({"102", "洛阳", "luoyang"}).row({"103", "荒野", "wild"});
    // The map the client's sessions play on, with a walkability grid of its own (grid map "testfield").
    t.row({"1", "试炼场", "testfield", "testfield", "testfield.scene", "testfield_night.scene", "", "bgm_test"});
    pack.add("GameConfig/csv/map.csv", t);

    // Its grid map: 40 x 40 walkable cells (bit 0x01) with a wall of blocked ones (bit 0x10) at x = 20, y 10 to 29.
    const uint32_t width = 40;
    const uint32_t height = 40;
    std::vector<uint8_t> grid;
    auto put = [&grid](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            grid.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(12 + 4 * width * height);
    put(width);
    put(height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            put(x == 20 && y >= 10 && y < 30 ? 0x11u : 0x01u);
    pack.add("testfield", grid);
}

void biologyTables(Pack& pack)
{
    std::vector<std::string> types(25, "string");
    for (int col : {0, 4, 6, 8, 11, 12, 13, 17, 19, 21})
        types[col] = "int";
    types[9] = "float";
    DbcTable monsters(types);
    monsters.row({"1001",
                  "小妖",
                  "山贼",
                  "三",
                  "7",
                  "3#1.5;;4#2;3;3#1.5#2#4",
                  "6",
                  "12#34",
                  "1",
                  "0.5",
                  "5#300&6#700",
                  "1",
                  "2",
                  "13",
                  "1#2;1#2#3",
                  "9#1#2;8",
                  "1##2",
                  "17",
                  "1#2#3;1#2",
                  "19",
                  "四",
                  "1",
                  "否",
                  "a;;b",
                  "开启#一区#二区"});
    monsters.row({"1002", "宝宝", "", "", "0", "3#1.5#2", "", "", "5",  "", "5",  "0", "7",
                  "",     "",     "", "", "",  "",        "", "", "-1", "", "a;", ""});
    monsters.row({"1003", "无宠", "", "", "0", "", "", "", "", "", "5#1#2"});
    monsters.row({"1001", "重复", "", "", "0"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        monsters.row({cell(200000 + i), "填充怪物", "", "", "7", "1#1.0", "", "1#2", "", "", "5#10000"});
    pack.add("GameConfig/csv/Biology/Monster.dbc", monsters);

    CsvTable creators({{"创建id", "int"}, {"生物ID", "int"}, {"坐标mapid#x#y", "string"}, {"面向", "string"}});
    creators.row({"1", "1001", "101#10#20", "东"}).row({"1", "1002", "101#11#21", "西"});
    creators.row({"1", "1003", "102#5#6", ""}).row({"2", "1001", "101#7", ""});
    pack.add("GameConfig/csv/Biology/BiologyCreator.csv", creators);

    CsvTable templates({{"刷新时间1", "int"}, {"模板ID", "int"}, {"生物ID", "string"}, {"备注", "string"}});
    templates.row({"30", "1", "1001#30;1002", ""}).row({"60", "2", "1003", ""}).row({"90", "2", "1004#5", ""});
    pack.add("GameConfig/csv/Biology/changan/Template.csv", templates);
    CsvTable paths({"int", "int", "int", "string", "int", "string"});
    paths.row({"1", "3", "4", "巡逻", "2", ""})
        .row({"", "", "", "", "", "10 , 20"})
        .row({"", "", "", "", "", "11 , 21"});
    paths.row({"2", "0", "0", "", "0", ""}).row({"3", "0", "0", "", "2", ""}).row({"", "", "", "", "", "70000 x 5"});
    paths.row({"", "", "", "", "", "1 2"});
    pack.add("GameConfig/csv/Biology/changan/path.csv", paths);

    CsvTable ai({{"aiid", "int"},
                 {"AI优先级", "int"},
                 {"执行内容1", "string"},
                 {"执行内容2", "string"},
                 {"回合数条件", "string"},
                 {"友方有Buff的数目", "string"},
                 {"指定目标职业", "string"},
                 {"敌友双方血量判断", "string"},
                 {"自身实体属性判断", "string"},
                 {"目标职业判断", "string"},
                 {"未知列", "string"},
                 {"目标某属性最大的2个目标中的1个", "string"}});
    ai.row({"10", "3", "5000;释放技能#1001;对话#看招", "3000;普通攻击", "1#5", "1#2#3", "天宫#宠物#无名",
            "敌方#0.1#0.5;友方#0.2#0.9", "HP#万分比#1#2", "1#2#3#4;5#6", "x", "速度"});
    ai.row({"11", "1", "5000", "3000;普通攻击#1", "1#5#9", "", "", "", "未知#定值#1#2"});
    ai.row({"-1", "7", "5000;普通攻击"});
    ai.row({"10", "9"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        ai.row({cell(300000 + i), "1", "10000;释放技能#1001"});
    pack.add("GameConfig/csv/AI/AI.csv", ai);

    std::vector<std::string> mutualTypes(60, "string");
    for (int col : {0, 6, 7, 8, 9})
        mutualTypes[col] = "int";
    CsvTable mutual = CsvTable::ofTypes(mutualTypes);
    std::vector<std::string> first(60), second(60), third(60);
    first[0] = "7";
    first[1] = "主角#走吧";
    first[2] = "NPC#1001#你好";
    first[3] = "目标#x";
    first[4] = "npc#7#x";
    first[5] = "任务#300;主角#a;目标#b;c";
    first[6] = "2";
    first[10] = "对话图标#你好";
    first[11] = "未知图标#x{等级#30}";
    first[12] = "商店图标#买{任务#12#1;物品#1#2#3;职业#天宫#5;职业#无名#5;等级#1#2#3#4}{接受任务#123;打开界面#背包}"
                "{多人触发#3;多人触发;等级#10#20;等级#10;单人触发#5;;开启帮派建设}";
    first[13] = "对话图标#I{}{接受任务#1}{单人触发}";
    first[14] = "{等级#1}{没有这个效果}{单人触发}";
    second[0] = "8";
    second[5] = "任务#300#1";
    second[8] = "1";
    third[0] = "7";
    third[1] = "第二";
    third[5] = "a;;b";
    mutual.row(first).row(second).row(third);
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
    {
        std::vector<std::string> row(60);
        row[0] = cell(400000 + i);
        row[1] = "主角#你好";
        row[10] = "对话图标#交谈{等级#30}{接受任务#123}{单人触发}";
        mutual.row(row);
    }
    pack.add("GameConfig/csv/Biology/MonsterMutual.csv", mutual);

    CsvTable speek({"int", "string", "int", "string", "int", "string", "int", "string", "int"});
    speek.row({"1001", "哈;嘿", "5000", "", "", "", "", "", ""}).row({"1002", "x", "", "", "", "", "", "", ""});
    speek.row({"1001", "最后", "10000"});
    pack.add("GameConfig/csv/AI/AISpeek.csv", speek);
    CsvTable talking({"int", "int", "string", "string", "int", "int", "string", "string", "int", "int", "int"});
    talking.row({"1", "2", "7#8#9", "5#20", "4", "5", "7##9", "0#20", "8", "9", "10"});
    talking.row({"2", "", "", "-3#20", "", "", "", "5", "", "", ""});
    talking.row({"3", "", "", "5#20#30"});
    pack.add("GameConfig/csv/AI/Talking.csv", talking);
    pack.add("GameConfig/csv/AI/Context.csv",
             CsvTable({"int", "string"}).row({"1", "早上好"}).row({"2", ""}).row({"1", "晚上好"}));
    pack.add("GameConfig/csv/AI/petTalking.csv", CsvTable({"int", "string"}).row({"5", "汪"}));
    pack.add("GameConfig/csv/Biology/AiSkillGroup.csv",
             CsvTable({"int", "string", "string", "string"}).row({"1", "组", "1#2", "3"}).row({"2", "", "", ""}));
}

} // namespace datapack
