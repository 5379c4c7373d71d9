#include "tables/activity/ChangeShapeCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/ChangeShape/ChangeShapeCfg";
const char* const kGradeNumerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八"};

} // namespace

bool ChangeShapeCfg::create()
{
    constexpr const char* path = "GameConfig/csv/Transfiguration/Transfiguration.csv";
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, kSourceFile, __LINE__, "ChangeShapeCfg::create [%s] ChangeShapeCfg open error", path))
        return false;
    const int32_t columns = csv.getFieldCount();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        ChangeShapeCfgRecord r;
        // A file of more than 30 columns is read block by block into the same record.
        for (int32_t c = 0; c < columns; c += 30)
        {
            r.id = cellInt(csv, row, c);
            r.name = cellText(csv, row, c + 1);
            r.secondText = cellText(csv, row, c + 2);
            r.level = cellInt(csv, row, c + 3);
            for (int32_t i = 0; i < 3; ++i)
                r.values[i] = cellInt(csv, row, c + 4 + i);
            const int32_t grade = cellInt(csv, row, c + 7);
            if (grade > 8)
            {
                TABLE_ERROR(kSourceFile, __LINE__, "ChangeShapeCfg::create [%s] ChangeShapeCfg 配置出错   ", path);
                return false;
            }
            r.gradeText = kGradeNumerals[grade > 0 ? grade : 0];
            r.skillIds[0] = cellInt(csv, row, c + 8);
            r.skillIds[1] = cellInt(csv, row, c + 9);
            for (int32_t i = 0; i < SHAPE_ATTRIBUTE_COUNT; ++i)
            {
                r.bonuses[i].flat = cellInt(csv, row, c + 10 + 2 * i);
                r.bonuses[i].percent = cellFloat(csv, row, c + 11 + 2 * i);
            }
            r.enchantCost = cellInt(csv, row, c + 24);
            for (int32_t i = 1; i <= 4; ++i)
                r.extraValues[i] = cellInt(csv, row, c + 24 + i);
            r.flag = cellInt(csv, row, c + 29) <= 0;
        }
        records_[r.id] = std::move(r);
    }
    return true;
}

const ChangeShapeCfgRecord* ChangeShapeCfg::getChangeShapeCfg(int32_t id) const
{
    return findIn(records_, id);
}
