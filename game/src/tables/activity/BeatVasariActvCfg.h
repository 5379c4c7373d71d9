#pragma once

#include "game/tables/activity/IBeatVasariActvCfg.h"

#include <map>

class CBeatVasariActvCfg final : public IBeatVasariActvCfg
{
public:
    bool init() override { return reload(); }
    bool reload() override { return LoadActvData() && LoadEggNPCData() && LoadBattleData(); }
    const BeatVasariActvRecord* getActvData() const override { return &actv_; }
    const BeatVasariEggNpcRecord* getEggNpc(int32_t id) const override;
    const BeatVasariBattleRecord* getBattle(int32_t id) const override;

    // The load the manager's sequences run.
    bool create() { return init(); }
    bool LoadActvData();
    bool LoadEggNPCData();
    bool LoadBattleData();

private:
    BeatVasariActvRecord actv_;
    std::map<int32_t, BeatVasariEggNpcRecord> eggNpcs_;
    std::map<int32_t, BeatVasariBattleRecord> battles_;
};
