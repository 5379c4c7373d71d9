// The new-server targets (activity 98): "GameConfig/csv/WarSystem/NewServerActv/NewServerTask.csv" by position,
// targets by id with their ids listed by group, by server day and in file order.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct NewServerTargetInfo
{
    int32_t id = 0;
    bool flag = false;
    int32_t column2Value = 0;
    int32_t groupId = 0;
    int32_t column4Value = 0;
    int32_t column5Value = 0;
    int32_t day = 0;  // the server day the target is listed under
    int32_t kind = 0; // 2 or 3: limited to its day
    int32_t rewardItemId = 0;
    int32_t rewardCount = 0;
    Tavik::String name;
    Tavik::String description;
    Tavik::String iconName; // in "DynamicalIconImageSet"
};

class INewServerTargetCfg : public IWarCfg
{
public:
    virtual bool loadData() = 0;
    virtual const NewServerTargetInfo* getTargetInfo(int32_t id) const = 0;
    // Never null.
    virtual const std::vector<int32_t>* getAllTargetIds() const = 0;
    // Null when no row has the group or day.
    virtual const std::vector<int32_t>* getTargetIdsByGroup(int32_t groupId) const = 0;
    virtual const std::vector<int32_t>* getTargetIdsByDay(int32_t day) const = 0;

protected:
    ~INewServerTargetCfg() = default;
};
