#include "tables/exam/KeJuCfg.h"

#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/KeJu/KeJuCfg";

} // namespace

KeJuCfg& KeJuCfg::instance()
{
    static KeJuCfg table;
    return table;
}

void KeJuCfg::createCfg()
{
    loadTimeCfg();
    loadMonsterCfg();
    loadJiangLiCfg();
    loadStatuePosCfg();
}

void KeJuCfg::loadTimeCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/KeJu/KeJuTime.csv", kSourceFile, __LINE__,
                   "KeJuCfg::createCfg [KeJuTime.csv]文件打开失败"))
        return;
    if (csv.rowCount() == 0)
        return;
    timeParam = cellInt(csv, 0, 0);
    for (int32_t i = 0; i < 3; ++i)
    {
        const std::vector<String> halves = split(cellText(csv, 0, 1 + i), "#");
        if (halves.size() != 2)
            continue;
        KeJuTimeWindow& w = timeWindows[i];
        exactPair(halves[0], ":", w.startHour, w.startMinute);
        exactPair(halves[1], ":", w.endHour, w.endMinute);
    }
    exactPair(cellText(csv, 0, 4), ":", timePointHour, timePointMinute);
}

void KeJuCfg::loadMonsterCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/KeJu/KeJuMonster.csv", kSourceFile, __LINE__,
                   "KeJuCfg::createCfg [KeJuMonster.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        KeJuMonsterRecord r;
        r.param1 = cellInt(csv, row, 1);
        r.locationText = cellText(csv, row, 2);
        r.mapId = cellInt(csv, row, 3);
        int32_t xy[2];
        if (readInts(cellText(csv, row, 4), "#", 2, xy))
        {
            r.gridX = xy[0];
            r.gridY = xy[1];
        }
        r.text5 = cellText(csv, row, 5);
        r.direction = cellText(csv, row, 6);
        monsters[cellInt(csv, row, 0)] = std::move(r);
    }
}

void KeJuCfg::loadJiangLiCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/KeJu/KeJuJiangLi.csv", kSourceFile, __LINE__,
                   "KeJuCfg::createCfg [KeJuJiangLi.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        for (int32_t g = 0; g < 3; ++g)
        {
            readInts(cellText(csv, row, 3 * g), "#", 2, rewardPairs[g].data());
            readFloats(cellText(csv, row, 3 * g + 1), "#", 4, rewardFactorsA[g].data());
            readFloats(cellText(csv, row, 3 * g + 2), "#", 4, rewardFactorsB[g].data());
        }
        rewardParam9 = cellInt(csv, row, 9);
        rewardParam10 = cellInt(csv, row, 10);
        readInts(cellText(csv, row, 11), "#", 3, rewardTriple.data());
        rewardParam12 = cellInt(csv, row, 12);
        rewardParam13 = cellInt(csv, row, 13);
    }
}

void KeJuCfg::loadStatuePosCfg()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/KeJu/KeJuStatuePos.csv", kSourceFile, __LINE__,
                   "KeJuCfg::createCfg [KeJuStatuePos.csv]文件打开失败"))
        return;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
        for (int32_t c = 0; c < 3; ++c)
        {
            const std::vector<String> pieces = split(cellText(csv, row, c), "#");
            if (pieces.size() == 4)
                statuePositions[c] = {pieces[0].toInt(), pieces[1].toInt(), pieces[2].toInt(), pieces[3]};
        }
}
