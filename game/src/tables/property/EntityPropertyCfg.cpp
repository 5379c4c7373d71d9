#include "tables/property/EntityPropertyCfg.h"

#include "config/TableLog.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using Tavik::String;

namespace
{

constexpr const char* kSourceFile = "Common/Property/EntityPropertyCfg";

struct PropertyName
{
    const char* name;
    int32_t value;
};

// clang-format off
const PropertyName kPropertyNames[] = {
    {"实体句柄", 0},
    {"实体名字", 1},
    {"实体类型", 2},
    {"实体场景ID", 3},
    {"实体地图ID", 4},
    {"地图X坐标", 5},
    {"地图Y坐标", 6},
    {"实体移动速度", 7},
    {"实体方向", 8},
    {"战斗场景ID", 9},
    {"REGIONID", 10},
    {"战斗场景所在排", 11},
    {"战斗场景所在列", 12},
    {"战斗场景方向", 13},
    {"模型ID", 14},
    {"等级", 15},
    {"生命状态", 16},
    {"模型缩放", 17},
    {"实体状态", 18},
    {"逃跑成功增加几率", 19},
    {"实体最低血量", 20},
    {"最大伤害", 21},
    {"HP", 22},
    {"HPMAX", 23},
    {"HPMAX裸身", 24},
    {"HPMAX增加定值", 25},
    {"HPMAX增加万分比", 26},
    {"HPMAX增加最终值", 27},
    {"HPMAX增加最终值百分比", 28},
    {"SP", 29},
    {"SPMAX", 30},
    {"SPMAX裸身", 31},
    {"SPMAX增加定值", 32},
    {"SPMAX增加万分比", 33},
    {"SPMAX增加最终值", 34},
    {"物理攻击", 35},
    {"物理攻击裸身", 36},
    {"物理攻击增加定值", 37},
    {"物理攻击增加万分比", 38},
    {"物理攻击增加最终值", 39},
    {"法术攻击", 40},
    {"法术攻击裸身", 41},
    {"法术攻击增加定值", 42},
    {"法术攻击增加万分比", 43},
    {"法术攻击增加最终值", 44},
    {"物理防御", 45},
    {"物理防御裸身", 46},
    {"物理防御增加定值", 47},
    {"物理防御增加万分比", 48},
    {"物理防御增加最终值", 49},
    {"法术防御", 50},
    {"法术防御裸身", 51},
    {"法术防御增加定值", 52},
    {"法术防御增加万分比", 53},
    {"法术防御增加最终值", 54},
    {"速度", 55},
    {"速度裸身", 56},
    {"速度增加定值", 57},
    {"速度增加万分比", 58},
    {"速度增加万分比扩展", 59},
    {"物理命中", 60},
    {"物理命中裸身", 61},
    {"物理命中定值", 62},
    {"法术命中", 63},
    {"法术命中裸身", 64},
    {"法术命中定值", 65},
    {"物理闪避", 66},
    {"物理闪避裸身", 67},
    {"物理闪避增加定值", 68},
    {"法术闪避", 69},
    {"法术闪避裸身", 70},
    {"法术闪避增加定值", 71},
    {"招架值", 72},
    {"招架值裸身", 73},
    {"招架值增加定值", 74},
    {"物理暴击", 75},
    {"物理暴击裸身", 76},
    {"物理暴击增加定值", 77},
    {"物理抗暴", 78},
    {"物理抗暴裸身", 79},
    {"物理抗暴增加定值", 80},
    {"法术暴击", 81},
    {"法术暴击裸身", 82},
    {"法术暴击增加定值", 83},
    {"法术抗暴", 84},
    {"法术抗暴裸身", 85},
    {"法术抗暴增加定值", 86},
    {"封印命中", 87},
    {"封印命中裸身", 88},
    {"封印命中增加定值", 89},
    {"封印抗性", 90},
    {"封印抗性裸身", 91},
    {"封印抗性增加定值", 92},
    {"治疗提高定值", 93},
    {"治疗提高万分比", 94},
    {"法术伤害结果", 97},
    {"法术被伤害结果", 98},
    {"物理伤害结果", 99},
    {"物理被伤害结果", 100},
    {"减回合", 101},
    {"真实伤害减伤", 102},
    {"被治疗增加百分比物品", 103},
    {"被治疗增加百分比特技", 104},
    {"忽略物理防御定值", 105},
    {"忽略物理防御万分比", 106},
    {"忽略法术防御定值", 107},
    {"忽略法术防御万分比", 108},
    {"体质", 109},
    {"体质裸身", 110},
    {"体质装备点", 111},
    {"体质加点", 112},
    {"力量", 113},
    {"力量裸身", 114},
    {"力量装备点", 115},
    {"力量加点", 116},
    {"耐力", 117},
    {"耐力裸身", 118},
    {"耐力装备点", 119},
    {"耐力加点", 120},
    {"魔力", 121},
    {"魔力裸身", 122},
    {"魔力装备点", 123},
    {"魔力加点", 124},
    {"敏捷", 125},
    {"敏捷裸身", 126},
    {"敏捷装备点", 127},
    {"敏捷加点", 128},
    {"潜力点", 129},
    {"潜力点额外值", 130},
    {"土系抵抗万分比", 131},
    {"火系抵抗万分比", 132},
    {"水系抵抗万分比", 133},
    {"雷系抵抗万分比", 134},
    {"战斗中实际速度", 135},
    {"能量点", 136},
    {"开启能量恢复", 137},
    {"物理伤害增加定值", 138},
    {"法术伤害增加定值", 139},
    {"战斗中变形模型ID", 140},
    {"法宝灵力", 141},
    {"伤害结果", 142},
    {"全属性装备点", 145},
    {"雷力之心", 148},
    {"厚土之心", 149},
    {"实体USERID", 157},
    {"USERID", 158},
    {"性别", 159},
    {"队伍ID", 160},
    {"幸运", 161},
    {"回程点", 162},
    {"种族", 163},
    {"生日", 164},
    {"当前经验", 165},
    {"怒气", 166},
    {"怒气最大值", 167},
    {"职业", 168},
    {"银币", 169},
    {"角色SPMAX", 170},
    {"传送前所在的线", 171},
    {"传送前地图ID", 172},
    {"传送前地图X坐标", 173},
    {"传送前地图Y坐标", 174},
    {"传送前的朝向", 175},
    {"亲密度", 176},
    {"交友宣言", 177},
    {"经验加成", 178},
    {"上次存盘时间经验", 179},
    {"元宝", 180},
    {"爱心值", 181},
    {"所在公会ID", 182},
    {"不遇敌", 183},
    {"别人是否能邀请组队", 184},
    {"别人是否能家族邀请", 185},
    {"别人是否能好友邀请", 186},
    {"别人是否能交易邀请", 187},
    {"别人是否能切磋邀请", 188},
    {"传送前场景ID", 189},
    {"结婚对象的actorID", 190},
    {"结婚对象角色名", 191},
    {"结婚类型", 192},
    {"结婚时间", 193},
    {"战斗位置(0前排1后排)", 194},
    {"服务器时间(_time32())", 195},
    {"金币", 248},
    {"门派贡献", 321},
    {"采矿熟练度", 382},
    {"钓鱼熟练度", 384},
    {"翡翠币", 412},
    {"玩家身上的仙魂数量", 418},
    {"附魔符治疗量", 435},
    {"种植等级", 437},
    {"养殖等级", 439},
    {"家园积分", 441},
    {"钓鱼声望", 476},
    {"采矿声望", 477},
    {"炼金声望", 478},
    {"成就点", 480},
    {"采集草药熟练度", 481},
    {"采集草药次数", 482},
    {"威望值", 501},
    {"三界贡献值", 503},
    {"绑定元宝", 524},
    {"功绩", 535},
    {"自走棋积分", 553},
    {"光明阵营总声望", 558},
    {"光明阵营当前声望", 559},
    {"暗影阵营总声望", 560},
    {"暗影阵营当前声望", 561},
    {"端午积分", 628},
    {"通用积分", 642},
    {"浮世万灵录浮世硬币", 647},
    {"魅力值", 673},
    {"幻界试炼奖励积分", 678},
    {"日常组队队长积分", 700},
    {"澄屿宝鉴积分", 711},
    {"比武积分", 732},
    {"如意乾坤积分", 743},
};
// clang-format on

} // namespace

