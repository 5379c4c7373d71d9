#pragma once

#include "game/tables/dungeon/IFlyUpTrialCfg.h"

class FlyUpTrialCfg final : public IFlyUpTrialCfg
{
public:
    const FlyUpTrialBattleTypeRecord* getBattleTypeCfg(int32_t id) const override;
    const FlyUpTrialFBRecord* getTrialFBCfg(int32_t id) const override;
    const std::map<int32_t, FlyUpTrialFBRecord>* getTrialFBMap() const override { return &trialFBs_; }
    bool isSwitchOn() override;
    const FlyUpTrialGlobalSetting* getGlobalSetting(int32_t key) const override;

    // The battle types, then (only when they loaded) the trial dungeons. Nothing is logged.
    bool create();
    bool loadBattleTypeCfg();
    bool loadTrialFBCfg();
    static int32_t parseBattleGoalKind(const Tavik::String& text);

private:
    std::map<int32_t, FlyUpTrialBattleTypeRecord> battleTypes_;
    std::map<int32_t, FlyUpTrialFBRecord> trialFBs_;
    bool switchOn_ = false;
    std::map<int32_t, FlyUpTrialGlobalSetting> globalSettings_;
};
