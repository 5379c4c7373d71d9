#include "tables/pass/SuoYaoTaCfg.h"

#include "config/TableLog.h"
#include "tables/TableRead.h"

using namespace tables;

bool SuoYaoTaCfg::initCfg()
{
    constexpr const char* kPath = "GameConfig/csv/SuoYaoTa/SuoYaoTa.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("Common/SuoYaoTa/SuoYaoTaCfg", __LINE__, "SuoYaoTaCfg::initCfg [%s]文件打开失败", kPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        SuoYaoTaRecord r;
        r.id = cellInt(csv, row, 0);
        r.text = cellText(csv, row, 1);
        r.valueA = cellInt(csv, row, 2);
        r.valueList = intList(cellText(csv, row, 3), "#");
        r.valueB = cellInt(csv, row, 4);
        r.valueC = cellInt(csv, row, 5);
        r.valueD = cellInt(csv, row, 6);
        r.floatValue = cellFloat(csv, row, 7);
        r.valueE = cellInt(csv, row, 8);
        r.valueF = cellInt(csv, row, 9);
        records_[r.id] = std::move(r);
    }
    return true;
}

const SuoYaoTaRecord* SuoYaoTaCfg::getRecord(int32_t id) const
{
    const auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}
