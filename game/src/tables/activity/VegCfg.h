#pragma once

#include "game/tables/activity/IVegCfg.h"

class VegCfg final : public IVegCfg
{
public:
    bool initCfg() override;
    const VegSettings* getCfg() const override { return &settings_; }
    const VegMonsterRecord* getMonster(int32_t id) const override;
    const VegGuidePath* getGuidePath(int32_t id) const override;
    int32_t getRandomMonsterId() const override;
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    bool loadVegCfg();
    bool loadGuidePath();
    bool loadMonster();

    VegSettings settings_;
    std::unordered_map<uint8_t, VegGuidePath> guidePaths_;
    std::map<int32_t, VegMonsterRecord> monsters_;
};
