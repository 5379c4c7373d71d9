// The title and title-effect tables, the imperial exam, the quiz question lists, the Zlqj pieces, the dungeon AI
// actions and the online check: the single tables the client loads after its configuration manager.
#include "datapack/Pack.h"

namespace datapack
{
namespace
{

void titleRows(Pack& pack)
{
    std::vector<std::string> types(14, "string");
    for (int col : {0, 3, 9, 10, 11, 12, 13})
        types[col] = "int";
    CsvTable titles = CsvTable::ofTypes(types);
    titles.row({"1", "侠客", "行侠仗义", "3", "2015#2#30#25#70#61", "255#128#0", "fx_head", "7#8",
                "HP#万分比#100;速度#定值#5", "2", "10", "11", "3", "20"});
    titles.row({"2", "大侠", "", "", "2015#13#0#8#0#0", "256#0#0", "", "7", "HP#万分比#1;;SP#定值#2;", "2"});
    titles.row({"3", "无名", "", "", "2015#1#1#0#0", "", "", "", "无此属性#定值#1"});
    titles.row({"4", "元旦", "", "", "2015#1#1#0#0#0#"});
    titles.row({"12", "先到"}).row({"12", "后到"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        titles.row({cell(100000 + i), "填充称号", "说明", "0", "2020#1#1#0#0#0", "1#2#3", "fx", "1#2",
                    "HP#定值#1;SP#万分比#2", "0", "0", "0", "1", "0"});
    pack.add("GameConfig/csv/Title/Title.csv", titles);

    CsvTable effects({"int", "string", "int", "int", "string", "int", "int", "int"});
    effects.row({"3", "left_a", "1", "2", "right_a", "3", "4", "5"});
    effects.row({"3", "left_b", "6", "7", "right_b", "8", "9", "10"});
    effects.row({"4", "left_c", "0", "0", "right_c", "0", "0", ""});
    effects.row({"", "nobody"});
    pack.add("GameConfig/csv/Title/TitleEffect.csv", effects);
}

void examRows(Pack& pack)
{
    const std::string keJu = "GameConfig/csv/KeJu/";
    pack.add(keJu + "KeJuTime.csv", CsvTable({"int", "string", "string", "string", "string"})
                                        .row({"5", "19:30#20:00", "19:30#20", "1930", "21:15"})
                                        .row({"6", "1:1#2:2", "1:1#2:2", "1:1#2:2", "1:1"}));
    CsvTable monsters({"int", "int", "string", "int", "string", "string", "string"});
    monsters.row({"7", "1", "东门", "101", "10#20", "甲", "左上"});
    monsters.row({"7", "2", "西门", "102", "30#40", "乙", "右上"});
    monsters.row({"8", "3", "南门", "103", "50", "丙", ""});
    pack.add(keJu + "KeJuMonster.csv", monsters);
    std::vector<std::string> rewardTypes(14, "string");
    for (int col : {9, 10, 12, 13})
        rewardTypes[col] = "int";
    CsvTable rewards = CsvTable::ofTypes(rewardTypes);
    rewards.row({"1#2", "1#2#3#4", "5#6#7#8", "3#4", "1.5#2#3#4", "1#1#1#1", "5#6", "2#2#2#2", "3#3#3#3", "9", "10",
                 "1#2#3", "12", "13"});
    rewards.row({"11#12", "9#9#9", "6#6#6#6", "13#14", "7#7#7#7", "8#8#8#8", "15#16", "4#4#4#4", "5#5#5#5", "19", "20",
                 "4#5#6", "22", "23"});
    pack.add(keJu + "KeJuJiangLi.csv", rewards);
    pack.add(keJu + "KeJuStatuePos.csv",
             CsvTable({"string", "string", "string"}).row({"1#2#3#东", "4#5#6", "7#8#9#西"}));
}

CsvTable answers(const std::string& prefix, int count, int bulk)
{
    CsvTable t({"int", "string", "string", "string", "string", "string", "string"});
    for (int id = 1; id <= count; ++id)
        t.row({cell(id), prefix + cell(id), "甲", "乙", "丙", "丁", "附" + cell(id)});
    for (int i = 0; i < bulk; ++i)
        t.row({cell(1000 + i), prefix, "甲", "乙", "丙", "丁", "附"});
    return t;
}

void quizRows(Pack& pack)
{
    const std::string answer = "GameConfig/csv/Answer/";
    CsvTable first = answers("题", 5, pack.bulkRows());
    first.row({"9", "先问", "甲", "乙", "丙", "丁", "一"}).row({"9", "后问", "甲", "乙", "丙", "丁", "二"});
    pack.add(answer + "Answer1.csv", first);
    pack.add(answer + "Answer2.csv", answers("二题", 3, 0));
    pack.add(answer + "Answer3.csv", answers("三题", 3, pack.bulkRows()));
    pack.add(answer + "ChildAnswer3.csv", answers("童题", 5, 0));
    pack.add(answer + "XiangShiAnswer.csv", answers("乡试", 4, 0));
    pack.add(answer + "HuiShiAnswer.csv", answers("会试", 4, 0));
    pack.add(answer + "DianShiAnswer.csv", answers("殿试", 4, 0));
    pack.add(answer + "AnswerAwardXiShu.csv", CsvTable({"string", "string", "int"}).row({"1.5#20", "2.5#30", "7"}));
}

void pieceAndActionRows(Pack& pack)
{
    CsvTable pieces({"int", "int", "int", "string", "string", "string"});
    pieces.row({"4", "901", "902", "车", "a;;b", "a;b;"});
    pieces.row({"4", "903", "904", "重复", "", ""});
    pieces.row({"5", "905", "0", "马", "", ""});
    pack.add("GameConfig/csv/ZlqjCfg.csv", pieces);

    std::vector<std::string> types(12, "string");
    for (int col : {0, 1, 2, 6, 7})
        types[col] = "int";
    CsvTable actions = CsvTable::ofTypes(types);
    actions.row({"7", "1", "3", "跟我来", "10#20;30;40#50#60", "攻击", "6", "7", "增加经验加成#5#10", "1#2#3#标记",
                 "t10", "t11"});
    actions.row({"7", "9", "9", "重复"});
    actions.row({"8", "0", "10", "", "70000#1", "攻击　" /* a wide blank after the word */, "", "", "", "1#2#3"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        actions.row({cell(100000 + i), "0", "1", "说", "1#2;3#4", "跑步", "0", "0", "增加经验加成#1", "1#2#3#x"});
    pack.add("GameConfig/csv/FB/FBControl.csv", actions);

    pack.add("GameConfig/csv/OnlineCheck.csv",
             CsvTable({"string", "string", "string", "string", "string"})
                 .row({"1001#1002#1003", "5#0.5;6;7#1#2", "卖宠#0.2;其他#1.5", "0.7", "1#2;3#4"}));
}

} // namespace

void titleAndExamTables(Pack& pack)
{
    titleRows(pack);
    examRows(pack);
    quizRows(pack);
    pieceAndActionRows(pack);
}

} // namespace datapack
