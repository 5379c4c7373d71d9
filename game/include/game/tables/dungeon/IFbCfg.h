// The dungeons ("GameConfig/csv/FB/FB.csv") and their random groups ("GameConfig/csv/FB/FBRandom.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct FbRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
    std::vector<int32_t> idList;
    int32_t param6 = 0;
    Tavik::String text7; // shown by the daily plan windows
    Tavik::String text8;
};

struct FbRandomRecord
{
    int32_t groupKey = 0;
    int32_t entryId = 0;
    int32_t param3 = 0;
    std::vector<int32_t> idList;
};

class IFbCfg
{
public:
    virtual const FbRecord* getFb(int32_t id) const = 0;
    virtual const std::map<int32_t, std::vector<FbRandomRecord>>& getRandomGroups() const = 0;
    // Whether some row of FB.csv had this value in column 2.
    virtual bool hasParam2(int32_t value) const = 0;
    // Whether the id (above 0) stands in the id list of some dungeon.
    virtual bool isInIdList(int32_t id) const = 0;

protected:
    ~IFbCfg() = default;
};
