#pragma once

#include "game/tables/activity/IPVPHuoDongCfg.h"

class PVPHuoDongCfg final : public IPVPHuoDongCfg
{
public:
    const PVPHuoDongCfgRecord* getHuoDongCfg(int32_t activityId) const override;
    const PVPHuoDongJiangLiRecord* getJiangLiCfg(int32_t value) const override;
    const PVPHuoDongAwardRecord* getAwardCfg() const override { return &award_; }

    // The activity records, then the tiers and the award settings; false only when the first file does not
    // open. Nothing is cleared first.
    bool create();
    void loadJiangLiCfg();
    void loadAwardCfg();

private:
    std::vector<PVPHuoDongCfgRecord> activities_;
    std::vector<PVPHuoDongJiangLiRecord> tiers_;
    PVPHuoDongAwardRecord award_;
};
