#pragma once

#include "game/tables/pass/ITPKillEnemyCfg.h"

#include "tavik/Csv.h"

class TPKillEnemyCfg final : public ITPKillEnemyCfg
{
public:
    const TPKillEnemyPassInfo* getThroughPassKillEnemy() const override { return &killEnemy_; }
    const TPKillEnemyPassInfo* getDuanWuPass() const override { return &duanWu_; }
    const ChallengeTheDeadInfo* getChallengeTheDead() const override { return &challenge_; }
    const FindTheOneInfo* getFindTheOne() const override { return &findTheOne_; }
    int32_t getChallengeTheDeadValue(int32_t first, int32_t second) const override;
    // True also when a file is missing (logged).
    virtual bool initCfg();
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    void loadChallengeTheDead();
    void loadFindTheOne();

    TPKillEnemyPassInfo killEnemy_;
    TPKillEnemyPassInfo duanWu_;
    ChallengeTheDeadInfo challenge_;
    FindTheOneInfo findTheOne_;
};
