#pragma once

#include "game/tables/team/ITeamCfg.h"

class TeamCfg final : public ITeamCfg
{
public:
    const std::map<int32_t, std::vector<TeamTargetCfgRecord>>* getTargetGroups() const override { return &groups_; }
    bool getLevelRange(int32_t id, int32_t index, int32_t playerLevel, int32_t& minimum,
                       int32_t& maximum) const override;
    bool getTarget(int32_t id, TeamTargetCfgRecord& out) const override;
    bool getTargetText(int32_t id, int32_t index, int32_t playerLevel, Tavik::String& out) const override;
    // True even when the file does not open (logged).
    bool initCfg();
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    std::map<int32_t, TeamTargetCfgRecord> targets_;
    std::map<int32_t, std::vector<TeamTargetCfgRecord>> groups_;
};
