// The cutting-edge sprint (activity 100): "GameConfig/csv/WarSystem/NewServerActv/CuttingedgeSprint.csv" by
// position, sprints by index with a base award group and up to three tiers.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <utility>
#include <vector>

using SprintAwardList = std::vector<std::pair<int32_t, int32_t>>; // (item id, count)

struct CuttingedgeSprintTier
{
    int32_t low = 0;
    int32_t high = 0;
    SprintAwardList awards;
};

struct CuttingedgeSprintInfo
{
    uint8_t sprintIndex = 0;
    int32_t column1Value = 0;
    int32_t column2Value = 0;
    Tavik::String text; // the label of every award group
    SprintAwardList baseAwards;
    std::vector<CuttingedgeSprintTier> tiers; // at most three
    int32_t column4Value = 0;

    // Group 0 the base awards, group g the awards of tier g - 1; null beyond the tiers.
    const SprintAwardList* getGroupAwards(uint8_t group) const;
};
