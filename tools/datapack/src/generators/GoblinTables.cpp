// The goblin family (with a file in the folders of two maps of the map table), the route shortcuts, the
// appearance show tables, the speech, HP division and model change tables, and the cultivation maxima.
#include "datapack/Pack.h"

namespace datapack
{
namespace
{

void goblinRows(Pack& pack)
{
    const std::string goblin = "GameConfig/csv/Goblin/";
    CsvTable goblins({"int", "string", "int", "int", "float", "string", "int", "int"});
    goblins.row({"140", "南郊", "1", "1", "0.5", "3#5#8", "1", "1"});
    goblins.row({"140", "南郊", "2", "3", "1.5", "#7", "6", "7"});
    goblins.row({"138", "秋枫岭", "0", "0", "0", "7#", "0", "0"});
    goblins.row({"101", "长安", "0", "0", "0", "", "0", "0"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        goblins.row({cell(10000 + i), "填充", "1", "1", "1", "1#2#3", "1", "1"});
    pack.add(goblin + "Goblin.csv", goblins);
    // The folders of maps 101 and 102; map 103 has no file of its own.
    CsvTable changan({"int", "int", "string", "int"});
    changan.row({"1", "1", "甲", "10"}).row({"2", "3", "丙", "30"}).row({"3", "1", "乙", "20"});
    pack.add(goblin + "changan/GoblinCfg.csv", changan);
    pack.add(goblin + "luoyang/GoblinCfg.csv", CsvTable({"int", "int", "string", "int"}).row({"4", "2", "丁", "40"}));

    CsvTable yaoWan({"int", "string", "int", "string", "string", "string", "string", "int", "int", "float", "int",
                     "string", "string"});
    yaoWan.row({"1", "妖丸", "2", "5#1#2;7;9#4", "1#2", "3#4", "10:30#12#14:00:5", "7", "8", "1.5", "10",
                ":30#10:", "1#2#3;4#5"});
    yaoWan.row({"2", "", "0", "", "", "", "", "0", "0", "0", "0", "", ""});
    yaoWan.row({"2", "", "5", "1#1", "", "", "", "0", "0", "0", "0", "", ""});
    pack.add(goblin + "YaoGuYaoWanRefresh.csv", yaoWan);
    CsvTable touLing({"int", "string", "int", "string", "int", "int"});
    touLing.row({"2", "头领", "2", "1#2", "300", "1"}).row({"1", "小头领", "1", "", "1", "2"});
    pack.add(goblin + "TouLingRefresh.csv", touLing);

    CsvTable routes({"int", "string", "string"});
    routes.row({"10", "20#30", "1#2#3#4"}).row({"10", "20", "5#6#7#8"}).row({"5", "30", "1#1#1#1"});
    routes.row({"11", "40", "1#2#3"}).row({"12", "", "1#2#3#4"}).row({"13", "50", "1#2#3#4#5"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        routes.row({cell(1000 + i), cell(2000 + i) + "#" + cell(3000 + i), "1#2#3#4"});
    pack.add("GameConfig/csv/MMapUI/MapRouteOptimize.csv", routes);
}

void appearanceRows(Pack& pack)
{
    CsvTable res = CsvTable::ofTypes({"int", "string", "string", "string", "string", "string", "string", "string"});
    res.row({"2", "女", "眼睛", "a#b#c", "d#e", "x", "", "1#2#3#4#5#6#7#8"});
    res.row({"2", "女", "整套", "1#2#3#4#5#6#7#8", "8#7#6#5#4#3#2#1#9", "", "", ""});
    res.row({"1", "未知", "头发", "a#b"});
    res.row({"1", "男", "头发", "h1#h2", "h3#h4#h5"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        res.row({cell(100 + i), "男", "衣服", "a#b#c", "d#e#f", "g#h", "i#j#k", "1#2#3#4#5#6#7#8"});
    pack.add("GameConfig/csv/HeadShow/HeadShowRes.csv", res);
    std::vector<std::string> type = {"1", "0", "2", "3", "说明", "img_type1", "1", "2", "3", "4", "5", "6", "7", "8"};
    CsvTable typeTable(
        {"int", "int", "int", "int", "string", "string", "int", "int", "int", "int", "int", "int", "int", "int"});
    typeTable.row(type);
    pack.add("GameConfig/csv/HeadShow/HeadShowType.csv", typeTable);
    CsvTable handsel = CsvTable::ofTypes(std::vector<std::string>(11, "int"));
    handsel.row({"1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    pack.add("GameConfig/csv/HeadShow/HandselHeadShow.csv", handsel);
}

void speechRows(Pack& pack)
{
    const std::string ai = "GameConfig/csv/AI/";
    CsvTable skill({"int", "string", "int", "int", "string", "int", "int"});
    skill.row({"0", "宠物", "1", "1", "生存状态", "1", "1"});
    skill.row({"1", "宠物", "2", "35", "生存死亡状态", "5", "6"});
    skill.row({"2", "所有", "0", "0", "死亡状态"}).row({"3", "路人", "0", "0", ""});
    skill.row({"4", "玩家", "1"}).row({"4", "怪物", "2"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        skill.row({cell(1000 + i), "怪物", "1", "1", "生存状态", "0", "0"});
    pack.add(ai + "SkillSpeak.csv", skill);
    pack.add(
        ai + "monsterSpeak.csv",
        CsvTable({"int", "int", "string", "int"}).row({"0", "1", "生存状态", "3"}).row({"1", "5", "死亡状态", "4"}));
    pack.add(ai + "petSpeakIndex.csv", CsvTable({"int", "string", "int", "int", "int", "int"})
                                           .row({"0", "x", "1", "2", "3", "4"})
                                           .row({"5", "y", "5", "6", "7", "8"}));
    pack.add(
        ai + "monsterDivideHp.csv",
        CsvTable({"int", "string", "string"}).row({"1", "是", "1##2"}).row({"2", "否", ""}).row({"3", "也许", "-1#0"}));
    pack.add(ai + "monsterChangeModel.csv", CsvTable({"int", "string"})
                                                .row({"1", "1#301#302"})
                                                .row({"2", "301#0"})
                                                .row({"3", "301"})
                                                .row({"4", "2"})
                                                .row({"5", ""}));

    CsvTable xiuLian = CsvTable::ofTypes(std::vector<std::string>(11, "int"));
    xiuLian.row({"5", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
    xiuLian.row({"6", "1"}).row({"6", "2", "3"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        xiuLian.row({cell(1000 + i), "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    pack.add("GameConfig/csv/XiuLianExp.csv", xiuLian);
}

} // namespace

void goblinTables(Pack& pack)
{
    goblinRows(pack);
}

void appearanceAndSpeechTables(Pack& pack)
{
    appearanceRows(pack);
    speechRows(pack);
}

} // namespace datapack
