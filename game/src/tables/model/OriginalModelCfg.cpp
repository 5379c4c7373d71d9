#include "tables/model/OriginalModelCfg.h"

#include "tables/Lookup.h"
#include "tables/TablePieces.h"

using namespace tables;

int32_t OriginalModelCfg::getModel(int32_t id, int32_t variant) const
{
    const OriginalModelRecord* r = findIn(models_, id);
    if (r == nullptr)
        return 0;
    return variant == 0 ? r->model0 : variant == 1 ? r->model1 : 0;
}

bool OriginalModelCfg::create()
{
    Tavik::Csv csv(',');
    if (!csv.open("GameConfig/csv/WarSystem/OriginalModel/OriginalModel.csv"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        OriginalModelRecord r;
        r.id = csv.getInt(row, 0, -1);
        r.name = cellText(csv, row, 1);
        r.model0 = cellInt(csv, row, 2);
        r.model1 = cellInt(csv, row, 3);
        models_[r.id] = std::move(r);
    }
    return true;
}
