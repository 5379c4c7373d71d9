#pragma once

#include "game/tables/activity/IJingWuCfg.h"

class JingWuCfg final : public IJingWuCfg
{
public:
    std::map<int32_t, JingWuInfo> getJingWuInfoMap() const override { return infoByLow_; }
    const JingWuRobot* getJingWuRobot(int32_t id) const override;
    const JingWuInfo* findJingWuInfo(int32_t value) const override;
    int32_t getJingWuSkill(int32_t id) const override;
    Tavik::String getRobotText(int32_t robotId) const override;
    int32_t getPairValueA(int32_t key, int32_t n) const override;
    int32_t getPairValueB(int32_t key, int32_t n) const override;
    // True also when a file is missing (logged).
    virtual bool initCfg();
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    std::map<int32_t, JingWuInfo> infoByLow_;
    std::map<int32_t, JingWuRobot> robotById_;
    std::map<int32_t, int32_t> skillMap_;
    std::map<int32_t, std::pair<int32_t, int32_t>> pairTableA_;
    std::map<int32_t, std::pair<int32_t, int32_t>> pairTableB_;
};
