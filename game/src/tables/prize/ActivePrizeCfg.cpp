#include "tables/prize/ActivePrizeCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/ActivePrize/ActivePrizeCfg";

// The activity names in kind order.
const char* const kActivityNames[ACTIVITY_KIND_COUNT] = {
    "师门任务", "封妖",     "除魔任务", "宝图任务", "帮派跑商", "帮派日常", "押镖任务", "巡城任务", "普通副本",
    "英雄副本", "过关斩将", "门派闯关", "秘境寻宝", "首席争霸", "帮派联赛", "全民争霸", "兵临城下", "御前科举",
    "除魔卫道", "采矿",     "钓鱼",     "仙魔争霸", "海底捕鱼", "捉迷藏",   "南国红豆", "三界比武", "资格选拔赛",
    "决战蚩尤", "采药",     "丝绸抢镖", "丝绸运镖", "五行阵",   "三界威望"};

// What a weight adds to the draw: nothing when it is negative.
uint32_t share(int32_t weight)
{
    return weight > 0 ? static_cast<uint32_t>(weight) : 0;
}

} // namespace

bool ActiveDayCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/PlayerGuild/ActiveDayPrize.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, kSourceFile, __LINE__, "ActiveDayCfg::initCfg [%s]文件打开失败", kPath))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const uint16_t kind = getActivityKind(cellText(csv, row, 0));
        const ActiveDayCfgRecord r{kind, static_cast<uint16_t>(cellInt(csv, row, 1)),
                                   static_cast<uint16_t>(cellInt(csv, row, 2)),
                                   static_cast<uint16_t>(cellInt(csv, row, 3))};
        if (kind < ACTIVITY_KIND_COUNT)
            days_.try_emplace(kind, r);
    }
    return true;
}

const ActiveDayCfgRecord* ActiveDayCfg::getActiveDay(int32_t kind) const
{
    return findIn(days_, kind);
}

uint16_t ActiveDayCfg::getActivityKind(String name) const
{
    const int32_t i = wordIndex(name, kActivityNames, Match::Bytes);
    return static_cast<uint16_t>(i < 0 ? ACTIVITY_KIND_COUNT : i);
}

const ActivePrizeCfgRecord* ActivePrizeCfg::getActivePrize(int32_t id) const
{
    return findIn(prizes_, id);
}

bool ActivePrizeCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "ActivePrizeCfg::create [%s] ActivePrizeCfg open error",
                   path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ActivePrizeCfgRecord& r = prizes_[cellInt(csv, row, 0)];
        r.id = cellInt(csv, row, 0);
        r.value1 = cellInt(csv, row, 1);
        r.text2 = cellText(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        r.weight = cellInt(csv, row, 6);
        r.text7 = cellText(csv, row, 7);
        r.text8 = cellText(csv, row, 8);
        r.flag9 = cellInt(csv, row, 9) != 0;
    }
    // The total is that of the records kept, so that every draw below it lands on one of them.
    uint64_t total = 0;
    for (const auto& [id, r] : prizes_)
        total += share(r.weight);
    totalWeight_ = static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
    return true;
}

int32_t ActivePrizeCfg::randomPrizeId() const
{
    if (totalWeight_ == 0)
        return -1;
    int64_t r = static_cast<uint32_t>(std::rand()) % totalWeight_;
    for (const auto& [id, record] : prizes_)
    {
        r -= share(record.weight);
        if (r < 0)
            return id;
    }
    return -1;
}

int32_t TuJianLingQiCfg::getLingQi(int32_t itemId) const
{
    const int32_t* points = findIn(points_, itemId);
    return points ? *points : 0;
}

bool TuJianLingQiCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, "Common/TuJianLingQiCfg/TuJianLingQiCfg", __LINE__,
                   "TuJianLingQiCfg::create [%s]文件打开失败", path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        points_[cellInt(csv, row, 0)] = cellInt(csv, row, 2);
    return true;
}
