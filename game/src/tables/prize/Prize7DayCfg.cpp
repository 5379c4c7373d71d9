#include "tables/prize/Prize7DayCfg.h"

#include "tables/TableOpen.h"
#include "tables/prize/AwardList.h"

using namespace tables;

namespace
{

// The fixed-slot load: read makes a record of each row, whose field slot carries its slot number (1..N); a row
// naming no slot changes nothing, a later row of a slot overwrites it whole.
template <class Record, size_t N, class Read>
bool loadSlots(const char* path, const char* sourceFile, const char* message, std::array<Record, N>& slots,
               int32_t Record::*slotField, Read&& read)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, sourceFile, __LINE__, message, path ? path : ""))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        Record r = read(csv, row);
        const int32_t slot = r.*slotField;
        if (slot >= 1 && slot <= static_cast<int32_t>(N))
            slots[static_cast<size_t>(slot - 1)] = std::move(r);
    }
    return true;
}

// The single-row load: a file of more than one row is refused without a line; with no row the reader's
// defaults give a record of zeros.
template <class Record, class Read>
bool loadSingleRow(const char* path, const char* sourceFile, const char* message, Record& record, Read&& read)
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, path, sourceFile, __LINE__, message, path ? path : ""))
        return false;
    if (csv.rowCount() > 1)
        return false;
    read(csv, record);
    return true;
}

} // namespace

const Prize7DayCfgRecord* Prize7DayCfg::getDayPrize(uint32_t index) const
{
    return index < days_.size() ? &days_[index] : nullptr;
}

bool Prize7DayCfg::create(const char* path)
{
    return loadSlots(path, "Common/7DayPrizeCfg/7DayPrizeCfg", "Prize7DayCfg::create [%s]文件打开失败", days_,
                     &Prize7DayCfgRecord::day,
                     [](const Tavik::Csv& csv, int32_t row)
                     {
                         Prize7DayCfgRecord r;
                         r.day = cellInt(csv, row, 0);
                         r.awards = awardList(cellText(csv, row, 1));
                         r.value2 = cellInt(csv, row, 2);
                         r.value3 = cellInt(csv, row, 3);
                         r.value4 = cellInt(csv, row, 4);
                         r.text5 = cellText(csv, row, 5);
                         r.value6 = cellInt(csv, row, 6);
                         return r;
                     });
}

const PrizeUpGradeCfgRecord* PrizeUpGradeCfg::getStepPrize(uint32_t index) const
{
    return index < steps_.size() ? &steps_[index] : nullptr;
}

bool PrizeUpGradeCfg::create(const char* path)
{
    return loadSlots(path, "Common/7DayPrizeCfg/PrizeUpGradeCfg", "PrizeUpGradeCfg::create [%s]文件打开失败", steps_,
                     &PrizeUpGradeCfgRecord::step,
                     [](const Tavik::Csv& csv, int32_t row)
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
                         return r;
                     });
}

bool PrizeFirstCostCfg::create(const char* path)
{
    return loadSingleRow(path, "Common/7DayPrizeCfg/PrizeUpGradeCfg", "PrizeFirstCostConfig::create [%s]文件打开失败",
                         record_,
                         [](const Tavik::Csv& csv, PrizeFirstCostCfgRecord& r)
                         {
                             r.value0 = cellInt(csv, 0, 0);
                             r.awards = awardList(cellText(csv, 0, 1));
                             r.value2 = cellInt(csv, 0, 2);
                             r.value3 = cellInt(csv, 0, 3);
                             r.value4 = cellInt(csv, 0, 4);
                         });
}

bool PhonePrizeCfg::create(const char* path)
{
    return loadSingleRow(path, "Common/ActivePrize/ActivePrizeCfg", "PhonePrizeCfg::create [%s]文件打开失败", record_,
                         [](const Tavik::Csv& csv, PhonePrizeCfgRecord& r)
                         {
                             r.value0 = cellInt(csv, 0, 0);
                             r.requiredLevel = cellInt(csv, 0, 1);
                             r.value2 = cellInt(csv, 0, 2);
                             r.awards = awardList(cellText(csv, 0, 3));
                             r.value4 = cellInt(csv, 0, 4);
                         });
}
