// The character-select and creation screens (cameras, careers, weapons by career, UI effects, window
// movements, random names), the world-cup tables, the affluent monsters and the player-versus-player, QTE and
// battle-death tables.
#include "Cells.h"

namespace datapack
{
namespace
{

const std::string kLand = "GameConfig/csv/Land/";

void cameraRows(Pack& pack)
{
    // Headers in another order and letter case than the table lists them, with one column it does not know.
    CsvTable cameras({{"id", "int"},
                      {"角色选择视锥", "float"},
                      {"角色创建相机位置", "string"},
                      {"角色创建相机方向", "string"},
                      {"角色创建视锥", "float"},
                      {"角色创建近裁剪面", "float"},
                      {"角色创建远裁剪面", "float"},
                      {"角色创建平行投影视窗宽", "float"},
                      {"角色创建平行投影视窗高", "float"},
                      {"角色创建时玩家位置", "string"},
                      {"角色创建时玩家大小", "string"},
                      {"角色创建时玩家方向", "string"},
                      {"角色选择时相机位置", "string"},
                      {"角色选择时相机方向", "string"},
                      {"1角色选择时玩家位置", "string"},
                      {"1角色选择时玩家大小", "string"},
                      {"1角色选择时玩家方向", "string"},
                      {"4角色选择时玩家位置", "string"},
                      {"角色选择近裁剪面", "float"},
                      {"角色选择远裁剪面", "float"},
                      {"角色选择平行投影视窗宽", "float"},
                      {"角色选择平行投影视窗高", "float"},
                      {"备注", "string"}});
    cameras.row({"1",     "45",       "1.5#2#3", "0#0#1", "30",    "0.1", "1000",  "800",
                 "600",   "1#2#3",    "1#1#1",   "0#1#0", "4#5#6", "1#2", "7#8#9", "1#1#1",
                 "0#0#1", "10#11#12", "1",       "2000",  "1024",  "768", "说明"});
    cameras.row({"1", "60", "9#9#9"});
    cameras.row({"2", "", "1#2#3#4"});
    pack.add(kLand + "CameraInfoWhenLand.csv", cameras);

    CsvTable careers({{"职业", "int"},
                      {"武器介绍", "string"},
                      {"职业介绍1", "string"},
                      {"职业介绍", "string"},
                      {"职业介绍2", "string"},
                      {"展示武器1", "int"},
                      {"职业对应的图标1", "string"},
                      {"职业对应的图标4", "string"},
                      {"未知", "string"}});
    careers.row({"2", "双剑", "甲", "set:career image:2", "乙", "301", "icon_1", "icon_4", "x"});
    careers.row({"2", "重复"});
    careers.row({"3", "弓", "", "set:career image:3", "", "302"});
    pack.add(kLand + "CareerInfoWhenLand.csv", careers);

    CsvTable weapons({{"种族ID", "int"},
                      {"休闲动作", "string"},
                      {"斗士攻击动作#2", "string"},
                      {"精神站立#1", "string"},
                      {"剑士武器#1", "string"},
                      {"剑士武器#01", "string"},
                      {"斗士攻击动作", "string"},
                      {"勇士攻击动作#1", "string"},
                      {"射手武器#3", "string"},
                      {"精神站立#2", "string"}});
    weapons.row({"1", "idle01", "attack02", "a#b#c", "sword01", "sword02", "lost", "lost", "", ""});
    weapons.row({"3", "idle03"}).row({"3", "idle_late"});
    pack.add(kLand + "WeaponInfoWhenCreate.csv", weapons);
}

void effectAndMovementRows(Pack& pack)
{
    CsvTable effects({{"顺序ID", "int"},
                      {"激活需要的操作", "string"},
                      {"激活操作的参数", "string"},
                      {"激活后是否显示", "int"},
                      {"激活后是否替换特效", "int"},
                      {"隐藏需要的操作", "string"},
                      {"隐藏操作的参数", "string"},
                      {"隐藏时是否设置不可见", "int"},
                      {"隐藏时是否去掉特效", "int"},
                      {"挂载特效的UI", "string"},
                      {"挂载特效名称", "string"},
                      {"特效参数", "string"},
                      {"激活次数", "int"}});
    effects.row({"5", "左键点击#全局事件", "btnA#btnB", "2", "", "左键点击#打开#左键点击", "开始创建角色", "1", "0",
                 "CreateActor/bg", "fx_glow", "1#2", "3"});
    effects.row({"5", "comBox选中"});
    effects.row({"6", "comBox选中", "", "0", "1"});
    pack.add(kLand + "AutoEffect.csv", effects);

    CsvTable movements({{"顺序ID", "int"},
                        {"激活操作的参数", "string"},
                        {"激活需要的操作", "string"},
                        {"响应事件次数", "int"},
                        {"移动UI名称", "string"},
                        {"监控事件的时候隐藏", "int"},
                        {"播放动画的时候显示", "int"},
                        {"播放完是否隐藏", "int"},
                        {"关键帧1", "string"},
                        {"第2关键帧", "string"},
                        {"其他", "string"}});
    movements.row({"4", "btnA#btnB", "ComBox选中#全局事件", "-1", "CreateActor/panel", "1", "0", "1",
                   "1;0.5#10;0.2#-5;1", "20;-1000#0;1#3;0", "x"});
    movements.row({"4", "btnC", "左键点击", "1", "CreateActor/other", "0", "1", "0", "1;0.5#10;0.2", "1;0.5;0.2#-5;1"});
    pack.add(kLand + "CreateActorMovement.csv", movements);
}

void nameRows(Pack& pack)
{
    CsvTable names = textColumns(22);
    names.row({"赵", "钱", "",     "一", "二", "",     "花", "草", "",  "月", "欧阳",
               "",   "",   "长风", "",   "",   "如烟", "",   "",   "~", "★",  ""});
    names.row({"孙", "", "", "三", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "+"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        names.row({"李",   "周",   "吴", "甲", "乙", "丙", "春", "夏", "秋", "冬", "司马",
                   "上官", "诸葛", "云", "雷", "电", "雪", "霜", "露", "。", "、", "·"});
    pack.add("GameConfig/csv/RandNameCfg.csv", names);
}

void activityRows(Pack& pack)
{
    pack.add("GameConfig/csv/WorldCupGroup.csv",
             CsvTable({"int", "string"}).row({"1", "A组"}).row({"1", "B组"}).row({"2", ""}).row({"", "零组"}));
    pack.add("GameConfig/csv/WorldCupSupport.csv", CsvTable({"int", "string"}).row({"1", "加油A"}).row({"1", "加油B"}));

    CsvTable afluent({"int", "string", "int", "int", "int", "int", "string"});
    afluent.row({"9", "旧财主", "1", "2", "3", "4", "3#5"});
    afluent.row({"9", "财主", "2", "3", "4", "5", "3#5#7"});
    afluent.row({"10", "地主", "0", "0", "0", "0", "3"});
    for (int i = 0; i < pack.bulkRows() / 10; ++i)
        afluent.row({cell(10000 + i), "填充", "1", "1", "1", "1", "1#2"});
    pack.add("GameConfig/csv/Biology/AfluentMonster.csv", afluent);

    CsvTable pvp({"int", "string", "string", "string", "string", "string", "int", "string", "int", "string"});
    pvp.row({"1", "1#2#3;4#5;6#7#8", "5#6#", "10:20", "10", "10:20:30", "6", "1#2#3#4;5", "8", "1:2#3:4#5"});
    pvp.row({"1", "", "5##6"});
    pvp.row({"2", "", "", "1:1", "", "", "0", "", "0", ""});
    pack.add("GameConfig/csv/PVPHuoDong.csv", pvp);
    CsvTable tiers = CsvTable::ofTypes(std::vector<std::string>(20, "int"));
    tiers.row({"1", "10", "100"}).row({"5", "20", "200"}).row({"30", "30", "300"});
    pack.add("GameConfig/csv/PVPHuoDongJiangLi.csv", tiers);
    CsvTable award({"int", "string", "string", "int", "string", "string", "int", "string", "string"});
    award.row({"1", "2#3", "4#5", "6", "7#8", "9#10", "11", "12#13", "14#15"});
    award.row({"21", "词", "24#25", "26", "27#28", "", "31", "32#33", "34"});
    pack.add("GameConfig/csv/PVPHuoDongAward.csv", award);

    pack.add("GameConfig/csv/Nuqi.csv",
             CsvTable({"int", "int"}).row({"3", "0"}).row({"4", ""}).row({"5", "7"}).row({"5", "9"}));
    pack.add("GameConfig/csv/Item/BattleDeathPunish.csv",
             CsvTable({"int", "int", "int"}).row({"2", "10", "0"}).row({"2", "11", "1"}).row({"", "3", "4"}));
}

} // namespace

void creationScreenTables(Pack& pack)
{
    cameraRows(pack);
    effectAndMovementRows(pack);
    nameRows(pack);
    activityRows(pack);
}

} // namespace datapack
