// The rewards of returning players by level band ("GameConfig/csv/ReturnReward/ReturnReward.csv", columns
// found by header name).
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct ReturnRewardCfgRecord
{
    int32_t id = -1;
    int32_t levelMin = 0;
    int32_t levelMax = 0;
    int32_t coolDownDays = 0;
    int32_t expA = 0;
    int32_t expB = 0;
    int32_t expC = 0;
    int32_t silverA = 0;
    int32_t silverB = 0;
    int32_t returnBuff = 0;
    std::map<int32_t, int32_t> tierActivity; // tier -> activity needed
    int32_t loginDrop1 = 0;
    int32_t loginDrop2 = 0;
    int32_t loginDrop3 = 0;
    int32_t loginDrop4 = 0;
    int32_t loginDrop5 = 0;
    int32_t doubleLoopCount = 0;
    std::vector<std::pair<int32_t, int32_t>> loginShowList; // item id, count
    std::vector<Tavik::String> loginDescs;
    int32_t activityShowA = 0;
    int32_t activityShowB = 0;
    std::vector<int32_t> loginBagSpaces;
};

class IReturnRewardCfg
{
public:
    virtual bool init() = 0;
    virtual const ReturnRewardCfgRecord* getById(int32_t id) const = 0;
    // The smallest id whose band holds the level.
    virtual const ReturnRewardCfgRecord* getByLevel(int32_t level) const = 0;
    // Tier -> (experience, silver) up to the tier after the reached one; reachedTier gets the reached tier or 0.
    virtual std::map<int32_t, std::pair<int32_t, int32_t>>
    calcRewards(const ReturnRewardCfgRecord* record, int32_t activity, int32_t level, int32_t* reachedTier) const = 0;

protected:
    ~IReturnRewardCfg() = default;
};
