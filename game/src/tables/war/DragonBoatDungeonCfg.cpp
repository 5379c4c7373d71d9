#include "tables/war/DragonBoatDungeonCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/war/WarTableLoad.h"

using namespace tables;

void DragonBoatDungeonCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig\\csv\\WarSystem\\DragonBoatDungeon\\DragonBoatDungeonNode.csv",
                    "Common/WarSystem/DragonBoatDungeon/DragonBoatDungeonCfg", __LINE__,
                    "DragonBoatDungeonCfg::create"))
        return;
    nodes_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        DragonBoatNodeRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.image = cellText(csv, row, 2);
        r.closedTip = cellText(csv, row, 3);
        r.openTip = cellText(csv, row, 4);
        r.column5 = cellInt(csv, row, 5);
        exactPair(cellText(csv, row, 6), "#", r.column6A, r.column6B);
        exactPair(cellText(csv, row, 7), "#", r.column7A, r.column7B);
        if (row == 0)
        {
            const std::vector<int32_t> v = intList(cellText(csv, 0, 8), "#");
            column8A_ = v.size() == 3 ? v[0] : 0;
            column8B_ = v.size() == 3 ? v[1] : 0;
            column8C_ = v.size() == 3 ? v[2] : 0;
            column9_ = cellInt(csv, 0, 9);
            column10Set_.clear();
            for (int32_t value : intList(cellText(csv, 0, 10), "#"))
                column10Set_.insert(value);
            column11_ = cellInt(csv, 0, 11);
        }
        nodes_[r.id] = std::move(r);
    }
}

const DragonBoatNodeRecord* DragonBoatDungeonCfg::getNode(int32_t id) const
{
    return findIn(nodes_, id);
}

void DragonBoatDungeonCfg::getColumn8Values(int32_t& a, int32_t& b, int32_t& c) const
{
    a = column8A_;
    b = column8B_;
    c = column8C_;
}
