#pragma once

#include "game/tables/activity/INianShouActvCfg.h"

class CNianShouActvCfg final : public INianShouActvCfg
{
public:
    bool init() override { return create(); }
    bool create() override;
    const NianShouActvInfo* getNianShouActvInfo() const override { return &info_; }
    void scaleKeyedPairs(int32_t percent) override;

private:
    NianShouActvInfo info_;
};
