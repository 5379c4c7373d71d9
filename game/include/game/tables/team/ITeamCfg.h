// The targets teams form for ("GameConfig/csv/team/teamTargetCfg.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct TeamTargetCfgRecord
{
    int32_t id = 0;
    int32_t groupId = 0;
    Tavik::String name;
    Tavik::String groupName;
    std::vector<Tavik::String> levelRanges; // "min#max", "@1" standing for the player's level
    Tavik::String limitDesc;
    Tavik::String timeDesc;
    Tavik::String countDesc; // "$" stands for the count
    int32_t extraValue = 0;
    int32_t countKind = 0;
    int32_t countParam = 0;
};

class ITeamCfg
{
public:
    // Every row by group, ascending group id, each group in file order.
    virtual const std::map<int32_t, std::vector<TeamTargetCfgRecord>>* getTargetGroups() const = 0;
    // The minimum and maximum of a target's range; false (outputs untouched) when there is none.
    virtual bool getLevelRange(int32_t id, int32_t index, int32_t playerLevel, int32_t& minimum,
                               int32_t& maximum) const = 0;
    virtual bool getTarget(int32_t id, TeamTargetCfgRecord& out) const = 0;
    // "name  min级-max级".
    virtual bool getTargetText(int32_t id, int32_t index, int32_t playerLevel, Tavik::String& out) const = 0;

protected:
    ~ITeamCfg() = default;
};
