#include "tables/prize/Prize7DayCfg.h"

#include "tables/TableLoad.h"
#include "tables/prize/AwardList.h"

using namespace tables;

const Prize7DayCfgRecord* Prize7DayCfg::getDayPrize(uint32_t index) const
{
    return index < days_.size() ? &days_[index] : nullptr;
}

bool Prize7DayCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    TABLE_OPEN_OR_RETURN(csv, path, "Common/7DayPrizeCfg/7DayPrizeCfg", false, "Prize7DayCfg::create [%s]文件打开失败",
                         path ? path : "");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        Prize7DayCfgRecord r;
        r.day = cellInt(csv, row, 0);
        r.awards = awardList(cellText(csv, row, 1));
        r.value2 = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.text5 = cellText(csv, row, 5);
        r.value6 = cellInt(csv, row, 6);
        if (r.day >= 1 && r.day <= static_cast<int32_t>(days_.size()))
            days_[static_cast<size_t>(r.day - 1)] = std::move(r);
    }
    return true;
}

const PrizeUpGradeCfgRecord* PrizeUpGradeCfg::getStepPrize(uint32_t index) const
{
    return index < steps_.size() ? &steps_[index] : nullptr;
}

bool PrizeUpGradeCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    TABLE_OPEN_OR_RETURN(csv, path, "Common/7DayPrizeCfg/PrizeUpGradeCfg", false,
                         "PrizeUpGradeCfg::create [%s]文件打开失败", path ? path : "");
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PrizeUpGradeCfgRecord r;
        r.step = cellInt(csv, row, 0);
        r.awards = awardList(cellText(csv, row, 2));
        r.requiredLevel = cellInt(csv, row, 1);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        r.value6 = cellInt(csv, row, 6);
        r.text7 = cellText(csv, row, 7);
        if (r.step >= 1 && r.step <= static_cast<int32_t>(steps_.size()))
            steps_[static_cast<size_t>(r.step - 1)] = std::move(r);
    }
    return true;
}

bool PrizeFirstCostCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    TABLE_OPEN_OR_RETURN(csv, path, "Common/7DayPrizeCfg/PrizeUpGradeCfg", false,
                         "PrizeFirstCostConfig::create [%s]文件打开失败", path ? path : "");
    if (csv.rowCount() > 1)
        return false;
    // With no row the reader answers its defaults: a record of zeros without items.
    record_.value0 = cellInt(csv, 0, 0);
    record_.awards = awardList(cellText(csv, 0, 1));
    record_.value2 = cellInt(csv, 0, 2);
    record_.value3 = cellInt(csv, 0, 3);
    record_.value4 = cellInt(csv, 0, 4);
    return true;
}

bool PhonePrizeCfg::create(const char* path)
{
    Tavik::Csv csv(',');
    TABLE_OPEN_OR_RETURN(csv, path, "Common/ActivePrize/ActivePrizeCfg", false, "PhonePrizeCfg::create [%s]文件打开失败",
                         path ? path : "");
    if (csv.rowCount() > 1)
        return false;
    record_.value0 = cellInt(csv, 0, 0);
    record_.requiredLevel = cellInt(csv, 0, 1);
    record_.value2 = cellInt(csv, 0, 2);
    record_.awards = awardList(cellText(csv, 0, 3));
    record_.value4 = cellInt(csv, 0, 4);
    return true;
}
