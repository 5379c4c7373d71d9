// The activity tables from the personal shop to the south dipper (activity ids 73 to 103, the new-server family
// among them): a few rows each, with the cell forms their loaders must tell apart, and filler rows in the large
// tables.
#include "Cells.h"

namespace datapack
{

namespace
{

const std::string kWar = "GameConfig/csv/WarSystem/";

void shopTrialAndFashion(Pack& pack)
{
    CsvTable shop = textColumns(14);
    shop.row({"1", "5001", "甲", "1", "5", "7", "100", "8", "5", "0:0#12:00#24:0#7:60#9", "3", "3#20", "1", "4#5"});
    shop.row({"2", "5002", "", "2", "0", "17", "50", "10", "0", "9:9", "9", "9#9", "9#9", "9#9"});
    shop.row({"1", "5003", "", "2", "1", "7", "1", "1", "7"});
    shop.row({"3", "5004", "", "3", "1", "7", "1", "1", "1"});
    for (int id : {10, 20, 30})
        shop.row({cell(id), cell(6000 + id), "", "1", "0", "7", "1", "1", "1"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        shop.row({cell(1000 + i), "1", "", cell(1 + i % 2), "0", "7", "1", "1", "1"});
    pack.add(kWar + "PersonalShop/PersonalShop.csv", shop);

    pack.add(kWar + "FantasyTrial/FantasyTrialDebuff.csv",
             textColumns(10)
                 .row({"300", "破", "0", "每n回合执行效果#随机敌人#3#5", "增加经验加成#5", "描述", "icon.png",
                       "10#20#30#40", "4##6", "4#6#"})
                 .row({"1", "一", "1", "超过回合战斗失败#20", "", "d1", "i1", "10", "", ""})
                 .row({"257", "二", "1", "两两分摊#x", "", "d2", "i2", "5#6", "", ""})
                 .row({"2", "三", "2", "根据玩家倒地状况加BUFF#敌方全体", "", "", "", "", "", ""}));
    pack.add(kWar + "FantasyTrial/FantasyTrial.csv",
             textColumns(8)
                 .row({"1#2#3;4#5;1#7#8", "1", "2", "3", "4", "5", "5#1#2;5#3;6", "10#20"})
                 .row({"2#3#4", "11", "12", "13", "14", "15", "5#9;7#1", "30#40#50"}));

    const std::string fascination = "GameConfig/csv/Fascination/";
    pack.add(fascination + "FascinationPosition.csv",
             textColumns(4).row({"1", "0", "平民", "0"}).row({"2", "0", "名流", "100"}).row({"3", "0", "巨星", "300"}));
    pack.add(
        fascination + "ChatBu.csv",
        textColumns(5).row({"1", "10", "a", "b", "c"}).row({"1", "20", "d", "e", "f"}).row({"2", "5", "", "", ""}));
    pack.add(fascination + "FascinationCfgInfo.csv",
             textColumns(3).row({"1001", "1", "商城购买"}).row({"1001", "1", "重复"}).row({"2001", "2", "坐骑来源"}));
}

void dailyTeamAndTreasureBook(Pack& pack)
{
    const std::string team = kWar + "AllServerDailyTeam/";
    pack.add(team + "AllServerDailyTeamMatch.csv",
             textColumns(10)
                 .row({"1", "0", "0", "x", "30#60", "3#", "1#2;3;4#5#6;7#8", "日常一", "8", "1#2"})
                 .row({"2", "0", "0", "", "#3", "1#2#3", "", "日常二", "0", ""})
                 .row({"1", "9", "9", "y", "40#50", "", "5#6", "日常一改", "0", ""}));
    pack.add(team + "AllServerDailyTeamCommon.csv",
             textColumns(19).row({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "1##2", "13", "10#0",
                                  "12#30", "8#0#9", "3#", "18"}));

    const std::string book = kWar + "CYBaoJian/";
    pack.add(
        book + "CYBaoJianAward.csv",
        textColumns(4).row({"1", "1001#2", "2001#3", "5"}).row({"2", "5#10#15", "#5", "0"}).row({"3", "5#", "", ""}));
    pack.add(book + "CYBaoJianConf.csv",
             textColumns(8)
                 .row({"1#2#3", "2024#12#31", "100", "680#1000#1", "1280#2000#3", "5", "30", "服一##服三"})
                 .row({"9#9#9", "9#9#9", "9", "9#9#9", "9#9#9", "9", "9", "九"}));
    pack.add(book + "CYBaoJianLevelUp.csv",
             textColumns(2).row({"1", "100"}).row({"2", "200"}).row({"3", "300"}).row({"0", "5"}).row({"-1", "5"}));
    CsvTable missions = textColumns(8);
    missions.row({"300", "日常任务", "运镖", "标题", "描述", "10", "20", "icon"});
    missions.row({"1", "挑战任务", "打造装备#3#特效或特技", "", "", "5", "6", ""});
    missions.row({"2", "挑战任务", "打造装备#3#普通", "", "", "5", "6", ""});
    missions.row({"3", "周常任务", "xyz#5", "", "", "5", "6", ""});
    missions.row({"4", "挑战任务", "完成所有日常任务", "", "", "5", "6", ""});
    missions.row({"5", "其他", "降妖#2", "", "", "1", "2", ""});
    pack.add(book + "CYBaoJianMission.csv", missions);
}

void levelUpAndTreasure(Pack& pack)
{
    const std::string folder = kWar + "DirectLevelUp/";
    pack.add(folder + "DirectLevelUp.csv", textColumns(17)
                                               .row({"1", "60", "10", "20", "30", "40", "7001", "0", "100", "200", "50",
                                                     "0", "0", "5#6", "250", "300", "400"})
                                               .row({"2", "60", "11", "21", "31", "41", "7002", "0", "101", "201", "51",
                                                     "0", "0", "5#6#7", "9", "9", "9"})
                                               .row({"3", "70", "12"}));
    CsvTable items = textColumns(13);
    items.row({"1", "x", "3001", "普通打造", "速度#30", "气血#10", "速度", "速度#30#1", "未知#30", "", "", "气愈术",
               "连击#X#自愈#连击"});
    items.row({"2", "y", "3002", "强化打造", "", "", "", "", "", "", "", "火眼金晶", ""});
    items.row({"3", "z", "3003", "", "", "", "", "", "", "", "", "", ""});
    for (int i = 0; i < pack.bulkRows(); ++i)
        items.row(
            {cell(100 + i), "", "1", "普通打造", "速度#1", "魔力#2", "敏捷#3", "", "", "", "", "聚气术", "连击#自愈"});
    pack.add(folder + "SpecifiedItem.csv", items);
    pack.add(folder + "SpecifiedPet.csv",
             textColumns(10).row({"1", "2001", "50", "12000", "1", "2", "3", "4", "5", "0#1001#0#1002"}));
    pack.add(folder + "modelToItem.csv", textColumns(4).row({"1", "1#2;;3", "4#5", "6"}));

    const std::string online = kWar + "OnlineTreasure/";
    pack.add(online + "OnlineTreasureConf.csv",
             textColumns(11)
                 .row({"1#2#3#4", "2024#1#31", "2", "30", "60", "5", "3:4:5", "3", "8", "10", "10"})
                 .row({"9#9#9", "9#9#9", "9", "9", "9", "9", "9:9", "9:9", "9", "9", "9"}));
    pack.add(online + "OnlineTreasureType.csv", textColumns(8)
                                                    .row({"1", "普通", "img1", "3000", "10", "0", "x", "1001#2;1002#5"})
                                                    .row({"5", "高级", "img5", "7000", "20", "0", "", "1001#2;"})
                                                    .row({"3", "x", "", "0", "0", "0", "", "1001#2#3;1001"}));

    CsvTable prizes = textColumns(6);
    for (int i = 0; i < 40; ++i)
        prizes.row({i < 20 ? "1" : "2", i == 0 ? "257" : cell(i % 20), cell(8000 + i), "0", "1##3", "255#128#0"});
    pack.add(kWar + "Draw/StarPrayIntegralConf.csv", prizes);
    pack.add(kWar + "Draw/StarPrayConf.csv",
             textColumns(5).row({"1#2#3", "1#2", "7", "8001", "10"}).row({"9#9#9", "9#9#9", "9", "9", "9"}));

    const std::string awake = kWar + "XianLingAwake/";
    pack.add(awake + "XianLingConf.csv",
             textColumns(15)
                 .row({"1", "2", "10#20#30", "3001", "50", "2", "6", "7", "8", "1000", "10", "11", "12", "13", "14"})
                 .row({"9", "9", "9#9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"}));
    pack.add(awake + "XianLingSoul.csv", textColumns(10)
                                             .row({"7", "魂七", "1", "soul7.png", "4", "5", "6", "7", "8", "9"})
                                             .row({"3", "魂三", "1", "soul3", "0", "0", "0", "0", "0", "0"})
                                             .row({"7", "魂七改", "2", "soul7b.png", "0", "0", "0", "0", "0", "0"}));
    CsvTable soulLevels = textColumns(3);
    for (int level = 1; level <= 10; ++level)
        soulLevels.row({cell(level), "0", cell(level * 100)});
    pack.add(awake + "XianLingSoulLevel.csv", soulLevels);
    pack.add(awake + "XianLingAwakeSkill.csv",
             textColumns(12)
                 .row({"1", "1", "2", "", "4", "1#2#3#4", "1", "技能一", "描述", "解锁", "on.png", "off.png"})
                 .row({"2", "0", "0", "3", "0", "1#2#3#4#5#6", "2", "技能二", "", "", "", ""}));
}

void petFightLotteryAndAnimals(Pack& pack)
{
    const std::string folder = kWar + "AllServerPetPK/";
    pack.add(folder + "AllServerPetPKBasic.csv",
             textColumns(15).row({"1#0#100;2#101#200;3#201#300", "1", "1#2;3", "3", "4#5", "5", "6#7#8", "7", "8",
                                  "2016#3#7", "40", "5#6", "100", "200", "14"}));
    pack.add(
        folder + "AllServerPetPKScoreLevel.csv",
        textColumns(20)
            .row({"1",         "青铜",  "100#1",        "5",  "1#2#3;4#5;6#7#8", "6",   "",     "1#2",
                  "8",         "1#2;3", "4#5",          "11", "12#13",           "img", "icon", "1#2#3",
                  "1#2#3#4#5", "3#4",   "10#1;20;30#3", "1"})
            .row({"2", "白银", "200", "0", "", "0", "", "", "0", "", "", "0", "1#2", "", "", "", "", "1#2", "", "0"})
            .row({"1", "青铜改", "150", "0", "",       "0", "", "",    "0",    "",
                  "",  "0",      "1#2", "",  "icon1b", "",  "", "3#4", "10#1", "1"}));
    CsvTable weeks = textColumns(7);
    for (int i = 1; i <= 5; ++i)
        weeks.row({cell(i), "img" + cell(i), cell(900 + i), "周" + cell(i), "icon", "desc", "npc.png"});
    pack.add(folder + "AllServerPetPKWeekSkill.csv", weeks);
    pack.add(folder + "AllServerPetPKSkill.csv", textColumns(10)
                                                     .row({"1", "0", "101", "1", "102", "2", "103", "3", "104", "4"})
                                                     .row({"2", "10", "201", "1", "202", "2", "203", "3", "204", "4"}));
    CsvTable lottery = textColumns(5);
    for (int slot = 1; slot <= 8; ++slot)
        lottery.row({cell(slot), slot == 1 ? "11#12#13" : cell(slot * 10), slot == 1 ? "0#0#0" : "0",
                     slot == 1 ? "1#2#3" : "0", "fx" + cell(slot)});
    lottery.row({"100", "900", "0", "0", "fxa"});
    pack.add(folder + "AllServerPetPKLotteryAwar.csv", lottery);

    const std::string ticket = kWar + "SpringFestivalLotteryTicket/";
    pack.add(ticket + "LotteryTicketSystem.csv",
             textColumns(17).row({"2018#2#16#20#30", "2018#2#16#20", "2018#2#16#20#30#45", "", "", "6001", "6002",
                                  "7001", "30", "9", "10", "tips", "a", "b", "c", "d", "101##103"}));
    pack.add(ticket + "LotteryTicket.csv",
             textColumns(4).row({"300", "1", "5001", "1"}).row({"1", "0", "5002", "4"}).row({"44", "0", "5003", "2"}));

    pack.add(kWar + "CatchRunningAnimals/CatchRunningAnimals.csv",
             textColumns(19).row({"0", "2018-02-10#2018-02-20", "10:00#22:30", "3", "5", "5", "6", "7", "1#2#3#4",
                                  "1001#5;1002#6;1003", "2001#7", "1.5#2#3", "3#7;8#9;5", "1#2#3#4", "1#2#3#4#abc",
                                  "1#2;3#4", "5#6;7#8", "9#10;11#12", "18;19"}));
}

void newServerFamily(Pack& pack)
{
    const std::string folder = kWar + "NewServerActv/";
    pack.add(folder + "NewServerActv.csv", textColumns(6)
                                               .row({"-1", "1", "1", "15", "全部", "0"})
                                               .row({"0", "0", "3", "5", "目标", "2"})
                                               .row({"1", "0", "1", "8", "兑换"})
                                               .row({"0", "1", "2", "9", "目标改", "1"})
                                               .row({"3", "0", "4", "10", "冲榜", "3"}));
    CsvTable tasks = textColumns(12);
    tasks.row({"1", "1", "0", "10", "0", "0", "1", "2", "1001#5", "名", "描述", "icon"});
    tasks.row({"2", "0", "0", "10", "0", "0", "2", "0", "1001#5#9", "", "", ""});
    tasks.row({"3", "0", "0", "20", "0", "0", "1", "3", "#5", "", "", ""});
    tasks.row({"1", "0", "0", "20", "0", "0", "3", "0", "7", "后", "", ""});
    for (int i = 0; i < pack.bulkRows(); ++i)
        tasks.row({cell(100 + i), "0", "0", cell(i % 7), "0", "0", cell(1 + i % 14), "0", "1#1", "t", "d", "i"});
    pack.add(folder + "NewServerTask.csv", tasks);
    pack.add(folder + "NewServerCurrency/NewServerCurrency.csv",
             textColumns(3).row({"5001", "5002", "3"}).row({"9", "9", "9"}));
    pack.add(folder + "CuttingedgeSprint.csv",
             textColumns(12)
                 .row({"258", "1", "2", "冲刺", "4", "1001#2#1002#5", "3", "2001#1", "4#10", "2002#2", "", "3003#3"})
                 .row({"1", "0", "0", "一", "0", "", "1#2#3", "9#9", "", "", "", ""})
                 .row({"3", "0", "0", "三", "0", "", "5", "1#1", "", "9#9", "", ""})
                 .row({"259", "0", "0", "三后", "0", "8#8#7", "", "", "", "", "", ""}));
    pack.add(
        folder + "NewServerRushList/CommonRankAward.csv",
        textColumns(3).row({"1", "1001#2;1002#5", "1003"}).row({"2", "1001#2;;1002#5#9", ""}).row({"1", "9#9", ""}));
    pack.add(folder + "NewServerRushList/NewServerRushListRank.csv",
             textColumns(7)
                 .row({"0", "x", "3", "1#100;2#3#101;4#10#102", "a", "b", "tip"})
                 .row({"1", "y", "5", "", "", "", ""})
                 .row({"2", "", "7", "5", "", "", ""}));
    pack.add(folder + "NewServerTreasure/NewServerTreasureClient.csv",
             textColumns(10)
                 .row({"5001#5002#5003", "img", "alt", "s3", "去$和$", "s5", "Stone Bridge#Old Well", "1#2#3#4#5#6#7",
                       "9", "12#30#45"})
                 .row({"9", "9", "9", "9", "9", "9", "9", "9", "9", "9#9#9"}));
}

void southDipper(Pack& pack)
{
    const std::string folder = kWar + "SouthDipper/";
    std::vector<std::string> settings(40);
    for (size_t i = 0; i < settings.size(); ++i)
        settings[i] = cell(static_cast<int>(i));
    settings[0] = "7#8#9#10";
    settings[3] = "1#2#3;4#5;6#7#8";
    settings[5] = "30";
    settings[9] = "2";
    settings[10] = "0";
    settings[21] = "5##7";
    settings[38] = "t38";
    settings[39] = "t39";
    pack.add(folder + "SouthDipper.csv", textColumns(40).row(settings));
    pack.add(folder + "SouthDipperDay.csv",
             textColumns(7).row({"1", "5##7", "9", "1", "5#7#", "1", ""}).row({"2", "", "10", "2", "", "0", "3"}));
    pack.add(folder + "SouthDipperBattle.csv", textColumns(8)
                                                   .row({"10", "101", "102", "103", "", "", "", "7"})
                                                   .row({"11", "201", "101", "0", "0", "0", "0", "0"}));
    pack.add(folder + "SouthDipperReward.csv", textColumns(5)
                                                   .row({"1", "0", "99", "0", "r1"})
                                                   .row({"2", "100", "199", "0", "r2"})
                                                   .row({"3", "300", "399", "0", "r3"}));
    pack.add(folder + "SouthDipperCard.csv", textColumns(5)
                                                 .row({"4", "1", "c", "icon4", "d4"})
                                                 .row({"4", "2", "c", "icon4b", "d4b"})
                                                 .row({"5", "0", "", "icon5", ""}));
    CsvTable monsters = textColumns(27);
    std::vector<std::string> monster(27);
    monster[0] = "9";
    monster[1] = "m";
    monster[2] = "micon";
    for (int i = 3; i < 27; ++i)
        monster[static_cast<size_t>(i)] = i == 4 ? "" : "t" + cell(i);
    monsters.row(monster);
    monster[2] = "micon2";
    monster[3] = "second";
    monsters.row(monster);
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        monsters.row({cell(100 + i), "m", "icon", "a", "b", "c", "d", "e", "f"});
    pack.add(folder + "SouthDipperMonster.csv", monsters);
    pack.add(folder + "SouthDipperEnv.csv", textColumns(5).row({"1", "0", "", "env1", "天象一"}));
    pack.add(folder + "SouthDipperBattleDesc.csv", textColumns(2).row({"101", "描述一"}).row({"102", "描述二"}));
}

} // namespace

void newServerActivityTables(Pack& pack)
{
    shopTrialAndFashion(pack);
    dailyTeamAndTreasureBook(pack);
    levelUpAndTreasure(pack);
    petFightLotteryAndAnimals(pack);
    newServerFamily(pack);
    southDipper(pack);
}

} // namespace datapack