std::map<String, int32_t, std::less<>>& ActorProNameValue::index()
{
    static std::map<String, int32_t, std::less<>> names;
    return names;
}

void ActorProNameValue::addValueName(const String& name, int32_t value)
{
    if (!index().emplace(name, value).second)
        TABLE_ERROR(kSourceFile, __LINE__, "ActorProNameValue::addValueName strName[%s] nValue exist", name.c_str());
}

int32_t ActorProNameValue::getValue(const String& name)
{
    const auto it = index().find(name);
    return it == index().end() ? -1 : it->second;
}

void ActorProNameValue::initValueNames()
{
    for (const PropertyName& p : kPropertyNames)
        addValueName(p.name, p.value);
}

EntityPropertyCfg::EntityPropertyCfg()
{
    flags_.fill(true);
    // The numbers that name an entity rather than describe it.
    for (int id : {0, 1, 2, 3, 4, 9, 10, 157, 158, 159, 160, 163, 182, 189, 190, 191, 195})
        flags_[id] = false;
}

int32_t EntityPropertyCfg::getPropertyId(const String& name) const
{
    const auto it = ids_.find(name);
    return it == ids_.end() ? -1 : it->second;
}

String EntityPropertyCfg::getPropertyText(int32_t id) const
{
    const auto it = texts_.find(id);
    return it == texts_.end() ? String() : String(it->second);
}

int32_t EntityPropertyCfg::getPropertyIdByText(const String& text) const
{
    for (const auto& [id, shown] : texts_)
        if (shown == text)
            return id;
    return -1;
}

bool EntityPropertyCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!tables::openOrLog(csv, path, kSourceFile, __LINE__, "EntityPropertyCfg::create [%s]文件打开失败",
                           path ? path : ""))
        return false;
    ActorProNameValue::initValueNames();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const String& name = tables::cellText(csv, row, 0);
        const int32_t id = ActorProNameValue::getValue(name);
        if (id < 0)
        {
            TABLE_ERROR(kSourceFile, __LINE__, "EntityPropertyCfg::create [%s] can not find indexString[%s]", path,
                        name.c_str());
            continue;
        }
        ids_[name] = id;
        texts_[id] = tables::cellText(csv, row, 1);
    }
    return true;
}
