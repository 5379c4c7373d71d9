#include "tables/war/ChunJieHongBaoCfg.h"

#include "tables/TableCells.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

void ChunJieHongBaoCfg::create()
{
    loadSetting();
    loadJinBiLevel();
}

void ChunJieHongBaoCfg::loadSetting()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/ChunJieHongBao/ChunJieHongBao.csv"))
        return;
    ChunJieHongBaoSetting& s = setting_;
    s.column2 = 0;
    s.column3Float = 0.0f;
    s.column3Int = 0;
    s.column4 = 0;
    s.column5 = 0;
    s.blessings.clear();
    // Each half of each entry on its own: the last well-formed one wins.
    for (const std::vector<String>& halves : groups(cellText(csv, 0, 0), ";", "#"))
        if (halves.size() == 2)
        {
            readInts(halves[0], "-", 3, s.column0First);
            readInts(halves[1], "-", 3, s.column0Second);
        }
    if (const std::vector<String> halves = split(cellText(csv, 0, 1), "#"); halves.size() == 2)
    {
        readInts(halves[0], ":", 2, s.column1First);
        readInts(halves[1], ":", 2, s.column1Second);
    }
    s.column2 = cellInt(csv, 0, 2);
    if (const std::vector<String> p = split(cellText(csv, 0, 3), "#"); p.size() == 2)
    {
        s.column3Float = p[0].toFloat();
        s.column3Int = p[1].toInt();
    }
    s.column4 = cellInt(csv, 0, 4);
    s.column5 = cellInt(csv, 0, 5);
    s.blessings = split(cellText(csv, 0, 6), "#");
}

void ChunJieHongBaoCfg::loadJinBiLevel()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/ChunJieHongBao/ChunJieHongBaoJinBiLevel.csv"))
        return;
    jinBiLevels_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ChunJieHongBaoJinBiLevel r;
        exactPair(cellText(csv, row, 0), "#", r.minLevel, r.maxLevel);
        r.entries = intEntries<3>(cellText(csv, row, 1), ";", "#");
        if (r.minLevel != 0) // a malformed band or a lower end of 0 drops the row
            jinBiLevels_.push_back(std::move(r));
    }
}

const ChunJieHongBaoJinBiLevel* ChunJieHongBaoCfg::getJinBiLevel(int32_t level) const
{
    for (const ChunJieHongBaoJinBiLevel& r : jinBiLevels_)
        if (r.minLevel <= level && level <= r.maxLevel)
            return &r;
    return nullptr;
}
