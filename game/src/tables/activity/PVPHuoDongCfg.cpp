#include "tables/activity/PVPHuoDongCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/PVPHuoDongCfg/PVPHuoDongCfg";

// a:b, or (0, 0) for any other cell.
std::array<int32_t, 2> colonPair(const String& text)
{
    std::array<int32_t, 2> pair{};
    readInts(text, ":", 2, pair.data());
    return pair;
}

} // namespace

const PVPHuoDongCfgRecord* PVPHuoDongCfg::getHuoDongCfg(int32_t activityId) const
{
    for (const PVPHuoDongCfgRecord& r : activities_)
        if (r.activityId == activityId)
            return &r;
    return nullptr;
}

const PVPHuoDongJiangLiRecord* PVPHuoDongCfg::getJiangLiCfg(int32_t value) const
{
    for (const PVPHuoDongJiangLiRecord& tier : tiers_)
        if (tier.values[0] <= value && value <= tier.values[1])
            return &tier;
    return nullptr;
}

bool PVPHuoDongCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/PVPHuoDong.csv", kSourceFile, __LINE__,
                   "PVPHuoDongCfg::create [GameConfig/csv/PVPHuoDong.csv]文件打开失败"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PVPHuoDongCfgRecord r;
        r.activityId = cellInt(csv, row, 0);
        r.entries1 = intEntries<3>(cellText(csv, row, 1), ";", "#");
        r.numbers2 = intList(cellText(csv, row, 2), "#");
        r.pair3 = colonPair(cellText(csv, row, 3));
        r.pair4 = colonPair(cellText(csv, row, 4));
        r.pair5 = colonPair(cellText(csv, row, 5));
        r.value6 = cellInt(csv, row, 6);
        r.entries7 = intEntries<4>(cellText(csv, row, 7), ";", "#");
        r.value8 = cellInt(csv, row, 8);
        r.entries9 = intEntries<2>(cellText(csv, row, 9), "#", ":");
        activities_.push_back(std::move(r));
    }
    loadJiangLiCfg();
    loadAwardCfg();
    return true;
}

void PVPHuoDongCfg::loadJiangLiCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/PVPHuoDongJiangLi.csv", kSourceFile, __LINE__,
                   "PVPHuoDongCfg::create [GameConfig/csv/PVPHuoDongJiangLi.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PVPHuoDongJiangLiRecord tier;
        for (int32_t col = 0; col < 20; ++col)
            tier.values[col] = cellInt(csv, row, col);
        tiers_.push_back(tier);
    }
}

void PVPHuoDongCfg::loadAwardCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/PVPHuoDongAward.csv", kSourceFile, __LINE__,
                   "PVPHuoDongCfg::create [GameConfig/csv/PVPHuoDongAward.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        for (int32_t group = 0; group < 3; ++group)
        {
            int32_t* const values = award_.values.data() + 5 * group;
            values[0] = cellInt(csv, row, 3 * group);
            readInts(cellText(csv, row, 3 * group + 1), "#", 2, values + 1);
            readInts(cellText(csv, row, 3 * group + 2), "#", 2, values + 3);
        }
}
