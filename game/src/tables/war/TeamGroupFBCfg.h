#pragma once

#include "game/tables/dungeon/AIActionCfgRecord.h"
#include "game/tables/war/TeamGroupFB.h"
#include "war/WarCfgClass.h"

#include <map>
#include <memory>

class TeamGroupFBCfg final : public WarCfgBase<TeamGroupFBCfg, 38>
{
public:
    virtual ~TeamGroupFBCfg() = default;
    void create() override
    {
        loadTeamGroupFB();
        loadTeamGroupFBAction();
    }

    const TeamGroupFBRecord* getTeamGroupFB(int32_t id) const;
    const AIActionCfgRecord* getAction(int32_t id) const;
    // A dungeon id other than the given one, drawn with rand(); 0 when there is none.
    int32_t randomOtherId(int32_t id) const;
    // Whether a dungeon's range holds the value, all compared unsigned.
    bool isInAnyRange(uint32_t value) const;

    void loadTeamGroupFB();       // silent when the file is missing
    void loadTeamGroupFBAction(); // the first row of an action id wins

private:
    std::map<int32_t, TeamGroupFBRecord> dungeons_;
    std::map<int32_t, std::unique_ptr<AIActionCfgRecord>> actions_; // owned by the table
};

WAR_CFG_CLASS(38, TeamGroupFBCfg)
