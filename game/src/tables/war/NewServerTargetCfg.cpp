#include "tables/war/NewServerTargetCfg.h"

#include "config/TableLog.h"
#include "tables/Lookup.h"
#include "tables/TableCells.h"

using namespace tables;

bool CNewServerTargetCfg::loadData()
{
    targets_.clear();
    byGroup_.clear();
    byDay_.clear();
    allIds_.clear();
    constexpr const char* kPath = "GameConfig/csv/WarSystem/NewServerActv/NewServerTask.csv";
    Tavik::Csv csv(',');
    if (!csv.open(kPath))
    {
        TABLE_ERROR("..\\..\\..\\Common\\WarSystem\\NewServerActv\\NewServerTargetCfg", 33,
                    "CNewServerTargetCfg::loadData [%s]文件打开失败", kPath);
        return false;
    }
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t id = cellInt(csv, row, 0);
        NewServerTargetInfo& r = targets_[id]; // a later row of the id overwrites what it sets
        r.id = id;
        r.flag = cellInt(csv, row, 1) != 0;
        r.column2Value = cellInt(csv, row, 2);
        r.groupId = cellInt(csv, row, 3);
        r.column4Value = cellInt(csv, row, 4);
        r.column5Value = cellInt(csv, row, 5);
        r.day = cellInt(csv, row, 6);
        r.kind = cellInt(csv, row, 7);
        leadingPair(cellText(csv, row, 8), "#", r.rewardItemId, r.rewardCount);
        r.name = cellText(csv, row, 9);
        r.description = cellText(csv, row, 10);
        r.iconName = cellText(csv, row, 11);
        byGroup_[r.groupId].push_back(id);
        byDay_[r.day].push_back(id);
        allIds_.push_back(id);
    }
    return true;
}

const NewServerTargetInfo* CNewServerTargetCfg::getTargetInfo(int32_t id) const
{
    return findIn(targets_, id);
}

const std::vector<int32_t>* CNewServerTargetCfg::getTargetIdsByGroup(int32_t groupId) const
{
    return findIn(byGroup_, groupId);
}

const std::vector<int32_t>* CNewServerTargetCfg::getTargetIdsByDay(int32_t day) const
{
    return findIn(byDay_, day);
}
