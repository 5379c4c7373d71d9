// The new-server treasure hunt (activity 102): the first row of "GameConfig/csv/WarSystem/NewServerActv/
// NewServerTreasure/NewServerTreasureClient.csv".
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct TreasurePosition
{
    int32_t mapId = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct NewServerTreasureInfo
{
    std::vector<int32_t> fragmentItemIds; // fragments 1, 2 and 3
    Tavik::String imageName;              // while the server's flag is clear
    Tavik::String altImageName;           // while it is set
    Tavik::String step3Text;
    Tavik::String step4Text; // each "$" stands for a place name
    Tavik::String step5Text;
    std::vector<Tavik::String> placeNames; // numbered from 1
    std::vector<int32_t> awardItemIds;
    int32_t targetId = 0;
    TreasurePosition targetPosition;

    // The NPC's text of a step of the hunt: step 3 while count is above 0, step 4 with every "$" replaced by
    // place name n (from 1), step 5; empty otherwise.
    Tavik::String npcText(int32_t step, int32_t n, int32_t count) const;
    // 1 to 3 for an item among the first three fragments; 0 for any other (a missing entry matches nothing).
    int32_t fragmentNumber(int32_t itemId) const;
};
