#pragma once

#include "game/tables/activity/IReturnRewardCfg.h"

class ReturnRewardCfg final : public IReturnRewardCfg
{
public:
    virtual ~ReturnRewardCfg() = default;
    bool init() override;
    const ReturnRewardCfgRecord* getById(int32_t id) const override;
    const ReturnRewardCfgRecord* getByLevel(int32_t level) const override;
    std::map<int32_t, std::pair<int32_t, int32_t>> calcRewards(const ReturnRewardCfgRecord* record, int32_t activity,
                                                               int32_t level, int32_t* reachedTier) const override;
    // The load the manager's sequences run.
    bool create() { return init(); }

private:
    std::map<int32_t, ReturnRewardCfgRecord> records_;
};
