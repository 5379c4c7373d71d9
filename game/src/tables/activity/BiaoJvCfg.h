#pragma once

#include "game/tables/activity/IBiaoJvCfg.h"

class BiaoJvCfg final : public IBiaoJvCfg
{
public:
    bool initCfg() override;
    bool pickTarget(int32_t value, int32_t unused, BiaoJvTarget* out) const override;
    int32_t getScaledValueA(int32_t value, int32_t factorKey, int32_t kind) const override;
    const BiaoJvMission* findMission(int32_t value) const override;
    int32_t getScaledValueB(int32_t value, int32_t factorKey, int32_t kind) const override;
    int32_t getExtraValue(int32_t value, int32_t kind) const override;
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    std::map<int32_t, BiaoJvMission> missions_;
};
