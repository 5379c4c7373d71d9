#include "tables/creation/CareerInfoWhenCreateCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"
#include "tables/creation/HeaderColumns.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kPath = "GameConfig/csv/Land/CareerInfoWhenLand.csv";

// In field order; the first equal header decides.
const std::vector<String> kHeaders = {
    "职业",      "武器介绍",        "职业介绍",        "职业介绍1",       "职业介绍2",      "展示武器1",
    "展示武器2", "职业对应的图标1", "职业对应的图标2", "职业对应的图标3", "职业对应的图标4"};

} // namespace

const CareerInfoWhenCreateCfgRecord* CareerInfoWhenCreateCfg::getCareerInfo(int32_t career) const
{
    return findIn(records_, career);
}

bool CareerInfoWhenCreateCfg::init()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, kPath, "Common/RaceCfg/CareerInfoWhenCreateCfg", __LINE__,
                   "CareerInfoWhenCreateCfg::init %s open failed", kPath))
        return false;
    records_.clear();
    const std::vector<int32_t> columns = matchHeaders(csv, kHeaders);
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        CareerInfoWhenCreateCfgRecord r;
        for (int32_t col = 0; col < static_cast<int32_t>(columns.size()); ++col)
        {
            const int32_t field = columns[static_cast<size_t>(col)];
            switch (field)
            {
            case 0:
                r.career = cellInt(csv, row, col);
                break;
            case 1:
                r.weaponDescription = cellText(csv, row, col);
                break;
            case 2:
                r.careerDescription = cellText(csv, row, col);
                break;
            case 3:
                r.careerDescription1 = cellText(csv, row, col);
                break;
            case 4:
                r.careerDescription2 = cellText(csv, row, col);
                break;
            case 5:
                r.showWeapon1 = cellInt(csv, row, col);
                break;
            case 6:
                r.showWeapon2 = cellInt(csv, row, col);
                break;
            default:
                if (field >= 7)
                    r.icons[static_cast<size_t>(field - 7)] = cellText(csv, row, col);
                break;
            }
        }
        records_.try_emplace(r.career, std::move(r));
    }
    return true;
}
