#include "tables/war/CandyCfg.h"

#include "tables/TableCells.h"
#include "tables/war/WarTableLoad.h"

using namespace tables;

void CandyCfg::create()
{
    Tavik::Csv csv(',');
    if (!openLogged(csv, "GameConfig\\csv\\Item\\CandyCombine.csv", "Common/WarSystem/Candy/CandyCfg", __LINE__,
                    "CandyCfg::create"))
        return;
    materialBIds_.clear();
    materialAIds_.clear();
    combinations_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CandyCombineRecord r;
        r.materialA = cellInt(csv, row, 0);
        r.materialB = cellInt(csv, row, 1);
        readNumberMap(cellText(csv, row, 2), r.column2Map);
        r.column3 = cellInt(csv, row, 3);
        if (row == 0)
        {
            productItemId_ = cellInt(csv, 0, 4);
            column5List_ = intList(cellText(csv, 0, 5), "#");
            column6Set_.clear();
            for (int32_t v : intList(cellText(csv, 0, 6), "#"))
                column6Set_.insert(v);
        }
        materialAIds_.insert(r.materialA);
        materialBIds_.insert(r.materialB);
        combinations_.push_back(std::move(r));
    }
}

const CandyCombineRecord* CandyCfg::findCombination(int32_t a, int32_t b) const
{
    const CandyCombineRecord* found = nullptr;
    for (const CandyCombineRecord& r : combinations_)
        if (r.materialA == a && r.materialB == b)
            found = &r;
    return found;
}
