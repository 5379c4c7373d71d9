#include "tables/war/CollectResCfg.h"

#include "tables/Lookup.h"
#include "tables/TableCells.h"
#include "tables/war/WarTableLoad.h"

using Tavik::String;
using namespace tables;

std::pair<int32_t, int32_t> CCollectResCfg::parsePair(const String& text)
{
    std::pair<int32_t, int32_t> out{0, 0};
    exactPair(text, "#", out.first, out.second);
    return out;
}

bool CCollectResCfg::LoadCollectResCfg()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig/csv/WarSystem/CollectRes/CollectRes.csv",
                    "Common/WarSystem/CollectRes/CollectResCfg", __LINE__, "CCollectResCfg::LoadCollectResCfg"))
        return false;
    records_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CollectResRecord r;
        r.id = cellInt(csv, row, 0);
        readNumberMap(cellText(csv, row, 1), r.pairMap1);
        r.list2 = intList(cellText(csv, row, 2), "#");
        r.value3 = cellInt(csv, row, 3);
        r.pair4 = parsePair(cellText(csv, row, 4));
        r.value5 = cellInt(csv, row, 5);
        r.list6 = intList(cellText(csv, row, 6), "#");
        r.value7 = cellInt(csv, row, 7);
        r.pair8 = parsePair(cellText(csv, row, 8));
        r.pair9 = parsePair(cellText(csv, row, 9));
        r.pair10 = parsePair(cellText(csv, row, 10));
        r.value11 = cellInt(csv, row, 11);
        if (row == 0)
        {
            firstRowValue12_ = cellInt(csv, 0, 12);
            firstRowValue13_ = cellInt(csv, 0, 13);
        }
        records_[r.id] = std::move(r);
    }
    return true;
}

const CollectResRecord* CCollectResCfg::getCollectResCfg(int32_t id) const
{
    return findIn(records_, id);
}
