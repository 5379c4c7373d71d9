#pragma once

#include "game/tables/activity/INineHeadBattleCfg.h"

#include <map>

class CNineHeadBattleCfg final : public INineHeadBattleCfg
{
public:
    bool init() override { return reload(); }
    bool reload() override { return LoadBattleData(); }
    const NineHeadBattleRecord* getBattle(int32_t id) const override;
    int32_t getLinkedBattle(int32_t value) const override;

    // The load the manager's sequences run.
    bool create() { return init(); }
    bool LoadBattleData();

private:
    std::map<int32_t, NineHeadBattleRecord> battles_;
};
