#pragma once

#include "game/tables/activity/IDongWuBaoHuJiangLiCfg.h"

#include <unordered_map>

class DongWuBaoHuJiangLiCfg final : public IDongWuBaoHuJiangLiCfg
{
public:
    // The three files in order; false when one does not open or a refresh time is not h:m.
    bool create() override;
    const DongWuBaoHuRewardRecord* getRewardCfg(int32_t id) const override;
    const DongWuBaoHuBattleRecord* getBattleCfg(int32_t id) const override;
    const DongWuBaoHuRefreshCfg* getRefreshCfg() const override { return &refreshCfg_; }

private:
    std::unordered_map<int32_t, DongWuBaoHuRewardRecord> rewards_;
    std::unordered_map<int32_t, DongWuBaoHuBattleRecord> battles_;
    DongWuBaoHuRefreshCfg refreshCfg_;
};
