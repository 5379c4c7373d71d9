// Fame levels, the riddle, snowman, nine-headed, egg-hunt, tournament, new-year monster, martial trial,
// outing, black-dragon, return-reward and mount-shout tables; the fishing, achievement, lottery, masquerade,
// goods robbing, vegetable defence, pass, escort and tower tables.
#include "datapack/Pack.h"

namespace datapack
{

namespace
{

// A table read by position whose every column is a text.
CsvTable texts(size_t columns)
{
    return CsvTable::ofTypes(std::vector<std::string>(columns, "string"));
}

std::vector<std::string> cells(size_t count)
{
    return std::vector<std::string>(count);
}

void fameTables(Pack& pack)
{
    CsvTable levels({"int", "int", "string", "int", "string", "string", "int"});
    levels.row({"1", "1", "生命", "100", "初出茅庐", "增加经验加成#5", "7"});
    levels.row({"2", "2", "生命", "200", "小有名气", "", "0"});
    levels.row({"3", "1", "攻击", "50", "一级", "", "0"});
    levels.row({"4", "3", "生命", "300", "名扬天下", "增加经验加成#5;没有这个效果#1", "0"});
    levels.row({"5", "9", "无名属性", "999", "丢弃", "", "0"});
    levels.row({"6", "3", "生命", "0", "名扬天下", "", "0"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        levels.row({cell(100 + i), cell(i % 50), "速度", "10", "级" + cell(i), "", "0"});
    pack.add("GameConfig/csv/LifeFameLevel.csv", levels);
    CsvTable stone({"int", "float", "float", "float", "float", "float", "float", "float", "float"});
    stone.row({"1", "1", "0", "2", "3", "0", "0", "0", "4"});
    stone.row({"2", "1", "0", "2", "5", "0", "0", "0", "6"});
    stone.row({"5", "0", "0", "0", "0", "0", "0", "0", "0"});
    stone.row({"5", "0", "7", "0", "0", "0", "0", "0", "0"});
    pack.add("GameConfig/csv/WeiWangProperty.csv", stone);
}

void riddleTables(Pack& pack)
{
    CsvTable actv = texts(30);
    std::vector<std::string> row = cells(30);
    for (int i = 0; i < 5; ++i)
        row[static_cast<size_t>(i)] = cell(i + 1);
    row[5] = "1101";
    row[7] = "3#5#9";
    row[8] = "7";
    row[9] = "6";
    row[10] = "1#2#x#4";
    row[13] = "1#2";
    row[26] = "请点击灯笼";
    row[27] = "答题结束";
    row[29] = "29";
    actv.row(row);
    actv.row(std::vector<std::string>(30, "9"));
    pack.add("GameConfig/csv/WarSystem/RiddleGameActv/RiddleGame.csv", actv);
    CsvTable qst({"int", "int", "string", "string"});
    for (int id = 1; id <= 10; ++id)
        qst.row({cell(id), "0", "问题" + cell(id), "提示" + cell(id)});
    qst.row({"0", "1", "无效", ""}).row({"-3", "1", "无效", ""}).row({"10", "2", "后来的问题", "后来的提示"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        qst.row({cell(1000 + i), "0", "填充问题", ""});
    pack.add("GameConfig/csv/WarSystem/RiddleGameActv/RiddleGameQst.csv", qst);
}

void nineHeadAndSnowmanTables(Pack& pack)
{
    pack.add(
        "GameConfig/csv/House/HouseSnowManScrawl.csv",
        texts(10).row({"3", "1#2#3", "10#20", "4", "4#8#9", "5", "6", "7", "雪人", "画笔"}).row({"9", "5#5", "1#2"}));
    CsvTable battles({"int", "int", "int", "int", "int", "int"});
    battles.row({"1", "101", "1", "2", "3", "4"}).row({"2", "102"}).row({"3", "50"}).row({"7", "50"});
    battles.row({"4", "1"}).row({"4", "2", "9"}).row({"0", "5"}).row({"-2", "5"}).row({"101", "3"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        battles.row({cell(10000 + i), cell(i), "1", "1", "1", "1"});
    pack.add("GameConfig/csv/NineHead/NineHeadBattle.csv", battles);
}

void eggHuntTables(Pack& pack)
{
    std::vector<std::string> row = cells(22);
    row[0] = "1";
    row[4] = "20#30";
    row[7] = "5#6#7";
    row[12] = "2#3#4";
    row[13] = "2";
    row[21] = "21";
    pack.add("GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActv.csv", texts(22).row(row));
    pack.add("GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariActvEggNPC.csv",
             CsvTable({"int", "int", "int"}).row({"1", "10", "11"}).row({"0", "1", "1"}).row({"1", "12", "13"}));
    pack.add("GameConfig/csv/WarSystem/BeatVasariActv/BeatVasariBattle.csv",
             CsvTable({"int", "int", "int", "int", "int"}).row({"5", "1", "2", "3", "4"}).row({"-1", "1"}));
    CsvTable scores({"int", "string", "int", "int", "int", "int", "int", "int", "int", "int", "int"});
    scores.row({"1", "擂台", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    scores.row({"3", "旧"}).row({"3", "新", "9"}).row({"", "无号"});
    pack.add("GameConfig/csv/WarSystem/ScoreMgr/BiWuScore.csv", scores);
}

void nianShouTable(Pack& pack)
{
    std::vector<std::string> row = cells(26);
    row[0] = "8";
    row[1] = "1#2#3";
    row[2] = "10#20#30";
    row[3] = "1#2;;3";
    row[4] = "10#20";
    row[5] = "0.5#30";
    row[6] = "100#200";
    row[7] = "4";
    row[8] = "5";
    row[9] = "1#2#70000#40#城门";
    row[12] = "100#5;200#6;100#7";
    row[14] = "1#2;3;4#5#6";
    row[16] = "3#1#2;3#4;5#9#9;7";
    row[19] = "1#2";
    row[20] = "6";
    row[21] = "1#2#3;4#5#6";
    row[24] = "年兽";
    row[25] = "来了";
    pack.add("GameConfig/csv/WarSystem/NianShouActv/NianShouActv.csv", texts(26).row(row));
}

void jingWuTables(Pack& pack)
{
    std::vector<std::string> types(19, "string");
    for (int col : {0, 1, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15})
        types[static_cast<size_t>(col)] = "int";
    types[2] = "float";
    CsvTable info = CsvTable::ofTypes(types);
    info.row({"1", "10", "1.5", "2.5#3.5", "4", "5#6", "7", "8", "9", "10#11", "12", "13", "14", "15", "16", "17",
              "7#7#8;9#1", "", "1#2#3"});
    info.row({"11", "20", "0", "1#2#3", "0", "", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "8#1#1", "7#7#8"});
    info.row({"30", "40"}).row({"30", "50"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        info.row({cell(1000 + i * 2), cell(1001 + i * 2), "1"});
    pack.add("GameConfig/csv/WarSystem/JingWu/JingWu.csv", info);
    pack.add("GameConfig/csv/WarSystem/JingWu/JingWuRobot.csv",
             CsvTable({"int", "string", "int"}).row({"1", "甲#乙#丙", "3"}).row({"2", "", "1"}));
    pack.add("GameConfig/csv/WarSystem/JingWu/JingWuSkill.csv", CsvTable({"int", "int"}).row({"100", "200"}));
}

void outingTable(Pack& pack)
{
    CsvTable t({"int", "string", "int", "int", "int", "string", "string", "string", "string"});
    t.row({"1", "", "11", "3", "12", "出游", "2015#12#1", "2015#12#31#", ""});
    t.row({"1", "", "21", "0", "22", "第二", "2015#12#1", "2016#1#10", ""});
    t.row({"2", "", "0", "0", "0", "", "2015#12#10", "2015#12#10", ""});
    t.row({"3", "", "0", "0", "0", "", "15#5#1", "2015-12-31", ""});
    for (int i = 0; i < pack.bulkRows(); ++i)
        t.row({cell(1000 + i), "", "0", "0", "0", "", "2020#1#1", "2020#2#1", ""});
    pack.add("GameConfig/csv/ChuYou.csv", t);
}

void blackDragonTable(Pack& pack)
{
    std::vector<std::string> row = cells(27);
    row[0] = "1";
    row[4] = "20:30";
    row[5] = "20";
    row[6] = "1:2:3";
    row[7] = "1#2#3";
    row[9] = "4#5;;6";
    row[12] = "1#2#3#4;1#5#6#7;2#1";
    row[13] = "1#2#70000#4#甲;1#2";
    row[14] = "8#9";
    row[17] = "7";
    row[18] = "1#2#0.5#1.5#2.5#3.5";
    row[19] = "1";
    row[20] = "1.5#2.7";
    row[22] = "22";
    row[26] = "2.9#1.5#2.5";
    CsvTable t = texts(27);
    t.row(row);
    std::vector<std::string> second = cells(27);
    second[19] = "2";
    second[25] = "5";
    t.row(second);
    second[25] = "6";
    second[26] = "9#9#9";
    t.row(second);
    pack.add("GameConfig/csv/WarSystem/HeiLongMieShi/HeiLongMieShi.csv", t);
}

void returnRewardTable(Pack& pack)
{
    CsvTable t({{"ID", "int"},
                {"等级", "string"},
                {"冷却天数", "int"},
                {"经验(a*level*(档次+b)+c)", "string"},
                {"银币ax+b(不分档次）", "string"},
                {"回归BUFF", "int"},
                {"档次活跃", "string"},
                {"登录奖励1（dropID）", "int"},
                {"登录奖励5（dropID）", "int"},
                {"登录奖励显示列表", "string"},
                {"登录奖励描述", "string"},
                {"登录奖励描述", "string"},
                {"登录奖励所需包裹数量列表", "string"},
                {"登录奖励所需包裹数量列表", "string"},
                {"活跃度奖励显示", "string"},
                {"无关", "string"}});
    t.row({"1", "20#60", "7", "10#1#500", "20#1000", "33", "1#0;2#100;3#300", "501", "505", "1#2;3#4;5", "甲;乙", "丙",
           "1;2", "3;4", "1#2", "x"});
    t.row({"2", "1#30", "0", "1#2", "1", "0", "", "0", "0", "", "", "", "", "", "5"});
    t.row({"3", "100#200"}).row({"3", "70#80"});
    pack.add("GameConfig/csv/ReturnReward/ReturnReward.csv", t);
}

void mountShoutTable(Pack& pack)
{
    CsvTable t({{"说明", "string"}, {"坐骑签名", "string"}, {"id", "int"}, {"坐骑ID", "int"}});
    t.row({"", "嘶", "7", "3"}).row({"", "吼", "7", "4"}).row({"", "一", "1", "5"}).row({"", "二", "2", "5"});
    t.row({"", "三", "3", "5"}).row({"", "空", "4", ""});
    for (int i = 0; i < pack.bulkRows(); ++i)
        t.row({"", "填充", cell(1000 + i), cell(i % 100)});
    pack.add("GameConfig/csv/Mount/MountShout.csv", t);
}

void lotteryAndFishTables(Pack& pack)
{
    pack.add("GameConfig/csv/ActivePrize/PublicTest7Days.csv",
             texts(10).row({"1", "2024#1#1#10#0", "2024#1#8#10#0#", "1#2#3#4#5#6#7#8", "1#1#1#1#1#1#1#1",
                            "2#2#2#2#2#2#2#2", "3#3#3#3#3#3#3#3", "a#b#c#d#e#f#g#h", "10#20#30", "3"}));
    std::vector<std::string> base = cells(29);
    base[1] = "70000";
    base[2] = "20:30";
    base[3] = "21";
    base[5] = "1#2#3";
    base[6] = "1#2#3";
    base[7] = "4#5";
    base[9] = "1#10#11;2#20;3#30#31";
    base[10] = "0.5#1#1.5#2";
    base[12] = "1#2#3;4#5";
    base[16] = "1#2#3#4#5;1#2#3#4";
    base[17] = "1#70000#3";
    base[19] = "5#50;1#10;5#55";
    base[20] = "101";
    base[21] = "1";
    base[23] = "1#2#3#4;5#6#7";
    base[25] = "游动";
    base[26] = "1#2";
    base[28] = "1#2;3;4#5";
    CsvTable fish = texts(29);
    fish.row(base);
    std::vector<std::string> row = cells(29);
    row[20] = "102";
    row[21] = "7";
    fish.row(row);
    row[20] = "101";
    row[21] = "2";
    row[25] = "后来";
    fish.row(row);
    row[20] = "";
    fish.row(row);
    for (int i = 0; i < pack.bulkRows(); ++i)
    {
        row[20] = cell(1000 + i);
        row[21] = cell(1 + i % 4);
        fish.row(row);
    }
    pack.add("GameConfig/csv/CatchFish/CatchFishBaseCfg.csv", fish);
    CsvTable routes = texts(11);
    routes.row({"0", "", "", "", "", "", "", "", "9", "", "1#1"});
    routes.row({"1", "3", "4", "1#10;2#20;3", "1#2#3#4;9", "", "", "5#6#7#8", "1", "1#2", "1#2;3;4#5#6"});
    routes.row({"0", "9", "9", "7#7", "", "", "", "", "2", "1#2#3", ""});
    routes.row({"1", "5", "6", "2#22", "", "", "", "", "3"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        routes.row({cell(100 + i), "1", "1", "1#1", "1#1#1#1", "", "", "", "1", "1#1", "1#1;2#2;3#3"});
    pack.add("GameConfig/csv/CatchFish/FishRoute.csv", routes);
}

void achievementTable(Pack& pack)
{
    CsvTable t = texts(15);
    t.row({"5", "0", "人物等级#60", "初入江湖", "成长", "综合", "10", "升到60级", "特别显示#1#甲#乙#丙", "", "",
           "icon5", "", "", "3#7"});
    t.row({"5", "0", "人物等级#70", "重复", "成长", "综合"});
    t.row({"6", "7", "PVE战斗胜利#全部#1", "战斗", "战斗", "综合", "5", "", "", "", "", "", "", "", "3#7#"});
    t.row({"7", "0", "", "空条件", "成长", "综合", "5", "", "累计显示#3#甲#乙"});
    t.row({"8", "0", "人物属性#力量#100", "力量", "属性", "人物", "20", "", "通用显示#1#甲", "", "", "", "", "", "3"});
    t.row({"9", "0", "不存在的条件#1", "未知", "成长", "综合"});
    t.row({"10", "3", "人物等级", "坏条件", "杂项", "人物"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        t.row({cell(1000 + i), "0", "人物等级#" + cell(i % 100), "填充", "子" + cell(i % 7), "类" + cell(i % 3), "1"});
    pack.add("GameConfig/csv/Achievement/NewAchievement.csv", t);
}

void masqueradeAndRobbingTables(Pack& pack)
{
    pack.add("GameConfig/csv/Hzwh/HzwhCfg.csv",
             texts(14)
                 .row({"假面", "1#2#3#4#名字", "5", "1#2#3#甲;4#5#6", "3#5", "7#8", "20:30", "1:2:3", "9", "1#2#3", "",
                       "x", "1##3", "13"})
                 .row({"第二", "1#2#3#4", "6", "7#8#9#乙", "", "", "8", "", "", "4", "5", "", "", "14"}));
    std::vector<std::string> first = cells(36);
    first[0] = "1";
    first[1] = "40";
    first[4] = "20:30:00";
    first[5] = "20:30";
    first[9] = "1.5";
    first[12] = "1#5;2#6;1#7;3;3#4#5";
    first[15] = "1#2;3#4";
    first[18] = "4#1;4#2";
    first[20] = "1#2.5#3.5";
    first[23] = "70000#1";
    first[33] = "1.5#2.5";
    first[35] = "35";
    CsvTable rob = texts(36);
    rob.row(first);
    std::vector<std::string> second = cells(36);
    second[0] = "2";
    second[1] = "99";
    second[15] = "5#6#7";
    rob.row(second);
    second[0] = "0";
    second[15] = "8#9";
    rob.row(second);
    pack.add("GameConfig/csv/UnionGoodsRob/UnionGoodRob.csv", rob);
}

void vegetableTables(Pack& pack)
{
    pack.add("GameConfig/csv/DefendVegetable/VegCfg.csv",
             texts(11).row({"保卫", "0", "1", "3#5", "1#2", "20:30:15", "20", "1:2", "", "5#6#5", "10"}));
    CsvTable paths = texts(5);
    paths.row({"258", "10#20;30#40", "10#20;30", "30", ""});
    paths.row({"3", "1#1"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        paths.row({cell(i % 200), "1#1;2#2", "3#3"});
    pack.add("GameConfig/csv/DefendVegetable/VegGuidePath.csv", paths);
    CsvTable monsters = texts(12);
    monsters.row({"4", "", "2", "3", "4", "1#2;3", "0.5#1.5", "2.5", "3.5", "9", "10", "怪"});
    monsters.row({"9"}).row({"12"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        monsters.row({cell(1000 + i), "1", "1", "1", "1", "1#1;2#2", "1#1"});
    pack.add("GameConfig/csv/DefendVegetable/VegMonster.csv", monsters);
}

void passTables(Pack& pack)
{
    std::vector<std::string> kill = cells(13);
    kill[0] = "1";
    kill[1] = "2";
    kill[2] = "8:5:0";
    kill[3] = "12:30";
    kill[5] = "1#2#3#4#甲;1#2";
    kill[6] = "7#2#1#2#3#4;8#5#1;9#0#1#2;6";
    kill[7] = "1##3";
    kill[8] = "0.5#1.5";
    kill[11] = "1#2#";
    kill[12] = "5#1;5#2;6";
    CsvTable killTable = texts(13);
    killTable.row(kill).row(std::vector<std::string>(13, "9"));
    pack.add("GameConfig/csv/ThroughPassKillEnemy/ThroughPassKillEnemy.csv", killTable);
    std::vector<std::string> duanWu = kill;
    duanWu[1] = "2015/6/20-2015/6/22";
    pack.add("GameConfig/csv/ThroughPassKillEnemy/DuanWuPass.csv", texts(13).row(duanWu));
    std::vector<std::string> dead = cells(12);
    dead[0] = "7#2#1#2;7#0#9";
    dead[1] = "1.5#2.5";
    dead[5] = "1#2;3#4";
    dead[6] = "1#2#10;1#2#20;3#4#30";
    dead[7] = "7";
    dead[11] = "1#2#3#4#优#FFFF0000;1#2#3#4#良;1#2#3#4#中#FF00FF00";
    pack.add("GameConfig/csv/ThroughPassKillEnemy/ChallengeTheDead.csv", texts(12).row(dead));
    pack.add("GameConfig/csv/ThroughPassKillEnemy/FindTheOne.csv",
             texts(3).row({"1", "1#2", "1#10"}).row({"2", "", "2#20"}).row({"3", "3"}));
    CsvTable escort = CsvTable::ofTypes({"int", "int",    "int",   "string", "int",    "int",    "string", "int",
                                         "int", "string", "int",   "int",    "string", "string", "int",    "int",
                                         "int", "float",  "float", "float",  "int",    "int"});
    escort.row({"3", "10", "20",  "5001", "3", "0",   "", "1",    "0", "",  "0",
                "0", "",   "4#9", "0",    "0", "100", "", "1.25", "",  "7", "33"});
    escort.row({"7", "15", "30", "5001#5002", "0", "0", "", "0", "0", "", "5", "0", "", "4#9#1"});
    escort.row({"5", "1", "1"}).row({"5", "40", "50", "1##2#", "0", "0", "1#2", "0", "0", "", "0"});
    escort.row({"9", "60", "50"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        escort.row({cell(1000 + i), cell(1000 + i), cell(1000 + i), "5001", "1", "0", "", "1", "0", "", "1"});
    pack.add("GameConfig/csv/BiaoJv/BiaoJvMissonSet.csv", escort);
    std::vector<std::string> sect = cells(19);
    sect[0] = "1";
    sect[2] = "20:30:00";
    sect[3] = "20:30";
    sect[5] = "1#101#35#40#门;1#101#35#40";
    sect[6] = "3#7#101#35#40#殿;4#7#102#1#2#堂";
    sect[7] = "1#1#2#3#4#5#6#7#8#9#10#11;2#1#2";
    sect[8] = "1.5#2.5";
    sect[10] = "12x#x12";
    sect[11] = "5#6";
    sect[15] = "1#2#3";
    sect[16] = "1#2";
    pack.add("GameConfig/csv/MenPaiTPass/MenPaiTPass.csv", texts(19).row(sect).row(std::vector<std::string>(19, "9")));
    CsvTable through = texts(14);
    through.row({"2015/6/1", "2015-6-1", "1:2:3", "23:59:59", "10:0:0", "5", "4#8#15#16", "4", "", "1#2#3#4", "1#2#3",
                 "1#2#3#4;1#2#3#4;1#2#3;1#2#3#4;1#2#3#4", "", "1#2#3#4#组"});
    through.row({"2016/1/1"}).row({"", "x"});
    pack.add("GameConfig/csv/ThroughPass/ThroughPass.csv", through);
    CsvTable tower({"int", "string", "int", "string", "int", "int", "int", "float", "int", "int"});
    tower.row({"5", "一层", "1", "1", "2", "3", "4", "0.5", "6", "7"});
    tower.row({"5", "五层", "1", "3#1#4#1#5"}).row({"", "无号"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        tower.row({cell(1000 + i), "填充", "1", "1#2"});
    pack.add("GameConfig/csv/SuoYaoTa/SuoYaoTa.csv", tower);
}

} // namespace

void fameEventTables(Pack& pack)
{
    for (void (*make)(Pack&) :
         {fameTables, riddleTables, nineHeadAndSnowmanTables, eggHuntTables, nianShouTable, jingWuTables, outingTable,
          blackDragonTable, returnRewardTable, mountShoutTable, lotteryAndFishTables, achievementTable,
          masqueradeAndRobbingTables, vegetableTables, passTables})
        make(pack);
}

} // namespace datapack
