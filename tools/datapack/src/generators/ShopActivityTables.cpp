// The shop family's companion files, the first top-up, gift, novice-guide and battle-help tables, and the
// activity tables of ids 0 to 34 (sale centre, magic treasures, guild demon tower, scene animations, stamina
// items, alchemy recipes, non-battle skills, spirit contracts, banquet).
#include "datapack/Pack.h"

namespace datapack
{

namespace
{

CsvTable texts(size_t columns)
{
    return CsvTable::ofTypes(std::vector<std::string>(columns, "string"));
}

void shopCompanionTables(Pack& pack)
{
    pack.add("GameConfig/csv/YinBiYouxibiDuihuan.csv", CsvTable({"int", "string", "int", "float", "float"})
                                                           .row({"30001", "银票", "5", "1.5", "2.5"})
                                                           .row({"30001", "银票二", "6", "x", "3"})
                                                           .row({"30002", "元宝", "1", "1", "1"}));
    pack.add("GameConfig/csv/Shop/EquipHuiShouHuaBi.csv",
             CsvTable({"int", "string", "string"}).row({"40001", "花币", "5#1#2;6;7#3"}).row({"40002", "空", ""}));
    pack.add("GameConfig/csv/Shop/EquipHuiShouItem.csv",
             CsvTable({"int", "int", "int"}).row({"1", "40", "100"}).row({"1", "40", "200"}).row({"2", "0", "300"}));
    pack.add("GameConfig/csv/Shop/LeaderJiFenAward.csv", CsvTable({"int", "int", "int", "int"})
                                                             .row({"4", "1", "0", "9"})
                                                             .row({"4", "1", "2", "9"})
                                                             .row({"5", "1", "2", "3"})
                                                             .row({"5", "7", "8", "9"}));
    CsvTable run = texts(12);
    run.row({"5", "1", "", "3", "", "5", "", "7", "8", "9", "1.5#2.5", ""});
    run.row({"7", "2", "", "", "", "", "", "", "", "", "1#2#3", "4#5"});
    run.row({"5", "3"});
    for (int i = 0; i < pack.bulkRows(); ++i)
        run.row({cell(i % 50), cell(i), "", "1", "", "1", "", "1", "1", "1", "1#1", "1#1"});
    pack.add("GameConfig/csv/Shop/RunBusinessItems.csv", run);
}

void giftAndHelpTables(Pack& pack)
{
    pack.add("GameConfig/csv/FirstPunch/FirstPunch.csv",
             texts(5)
                 .row({"1", "1#100;2#200;3#300;4#400", "7#8;9#10", "101;102#5;1#2#3;4;5;6;7;8", "9"})
                 .row({"2", ";5#6", "7", "", ""})
                 .row({"3", "1#2#3;5#6", "", "", ""})
                 .row({"1", "1#2#", "", "", "10"}));
    pack.add("GameConfig/csv/MediaGift/MediaGift.csv",
             texts(6)
                 .row({"1", "媒体", "3", "1#2#3;4#5#6;7#8#9", "礼包", "1#2;3;4#5"})
                 .row({"2", "二", "0", "1#2;4#5#6", "", ""})
                 .row({"1", "重复", "0", "1#2#3#4"}));
    pack.add("GameConfig/csv/MediaGift/PrivilegeGift.csv",
             texts(6).row({"10", "特权", "1#2#3", "甲", "乙", "1#2#3;4#5"}).row({"11", "", "", "", "", "1#2#3#"}));
    CsvTable guide({{"节点ID", "string"},
                    {"事件id", "string"},
                    {"激活事件", "string"},
                    {"结束事件", "string"},
                    {"结束时间", "string"},
                    {"激活运行脚本", "string"},
                    {"结束运行脚本", "string"},
                    {"节点坐标", "string"},
                    {"是否完成新手引导", "string"},
                    {"其他", "string"}});
    guide.row({"1", "100", "global#GUIDE_OK", "weft#MainWindow#Clicked", "0", "LoadClientEvent 101", "", "10#20#30",
               "2", ""});
    guide.row({"2", "101", "Weft#W#E", "a#b#c#d", "5000", "", "end", "10#20#30#40", "1"});
    guide.row({"3", "100", "entity#self#Dead", "", "", "", "", "10#20"});
    guide.row({"4", "0", "", "", "", "", "", "7#8#9"});
    pack.add("ClientGameConfig/csv/NewGuildClient.csv", guide);
    CsvTable help = texts(10);
    help.row({"2", "10", "攻击", "<b>攻击</b>", "1", "1", "普通攻击", "0", "<p>攻击说明</p>", "0"});
    help.row({"2", "10", "", "", "", "2", "", "5", "空标题", "1"});
    help.row({"-1", "20", "防御", "防御标题", "10", "0", "", "", "", ""});
    help.row({"3", "30", "逃跑", "逃跑标题", "0", "1", "", "0", "", "0"});
    help.row({"2", "40", "法术", "法术标题", "0", "1", "法术一", "0", "", "0"});
    help.row({"9", "10", "改组", "改组", "9", "1", "重复项", "0", "", "0"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        help.row({cell(i % 20), cell(1000 + i), "填充", "填充", "0", "1", "项", "0", "", "0"});
    pack.add("GameConfig/csv/BattleHelp.csv", help);
}

void saleCenterTables(Pack& pack)
{
    CsvTable items = texts(6);
    items.row({"人物相关", "武器", "剑", "1001##1002", "50#100", "等级段"});
    items.row({"人物相关", "武器", "刀", "1003#", "50", "等级段"});
    items.row({"人物相关", "装备图纸", "剑图纸", "5001#5003", "", ""});
    items.row({"宠物相关", "武器", "剑", "1001", "1#2", "普通"});
    items.row({"奇珍异宝", "宝石", "红宝石", "2001", "", ""});
    for (int i = 0; i < pack.bulkRows(); ++i)
        items.row({"类" + cell(i % 3), "子" + cell(i % 20), "物" + cell(i % 50), cell(100000 + i), "10#20", "普通"});
    pack.add("GameConfig/csv/SaleCenter/SaleCenterItem.csv", items);
    pack.add("GameConfig/csv/SaleCenter/SaleCenterItemProp.csv",
             texts(10)
                 .row({"剑", "全价格", "1", "3", "4", "5", "1#2#3", "是", "1.5#2#3", "是"})
                 .row({"剑", "浮动价格", "0", "", "", "", "1#2", "否", "1#2"})
                 .row({"红宝石", "普通", "2"})
                 .row({"刀", "固定价格", "0"}));
    pack.add("GameConfig/csv/SaleCenter/SaleCenterEquipMinPrice.csv",
             CsvTable({"int", "int"}).row({"50", "1000"}).row({"60", "2000"}));
    pack.add("GameConfig/csv/SaleCenter/SaleCenterJiPinEquip.csv", CsvTable({"int", "int"}).row({"50", "9000"}));
    pack.add("GameConfig/csv/SaleCenter/SaleCenterItemPriceRule.csv",
             texts(8)
                 .row({"随机属性", "9", "", "0.5", "1"})
                 .row({"随机属性", "0", "", "1", "2"})
                 .row({"随机属性", "0", "", "1.5", "4"})
                 .row({"特技", "1736", "", "", "", "1.5", "2", "1.2"})
                 .row({"特效", "1736", "", "", "", "2.5", "3", "1.1"})
                 .row({"其他", "1", "", "9", "9"}));
    pack.add("GameConfig/csv/SaleCenter/SaleCenterGuDingProp.csv", texts(3)
                                                                       .row({"武器", "物理攻击", "0.5#1;;1#2#3;1#2"})
                                                                       .row({"武器", "物理攻击", "0#9"})
                                                                       .row({"帽子", "物理攻击", "0#9"})
                                                                       .row({"衣服", "智力", "0#9"})
                                                                       .row({"衣服", "气血", "1#2;0.5#9"}));
    std::vector<std::string> randomRow(23, "0");
    randomRow[0] = "体质";
    randomRow[1] = "力量";
    randomRow[2] = "";
    randomRow[3] = "2.5";
    randomRow[4] = "1.1";
    randomRow[11] = "1.8";
    randomRow[12] = "1.2";
    randomRow[22] = "1.3";
    pack.add("GameConfig/csv/SaleCenter/SaleCenterRandomProp.csv", texts(23).row(randomRow));
    CsvTable pets = texts(12);
    pets.row({"1", "一", "2", "3", "1", "1", "1", "1", "1", "7#1;8", "", "55"});
    pets.row({"2", "二", "0", "0", "2", "0", "0", "0", "0"});
    pets.row({"3", "三", "0", "0", "0.01", "0.01", "0.01", "0.01", "0.01"});
    pets.row({"2", "后", "0", "0", "2", "0", "0", "0", "0", "", "", "99"});
    pack.add("GameConfig/csv/SaleCenter/SaleCenterPetPrice.csv", pets);
    pack.add("GameConfig/csv/SaleCenter/SaleCenternvwashi.csv",
             texts(11)
                 .row({"物理攻击", "气血", "", "速度", "法术暴击", "100", "1", "2", "3", "4", "5"})
                 .row({"物理攻击", "气血", "力量", "速度", "法术暴击", "200"})
                 .row({"物理攻击", "气血", "", "速度", "法术暴击", "300"}));
    pack.add(
        "GameConfig/csv/SaleCenter/SaleCenterHighPriceSaleLimit.csv",
        CsvTable({"int", "int", "int", "int", "int"}).row({"1", "300", "2", "3", "4"}).row({"1", "5", "6", "7", "8"}));
}

void treasureAndTowerTables(Pack& pack)
{
    std::vector<std::string> row(19);
    row[0] = "2";
    row[1] = "旧";
    pack.add("GameConfig/csv/WarSystem/FaBao/FaBao.csv",
             texts(19)
                 .row(row)
                 .row({"5", "金刚", "1", "icon5", "伤害[替换]", "10#20#30", "增加经验加成#5;;没有这个效果#1", "", "",
                       "", "0", "2", "1;2;3;4;5", "a#b#c#d#e", "a#b#c#d", "", "零", "一", "二"})
                 .row({"258", "新", "0", "icon2", "", "", "", "", "", "", "3001", "3", "1;2;3;4"}));
    CsvTable exp({"int", "int"});
    for (int level = 1; level <= 11; ++level)
        exp.row({cell(level), cell(level * 100)});
    pack.add("GameConfig/csv/WarSystem/FaBao/FaBaoExp.csv", exp);
    std::vector<std::string> tower(26);
    tower[0] = "0x10";
    tower[1] = "1#300";
    tower[2] = "20:00-21:30";
    tower[3] = "3";
    tower[8] = "8#9";
    tower[9] = "1.5#1#2#3#4#5#6";
    tower[10] = "1#2#3#4#5#6";
    tower[12] = "2.5#7";
    tower[13] = "13";
    tower[14] = "1#10;257#20;3";
    tower[16] = "1.5";
    tower[17] = "5#1#2;3#7";
    tower[18] = "1;;2";
    pack.add("GameConfig/csv/WarSystem/BangPaiFuMoTa/BangPaiFuMoTa.csv", texts(26).row(tower));
}

void sceneAndSkillTables(Pack& pack)
{
    CsvTable scenes = texts(18);
    scenes.row({"0", "1", "map#3#4#", "5#6", "1#2#3;4#5", "7#1;8#0#12#30;9#1#1", "1", "你好", "2", "1#2#3#4#5", "说",
                "10#20;11#20;5", "a#b", "3#4", "2#5#6", "e1#e2#9", "fx#100#200#1", "500"});
    scenes.row({"10001", "2", "map#3", "", "", "", "", "", "", "", "", "", "a#b#c", "", "", "e1", "fx#1#2", "0"});
    scenes.row({"", "1", "", "", "", "", "", "", "", "", "", "1#2#3", "", "", "", "", "", "100"});
    scenes.row({"-3", "5", "", "", "", "", "", "", "", "", "", ";", "", "", "", "", "", ""});
    scenes.row({"10001", "1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "200"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        scenes.row({cell(20000 + i / 10), cell(i % 10), "", "1#1", "1#1#1", "", "0", "", "0", "", "", "1#1;2#2"});
    pack.add("GameConfig/csv/Mission/SceneAnimationControl.csv", scenes);
    pack.add(
        "GameConfig/csv/WarSystem/UI/TiLiUse.csv",
        texts(5).row({"5", "药", "用", "0", "3001"}).row({"7", "歇", "歇", "20", "0"}).row({"5", "重复", "", "", ""}));
    pack.add("GameConfig/csv/WarSystem/CaiKuang/LianJinMiFang.csv",
             texts(11)
                 .row({"30", "提示", "二", "一级", "介绍", "5", "1001#2", "", "1002#3", "abc", "900"})
                 .row({"7", "旧", "", "", "", "", "1#1"})
                 .row({"7", "新", "", "", "", "", "1001#2#", "#5", "1001#2#3", "1001", "901"})
                 .row({"-5", "负"})
                 .row({"", "空"}));
    CsvTable skills = texts(11);
    skills.row({"3", "甲", "icon3", "1", "cast", "a;;b", "h1;h2;", "5", "10", "自己", "增加经验加成#5"});
    skills.row({"8", "乙", "icon8", "2", "", "", "", "1", "1", "自己们", ""});
    skills.row({"3", "丙", "icon3b", "4", "", "x", "", "2", "3", "", ""});
    skills.row({"", "零"});
    pack.add("GameConfig/csv/XianMoBattle/NoBattleSkill.csv", skills);
}

void spiritAndBanquetTables(Pack& pack)
{
    pack.add("GameConfig/csv/WarSystem/XianLing/FuWen.csv",
             texts(10)
                 .row({"1", "攻", "物攻", "i1", "i2", "i3", "i0", "5#6", "5#", "5#6#7"})
                 .row({"256", "零", "", "", "", "", "", "", "", ""})
                 .row({"300", "四四", "", "", "", "", "", "", "", ""}));
    pack.add("GameConfig/csv/WarSystem/XianLing/FuWenCareer.csv",
             texts(13)
                 .row({"天宫", "11", "g1", "1#2#3", "12", "g2", "3#4", "13", "g3", "4#5#6", "14", "g4", "1#1#1"})
                 .row({"无名派", "21", "x", "1#2#3", "22", "y", "", "23"})
                 .row({"另一派", "31", "z", "1#2#3"}));
    pack.add("GameConfig/csv/WarSystem/XianLing/QiYue.csv",
             texts(3).row({"龙宫", "1#2#", "契约三"}).row({"天宫", "#3", "契约一"}).row({"天荒城", "", "契约十"}));
    pack.add("GameConfig/csv/WarSystem/XianLing/XianLing.csv",
             texts(9).row({"1", "灵", "5", "公告", "sk", "1#2", "model1", "preview1", "777"}).row({"257", "灵二"}));
    CsvTable banquet({{"序号", "string"},
                      {"活动日期", "string"},
                      {"开始时间和提示", "string"},
                      {"结束时间和提示", "string"},
                      {"等待地图", "string"},
                      {"活动地图", "string"},
                      {"场景人数上限", "string"},
                      {"每分钟奖励时间（开始时间s#刷新时间间隔s）", "string"},
                      {"每分钟奖励经验(ax+b)", "string"},
                      {"每分钟奖励银币(ax+b)", "string"},
                      {"喊话npc", "string"},
                      {"喊话时间（开始时间s#刷新时间间隔s）", "string"},
                      {"逻辑物件数量(ax+b)x表示场景中的人数", "string"},
                      {"逻辑物件刷新位置", "string"},
                      {"喊话内容", "string"},
                      {"喊话编号", "string"},
                      {"大臣npc", "string"},
                      {"大臣喊话间隔", "string"},
                      {"大臣喊话内容", "string"}});
    banquet.row({"7", "2016#1#30-2016#2#3", "19#30#5", "21#0", "101", "102", "300", "60#30", "10#100", "5#50", "9001",
                 "10#60", "2#3", "1#2;3#4;5", "开席", "1", "8001#8002", "30", "1#甲;2#乙;3"});
    banquet.row(
        {"8", "2016#1#30", "", "", "201", "", "", "", "", "", "", "", "", "6#7", "结束喊话", "2", "8003", "", ""});
    banquet.row({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "结束喊话了", "3"});
    pack.add("GameConfig/csv/WarSystem/GuoYan/GuoYan.csv", banquet);
}

} // namespace

void shopActivityTables(Pack& pack)
{
    for (void (*make)(Pack&) : {shopCompanionTables, giftAndHelpTables, saleCenterTables, treasureAndTowerTables,
                                sceneAndSkillTables, spiritAndBanquetTables})
        make(pack);
}

} // namespace datapack
