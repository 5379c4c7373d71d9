#include "tables/activity/DongWuBaoHuJiangLiCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/dongWuBaoHuHuoDong/DongWuBaoHuJiangLiCfg";

// Exactly two numbers at separator; (0, 0) otherwise.
DongWuBaoHuPair pairOf(const String& cell, const char* separator)
{
    const std::vector<int32_t> v = intList(cell, separator);
    return v.size() == 2 ? DongWuBaoHuPair{v[0], v[1]} : DongWuBaoHuPair{};
}

bool openTable(Tavik::Csv& csv, const char* path, int line)
{
    return openOrLog(csv, path, kSourceFile, line, "DongWuBaoHuJiangLiCfg::create 文件打开失败%s", path);
}

} // namespace

bool DongWuBaoHuJiangLiCfg::create()
{
    {
        Tavik::Csv csv(',');
        if (!openTable(csv, "GameConfig/csv/XiaoDongWuJiangLi.csv", __LINE__))
            return false;
        for (int32_t row = 0; row < csv.rowCount(); ++row)
        {
            DongWuBaoHuRewardRecord r;
            r.id = cellInt(csv, row, 0);
            r.pair1 = pairOf(cellText(csv, row, 1), "#");
            r.pair2 = pairOf(cellText(csv, row, 2), "#");
            r.pair3 = pairOf(cellText(csv, row, 3), "#");
            r.pair4 = pairOf(cellText(csv, row, 4), "#");
            r.value5 = cellInt(csv, row, 5);
            r.value6 = cellInt(csv, row, 6);
            rewards_[r.id] = r;
        }
    }
    {
        Tavik::Csv csv(',');
        if (!openTable(csv, "GameConfig/csv/XiaoDongWuZhanDou.csv", __LINE__))
            return false;
        for (int32_t row = 0; row < csv.rowCount(); ++row)
        {
            DongWuBaoHuBattleRecord r;
            r.id = cellInt(csv, row, 0);
            r.entries = keyedEntries<DongWuBaoHuBattleEntry>(cellText(csv, row, 1));
            battles_[r.id] = std::move(r);
        }
    }
    Tavik::Csv csv(',');
    if (!openTable(csv, "GameConfig/csv/XiaoDongWuJiangLiRefresh.csv", __LINE__))
        return false;
    DongWuBaoHuRefreshCfg& s = refreshCfg_;
    s.value0 = cellInt(csv, 0, 0);
    for (int32_t n : intList(cellText(csv, 0, 1), "#"))
        s.list1.push_back(n);
    for (auto [col, time] : {std::pair{2, &s.time2}, std::pair{3, &s.time3}})
    {
        const std::vector<int32_t> v = intList(cellText(csv, 0, col), ":");
        if (v.size() != 2)
            return false;
        *time = {v[0], v[1]};
    }
    s.value4 = cellInt(csv, 0, 4);
    for (int32_t n : intList(cellText(csv, 0, 5), "#"))
        s.list5.push_back(n);
    for (DongWuBaoHuBattleEntry& entry : keyedEntries<DongWuBaoHuBattleEntry>(cellText(csv, 0, 6)))
        s.groups6.push_back(std::move(entry));
    s.float7 = cellFloat(csv, 0, 7);
    s.value8 = cellInt(csv, 0, 8);
    return true;
}

const DongWuBaoHuRewardRecord* DongWuBaoHuJiangLiCfg::getRewardCfg(int32_t id) const
{
    return findIn(rewards_, id);
}

const DongWuBaoHuBattleRecord* DongWuBaoHuJiangLiCfg::getBattleCfg(int32_t id) const
{
    return findIn(battles_, id);
}
