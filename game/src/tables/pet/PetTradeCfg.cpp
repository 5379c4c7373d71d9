#include "tables/pet/PetTradeCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TableRead.h"

using namespace tables;

bool PetTradeCfg::load()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/PetTrade/PetTrade.csv", "Common/PetTradeCenter/PetTradeCfg", __LINE__,
                   "PetTradeCenterCfg::load GameConfig/csv/PetTrade/PetTrade.csv打开失败"))
        return false;
    records_.clear();
    lists_.clear();
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        PetTradeCfgRecord r;
        r.groupId = cellInt(csv, row, 0);
        r.itemId = cellInt(csv, row, 1);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellInt(csv, row, 4);
        r.value5 = cellInt(csv, row, 5);
        r.text = cellText(csv, row, 6);
        records_[r.groupId][r.itemId] = r;
        lists_[r.groupId].push_back(std::move(r));
    }
    return true;
}

const PetTradeCfgRecord* PetTradeCfg::getPetTradeRecord(int32_t itemId, int32_t groupId) const
{
    const auto group = records_.find(groupId);
    if (group == records_.end())
        return nullptr;
    return findIn(group->second, itemId);
}

const std::vector<PetTradeCfgRecord>& PetTradeCfg::getPetTradeList(int32_t groupId) const
{
    // A group absent from the file answers with one shared empty list; the table itself is not changed.
    static const std::vector<PetTradeCfgRecord> none;
    const auto it = lists_.find(groupId);
    return it == lists_.end() ? none : it->second;
}
