// The activity tables from school conversion to the souls record (activity ids 35 to 74 and 90): a few rows
// each, with the cell forms their loaders must tell apart, and filler rows in the large tables.
#include "Cells.h"

namespace datapack
{

namespace
{

const std::string kWar = "GameConfig/csv/WarSystem/";

void schoolAndShaPoLang(Pack& pack)
{
    // The price columns stand in another order than the table lists them.
    CsvTable convert({{"转角色元宝费用", "string"},
                      {"等级段", "string"},
                      {"转门派金币费用", "string"},
                      {"转角色金币费用", "string"},
                      {"转门派元宝费用", "string"},
                      {"元宝折扣物品ID", "string"},
                      {"元宝折扣万分比", "string"},
                      {"备注", "string"}});
    convert.row({"2000", "1-59", "100", "200", "1000", "3001", "8000", "x"});
    convert.row({"3000", "60-79", "150", "250", "1999", "3002", "8000", ""});
    pack.add(kWar + "MenPaiConvert/MenPaiConvert.csv", convert);

    CsvTable sha({{"等级段", "string"},
                  {"经验AX+B+CY(X表示等级，Y表示能量值)", "string"},
                  {"银币AX+B+CY", "string"},
                  {"能量值上限", "string"},
                  {"能量石上交获得能量值", "string"},
                  {"上交能量石获得进度", "string"},
                  {"对应NPC可上交的能量石（monster#itemID）", "string"},
                  {"能量值额外掉落（能量值#dropID）", "string"},
                  {"战斗id对应额外掉落能量值上限", "string"},
                  {"战斗npc信息(ID#地图ID#位置X#位置Y#朝向)", "string"},
                  {"上交获得经验和银币", "string"}});
    sha.row({"1-39", "1#2#3", "4#5#6", "100.5", "2.5", "3", "18501#3001;18502#3002;18501#3003", "10.5#7001;20#7002;9",
             "100#50.5;200#80", "1001#20#35#48#右上", "10#20#30#40"});
    sha.row({"40-69", "1#2", "", "200", "", "", "", "", "100#60", "9#9#9#9#左", "1#2#3"});
    sha.row({"40", "", "", "", "", "", "", "", "", "", ""});
    pack.add(kWar + "ShaPoLang/ShaPoLang.csv", sha);
}

void envelopesAndPoints(Pack& pack)
{
    pack.add(kWar + "ChunJieHongBao/ChunJieHongBao.csv",
             textColumns(7)
                 .row({"1-2-3#4-5-6;7-8#9-10-11", "1:2#3:4", "5", "1.5#6", "800", "9", "新年快乐##恭喜发财#"})
                 .row({"9-9-9#9-9-9", "9:9#9:9", "9", "9#9", "9", "9", "不读"}));
    pack.add(kWar + "ChunJieHongBao/ChunJieHongBaoJinBiLevel.csv", textColumns(2)
                                                                       .row({"1#30", "1#2#3;4#5"})
                                                                       .row({"31#60", "7#8#9"})
                                                                       .row({"0#20", "1#1#1"})
                                                                       .row({"-5#20", ""})
                                                                       .row({"10", "1#2#3"}));
    // Two groups of 20 prizes, their rows interleaved; the first two prizes of group 3 share slot 300 (44).
    CsvTable points = textColumns(6);
    for (int i = 0; i < 40; ++i)
        points.row({i % 2 ? "7" : "3", i < 4 ? "300" : cell(i / 2), cell(5000 + i), cell(i), "1##2", "255#200#0"});
    pack.add(kWar + "SpringFestivalIntegral/SpringFestivalIntegral.csv", points);
}

void runningMenAndDungeons(Pack& pack)
{
    pack.add(kWar + "RunningMen/RunningMenSkill.csv",
             textColumns(12)
                 .row({"7", "甲", "icon7", "tip7", "护盾道具", "前四名", "快跑", "70", "a#b#c", "9", "fx7", "-1"})
                 .row({"7", "乙", "icon7b", "tip7b", "加速", "自己", "", "0", "a##b", "9", "fx", "0"})
                 .row({"9", "丙", "icon9", "tip9", "打击道具", "所有对手", "", "0", "", "70000", "", ""}));
    pack.add(kWar + "RunningMen/RunningMenAtmosphereNpc.csv",
             textColumns(6).row({"1", "x", "5", "3000#加油;7000#快跑;", "wave", "8"}).row({"2", "y", "0", "", "", ""}));

    pack.add(
        kWar + "TeamGroupFB/TeamGroupFB.csv",
        textColumns(13)
            .row({"2", "旧", "1"})
            .row({"2", "副本二", "30", "0", "5", "3600", "0", "1#2#3", "1#2#3", "提示", "5#3#5#7", "5#3#5#7", "10#20"})
            .row({"8", "副本八", "40", "0", "3", "1800", "0", "1#2#70000#4", "9#8#7", "", "", "", ""}));
    CsvTable actions = textColumns(12);
    actions.row(
        {"2", "0", "18501", "说话", "10#20;30;40#50", "休闲", "0", "0", "增加经验加成#5", "1#5#6#x", "play", "stop"});
    actions.row({"2", "0", "1", "后来", "", "攻击", "0", "0", "", "", "", ""});
    actions.row({"3", "0", "9", "", "", "奔跑", "0", "0", "", "1#2#3", "", ""});
    for (int i = 0; i < pack.bulkRows(); ++i)
        actions.row(
            {cell(1000 + i), "0", "1", "话", "1#1;2#2", "跑步", "0", "0", "增加经验加成#1", "1#1#1#t", "p", "s"});
    pack.add(kWar + "TeamGroupFB/TeamGroupFBAction.csv", actions);
}

void autoChess(Pack& pack)
{
    const std::string folder = "GameConfig\\csv\\WarSystem\\AutoChess\\";
    CsvTable buffs({{"id", "string"},
                    {"种族与职业", "string"},
                    {"描述", "string"},
                    {"种族或职业大图标", "string"},
                    {"种族或职业小图标", "string"},
                    {"数量#正常buff#加成buff#作用范围", "string"},
                    {"数量#正常buff#加成buff#作用范围", "string"},
                    {"数量#正常buff#加成buff#作用范围", "string"},
                    {"特殊羁绊类型", "string"}});
    buffs.row({"1", "人族", "人族描述", "big1", "small1", "2#101#201#本种族", "4#102#202#我方全体",
               "6#103#203#敌方全体", ""});
    buffs.row({"2", "战士", "", "big2", "small2", "2#101#201", "2#101#201#全体", "2#101#201#本职业#9", ""});
    buffs.row({"1", "宗师", "", "", "", "", "", "", "宗师羁绊"});
    buffs.row({"5", "大师", "", "", "", "", "", "", "宗师羁绊"});
    pack.add(folder + "AutoChessBuff.csv", buffs);

    // The profession column stands before the race column.
    CsvTable pieces({{"职业（对应AutoChessBuff的种族和职业id）", "string"},
                     {"棋子id", "string"},
                     {"棋子品质", "string"},
                     {"星级", "string"},
                     {"棋库数量", "string"},
                     {"买价", "string"},
                     {"售价", "string"},
                     {"生物id", "string"},
                     {"扣血量", "string"},
                     {"种族（对应AutoChessBuff的种族和职业id）", "string"},
                     {"技能1", "string"},
                     {"技能2", "string"},
                     {"技能3", "string"},
                     {"刷新棋子的面向（180至-180）", "string"}});
    pieces.row({"2", "1001", "1", "1", "10", "1", "1", "5001", "2", "1", "301", "", "302", "90"});
    pieces.row({"2", "1002", "1", "2", "5", "3", "2", "5001", "3", "1", "301", "", "", "-90"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        pieces.row({"2", cell(10000 + i), "1", "1", "1", "1", "1", cell(20000 + i), "1", "1", "1", "2", "3", "0"});
    pack.add(folder + "AutoChessConf.csv", pieces);

    pack.add(folder + "AutoChessGain.csv",
             CsvTable({{"排名", "string"}, {"积分", "string"}, {"掉落ID", "string"}, {"物品ID", "string"}})
                 .row({"1", "50", "9001", "7001"})
                 .row({"8", "-20", "9008", "7008"}));

    std::string lattice;
    for (int i = 0; i < 18; ++i)
        lattice += (i ? ";" : "") + cell(i) + "#" + cell(i * 10);
    pack.add(folder + "AutoChessMapInfo.csv",
             CsvTable({{"信使", "string"},
                       {"模型id", "string"},
                       {"传送坐标", "string"},
                       {"等待区坐标（10个）", "string"},
                       {"上场区坐标（10个）", "string"},
                       {"上场区范围坐标", "string"},
                       {"战斗调用场景地图", "string"}})
                 .row({"1", "10#11#12", "12.5#30#右", "1#2;3;5#6", "3.7#4.2;-2.5#7.9", "0#0;1#1", "map1"})
                 .row({"2", "20", "12.5#30", "3.2#4.0", "3.9#4.5", lattice, "map2"})
                 .row({"1", "30", "5#5#左", "", "", "", "map1b"}));

    pack.add(folder + "AutoChessMatch.csv",
             CsvTable({{"回合数", "string"},
                       {"战斗场景（-1为玩家镜像）", "string"},
                       {"基础金币", "string"},
                       {"金币利息（利息#最大值）", "string"},
                       {"连胜连败金币（连胜次数#金币，连胜连败大于4的都按4算）", "string"},
                       {"胜利金币", "string"}})
                 .row({"1", "-1", "5", "10%#50", "2#10;3#20;5", "1"})
                 .row({"2", "3", "6", "10#50", "", "2"})
                 .row({"3", "4", "7", "10%", "", "3"}));

    CsvTable manual({{"棋谱等级", "string"},
                     {"棋谱升级经验", "string"},
                     {"棋子1概率", "string"},
                     {"棋子2概率", "string"},
                     {"棋子3概率", "string"},
                     {"棋子4概率", "string"},
                     {"棋子5概率", "string"},
                     {"阵型区最大棋子数量", "string"}});
    manual.row({"1", "100", "4500", "3000", "1500", "1000", "0", "3"});
    manual.row({"2", "200", "4000", "3000", "2000", "1000", "0", "4"});
    manual.row({"3", "300", "3500", "3000", "2000", "1000", "500", "5"});
    pack.add(folder + "AutoChessManual.csv", manual);

    pack.add(folder + "AutoChessTime.csv",
             textColumns(21)
                 .row({"100", "101", "2",         "1#2#3", "12:00;20:00", "12:30;20:30", "12:40", "13:00;21:00;23:00",
                       "301", "9",   "1#2;3;5#6", "11",    "12",          "4#5",         "8:00",  "",
                       "",    "",    "302",       "19",    "7#8"})
                 .row({"900", "901"}));
}

void potentialAndHomework(Pack& pack)
{
    const std::string folder = kWar + "DevelopPotential/";
    pack.add(folder + "SystemOpenControl.csv",
             textColumns(3).row({"1", "10", "20"}).row({"2", "30", "40"}).row({"2", "35", "45"}));
    pack.add(folder + "PotentialItemConf.csv", textColumns(5)
                                                   .row({"3001", "攻击+10", "3001#5;3002#1", "描述", "icon1"})
                                                   .row({"3002", "", "3001#5#1;3002#1", "", ""})
                                                   .row({"3003", "", "", "", ""}));
    pack.add(folder + "PotentialLevelUp.csv",
             textColumns(4)
                 .row({"1", "5", "3001#气血#120;3001#攻击#70000;3002#体力#1;9999#气血#1;3002#气血", "7"})
                 .row({"2", "0", "3002#敏捷#-3", "0"}));

    // The id header in lower case: headers match whatever the case of their Latin letters.
    CsvTable homework({{"id", "string"},
                       {"成就类别", "string"},
                       {"达成类别", "string"},
                       {"任务描述", "string"},
                       {"次数", "string"},
                       {"获得分数", "string"},
                       {"完成银币奖励ax+b", "string"},
                       {"完成经验奖励ax+b", "string"},
                       {"掉落id", "string"},
                       {"称谓id", "string"},
                       {"活动开启时间", "string"},
                       {"活动关闭时间", "string"}});
    homework.row({"1", "1", "完成任务#1001#1002", "完成任务", "3", "10", "100#5", "200#6#7", "9001", "0", "2016#2#1#0",
                  "2016#2#15#12#30"});
    homework.row({"2", "1", "降妖", "降妖", "5", "20", "100", "", "0", "0", "2016#2#1#0#0", "2017#1#1#0#0"});
    homework.row({"1", "1", "完成飞行棋", "重复", "1", "1", "", "", "0", "0", "", ""});
    homework.row({"3", "2", "分 数", "空格", "1", "5", "", "", "", "", "", ""});
    for (int i = 0; i < pack.bulkRows(); ++i)
        homework.row({cell(100 + i), "3", "完成任务#" + cell(i), "填充", "1", "1", "1#2", "3#4", "0", "0", "", ""});
    pack.add("GameConfig\\csv\\WarSystem\\Homework\\homework.csv", homework);
}

void flyUpAndFestival(Pack& pack)
{
    // Eleven schools of eighteen skills: the 198 rows the table asks for.
    CsvTable skills = textColumns(18);
    for (int school = 1; school <= 11; ++school)
        for (int column = 1; column <= 6; ++column)
            for (int position = 1; position <= 3; ++position)
            {
                const bool first = school == 1 && column == 1 && position == 1;
                skills.row({cell(school), cell(column), cell(position),
                            "技能" + cell(school) + "-" + cell(column) + "-" + cell(position), cell(column * 100),
                            cell(column), first ? "宝石加成#0.05#武器栏#戒指栏" : "", first ? "增加经验加成#5;" : "",
                            "", "", "", "一级", "二级", "三级", "四级", "五级", "icon", "grey"});
            }
    pack.add(kWar + "FlyUp/FlyUpSkill.csv", skills);
    pack.add(kWar + "FlyUp/FlyUpSkillEX.csv",
             textColumns(17).row({"40001", "10", "1001", "2", "1002", "3", "1003", "4", "1.5", "2", "10", "20", "30",
                                  "40", "50", "60", "1#10#1;11#20#2;20#10#1;30#40#3"}));

    pack.add(kWar + "SpringFestivalLuckyBag/SpringFestivalLuckyBag.csv",
             textColumns(8)
                 .row({"1", "4001", "0", "100", "200", "1#5000;2#3000;3#2000;7", "2019#2#30", "时间一"})
                 .row({"2", "4002", "0", "100", "300", "1#6000;1#4000", "2020#1#1", "时间二"})
                 .row({"6", "4006", "0", "1", "1", "", "2021#12#31", "六"}));

    pack.add(kWar + "SpringFestivalKaiYunFu/SpringFestivalKaiYunFu.csv",
             textColumns(16)
                 .row({"1", "在线时长#1#60", "在线", "0", "1#2", "3", "", "1", "100", "0", "slot1", "", "2017#1#28",
                       "10#1#2;20#3#4;5", "got", "notgot"})
                 .row({"2", "完成任务#abc#3", "任务", "0", "", "", "", "0", "999", "0", "", "", "2000#1#1", "1#1#1",
                       "x", "y"})
                 .row({"3", "降妖#5", "降妖", "5", "", "", "", "-1", "1", "1", "", "", "", "", "", ""})
                 .row({"2", "十二生肖#4", "后来", "0", "", "", "", "2", "200", "0", "slot2", "", "", "", "", ""}));
}

void booksCandyAndBoats(Pack& pack)
{
    CsvTable books = textColumns(3);
    books.row({"5", "一", "甲"}).row({"5", "二", "乙"}).row({"", "空", "丙"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        books.row({cell(100 + i), "书", "名"});
    pack.add(kWar + "ReadingBooks/ReadingBooks.csv", books);

    pack.add(kWar + "AllServerPK/AllServerPKBasic.csv", textColumns(21).row({"7",
                                                                             "1#0#69;2#70#89;3#90#200",
                                                                             "1#2;3;4#5",
                                                                             "3",
                                                                             "4",
                                                                             "70000",
                                                                             "300",
                                                                             "11#12##13",
                                                                             "70000",
                                                                             "9",
                                                                             "300",
                                                                             "11",
                                                                             "5000",
                                                                             "1#2;3#4",
                                                                             "5#1#2#3.5#4#6.5;10#1#2#3#4#5",
                                                                             "1",
                                                                             "16",
                                                                             "1#2#3#4#5#6#7;1#2",
                                                                             "1#2#3#4#5#6",
                                                                             "70000",
                                                                             "20#21#22"}));
    pack.add(kWar + "AllServerPK/AllServerPKScoreLevel.csv",
             textColumns(11)
                 .row({"x", "青铜", "0#99", "1#2;3#4", "5", "seg", "badge", "0", "up", "down", "10"})
                 .row({"x", "白银", "100#199", "", "0", "", "", "1", "", "", ""})
                 .row({"x", "黄金", "199#300", "", "7", "", "", "1", "", "", ""}));
    pack.add(kWar + "AllServerPK/AllServerPKTip.csv", textColumns(2).row({"1", "提示一"}).row({"2", ""}));

    CsvTable candy = textColumns(7);
    candy.row({"101", "201", "5#1;6;7#2", "3", "9001", "1#2#3", "4#4#5"});
    candy.row({"101", "202", "", "4", "9999", "9", "9"});
    candy.row({"101", "201", "", "8", "", "", ""});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        candy.row({cell(1000 + i), cell(2000 + i), "1#1", "0", "", "", ""});
    pack.add("GameConfig\\csv\\Item\\CandyCombine.csv", candy);

    pack.add("GameConfig\\csv\\WarSystem\\DragonBoatDungeon\\DragonBoatDungeonNode.csv",
             textColumns(12)
                 .row({"1", "节点一", "Boat.png", "未开", "已开", "5", "4#5#6", "7#8", "1#2", "9", "1#2#2", "11"})
                 .row({"3", "三", "set/img", "a", "b", "0", "1#2", "", "1#2#3", "9", "9", "9"})
                 .row({"3", "三二", "", "", "", "", "", "", "", "", "", ""}));
}

void woodenManAndCake(Pack& pack)
{
    pack.add(kWar + "HappyWoodenMan/HappyWoodenMan.csv", textColumns(38).row({"x",
                                                                              "300",
                                                                              "2",
                                                                              "3",
                                                                              "2",
                                                                              "1#2;3#4",
                                                                              "1001",
                                                                              "1002",
                                                                              "8",
                                                                              "9",
                                                                              "10",
                                                                              "5#6",
                                                                              "1#5#3000;2#6#1000",
                                                                              "3#120;6#150;9#0",
                                                                              "1#1;2#2;3#3",
                                                                              "4#4",
                                                                              "7#8#9",
                                                                              "1.5",
                                                                              "1#2",
                                                                              "3#4;5",
                                                                              "20#21",
                                                                              "21",
                                                                              "22",
                                                                              "23",
                                                                              "24",
                                                                              "25",
                                                                              "甲#乙",
                                                                              "丙",
                                                                              "",
                                                                              "丁",
                                                                              "30#31",
                                                                              "左",
                                                                              "右下",
                                                                              "1#2#3",
                                                                              "4#5#6",
                                                                              "7#8",
                                                                              "36",
                                                                              "37"}));

    pack.add(kWar + "Cake/Cake.csv",
             textColumns(19)
                 .row({"1", "10", "1#2#3#文", "1", "4", "3001#5;3002", "x", "1#2", "5", "2021/8/14 20:30", "2021-8-14",
                       "1#10#5;5#20#7", "12:00#20:30:15", "13", "14", "1#2", "3", "7", "18"})
                 .row({"2", "0", "1#2", "0", "0", "", "", "9#9", "9#9", "2000/1/1 1:1", "", "", "", "9", "9", "9#9",
                       "9#9", "9#9", "9"})
                 .row({"1", "11", "", "2", "0", "3001#6", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
}

void wishesAndCollecting(Pack& pack)
{
    const std::string folder = kWar + "WishesUniverse/";
    pack.add(folder + "WishesUniverse.csv",
             textColumns(10)
                 .row({"0", "1012", "采矿", "0", "icon", "10#60", "5", "10", "3", "desc"})
                 .row({"1", "1012", "采矿二", "5", "icon2", "10", "5", "10", "3", "d"})
                 .row({"2", "1023", "钓鱼", "7", "i", "1#2#3", "1", "1", "1", ""})
                 .row({"3", "1024", "炼金", "0", "", "", "0", "0", "0", ""}));
    pack.add(folder + "WishesUniverseCommon.csv",
             textColumns(10)
                 .row({"9", "9", "9", "9", "9", "9", "9", "9", "9", "1#3"})
                 .row({"100", "1", "20", "5", "4", "5", "6", "8", "30", "5;8#10;3#1"}));
    CsvTable fishing = textColumns(12);
    fishing.row({"1", "鲤鱼", "0", "0", "0", "0", "3", "0", "0", "0", "1#2", "0"});
    fishing.row({"2", "鲤鱼", "0", "0", "0", "0", "9", "0", "0", "0", "1#2#3", "0"});
    CsvTable mining = textColumns(17);
    mining.row({"1", "铁矿", "2", "3", "1:2#3:4", "5", "6", "1.5#2.5", "1#2#3", "9", "4", "11", "12", "13", "14",
                "15#16", "16"});
    for (int i = 0; i < pack.bulkRows(); ++i)
    {
        fishing.row({cell(100 + i), "鱼" + cell(i), "0", "0", "0", "0", "1", "0", "0", "0", "1#2", "0"});
        mining.row({cell(100 + i), "矿" + cell(i), "0", "0", "1:1#2:2", "0", "0", "1#2", "1", "0", "1", "0", "0", "0",
                    "0", "1#2", "0"});
    }
    pack.add(folder + "Fishing.csv", fishing);
    pack.add(folder + "CaiKuang.csv", mining);
    pack.add(folder + "LianJin.csv",
             textColumns(15)
                 .row({"1", "丹", "2", "3", "1#2", "1.5#2", "3#4", "7", "5", "9", "10", "11", "12", "13#14", "14"})
                 .row({"0", "停"})
                 .row({"2", "后"}));
    pack.add(folder + "CollectPosInfo.csv", textColumns(4)
                                                .row({"1", "1023", "x", "1#10#20#0;1#11#21#0;1#12#22#0"})
                                                .row({"2", "1023", "", "1#13#23"})
                                                .row({"3", "1024", "", "2#1#1#1"}));
    CsvTable npcs = textColumns(3);
    npcs.row({"101", "x", "1#2#3"});
    npcs.row({"102", "", "4#5"});
    for (int i = 0; i < 10; ++i)
        npcs.row({cell(110 + i), "", cell(i) + "#" + cell(i) + "#" + cell(i)});
    pack.add(folder + "RunBussinessNpc.csv", npcs);

    CsvTable collect = textColumns(14);
    collect.row({"3", "1#10;2#20;1#30;5", "1#2##3", "3", "7#8#9", "5", "6", "7", "1#2", "3", "", "11", "12", "13"});
    collect.row({"4", "", "", "", "1#2", "", "", "", "", "", "", "", "99", "99"});
    collect.row({"3", "1#1", "", "9", "", "", "", "", "", "", "", "", "", ""});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        collect.row({cell(100 + i), "1#1", "1#2", "1", "1#2", "1", "1", "1", "1#2", "1#2", "1#2", "1"});
    pack.add(kWar + "CollectRes/CollectRes.csv", collect);
}

void blessingsGuidesAndSouls(Pack& pack)
{
    pack.add(kWar + "QiXiBlessing/QiXiBlessing.csv",
             textColumns(21).row(
                 {"x",  "2022#8#1", "2022#8#4", "2022#8#2", "1#2#3#4#5#6", "20#30", "20#30#15", "4001#4002#4294967297",
                  "8",  "9",        "10",       "11",       "100#300#520", "13",    "14",       "1#2;3#4;5#6",
                  "16", "17",       "18",       "19",       "20"}));

    CsvTable guides = textColumns(7);
    guides.row({"12", "x", "title", "tip", "x#y#z", "a1#b1#c1", "1003#1004#1005"});
    guides.row({"12", "y", "title2", "tip2", "x#y", "a1#b1#c1", "1"});
    guides.row({"13", "", "", "", "a##b#", "", ""});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        guides.row({cell(100 + i), "", "t", "tip", "a#b", "c#d", "1#2"});
    pack.add(kWar + "YinDao/YinDao.csv", guides);

    const std::string folder = kWar + "SoulsRecord/";
    CsvTable cards = textColumns(11);
    cards.row({"1", "卡一", "0", "0", "5#0#7", "2", "0", "0", "0", "p1", "x"});
    cards.row({"1", "卡一二", "2", "0", "8", "3", "0", "0", "0", "p1b", ""});
    cards.row({"", "空", "1", "0", "6", "0", "0", "0", "0", "", ""});
    cards.row({"9", "外", "6", "0", "99", "0", "0", "0", "0", "", ""});
    for (int i = 0; i < pack.bulkRows(); ++i)
        cards.row({cell(100 + i), "卡", cell(i % 6), "0", cell(10000 + i), cell(i % 4), "0", "0", "0", "p", ""});
    pack.add(folder + "SoulsRecordCard.csv", cards);
    pack.add(folder + "SoulsRecordPearl.csv", CsvTable({{"ID", "string"},
                                                        {"所属蕴珠", "string"},
                                                        {"属性种类(显示)", "string"},
                                                        {"属性数值(显示)", "string"},
                                                        {"效果", "string"}})
                                                  .row({"1", "0", "治疗", "10%", "x;0;10"})
                                                  .row({"2", "0", "攻击", "5", "a;b"})
                                                  .row({"", "0", "空", "", "x;0;1"})
                                                  .row({"3", "3", "治疗", "1", "x;0;1"})
                                                  .row({"4", "1", "未知", "-5", "x;0;-5"}));
    pack.add(
        folder + "SoulsRecordPearlSkill.csv",
        textColumns(11)
            .row({"1", "3", "0", "0", "技能", "增加经验加成#5;增加经验加成#6", "x", "150", "desc", "inlay", "品质系数"})
            .row({"2", "3", "0", "0", "后来", "", "", "0", "", "", ""})
            .row({"5", "1", "3", "0", "外", "", "", "0", "", "", ""})
            .row({"6", "2", "2", "0", "三", "增加经验加成#1", "", "0", "", "", ""}));
}

} // namespace

void festivalActivityTables(Pack& pack)
{
    schoolAndShaPoLang(pack);
    envelopesAndPoints(pack);
    runningMenAndDungeons(pack);
    autoChess(pack);
    potentialAndHomework(pack);
    flyUpAndFestival(pack);
    booksCandyAndBoats(pack);
    woodenManAndCake(pack);
    wishesAndCollecting(pack);
    blessingsGuidesAndSouls(pack);
}

} // namespace datapack
