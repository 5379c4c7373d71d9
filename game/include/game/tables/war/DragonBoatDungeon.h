// The dragon-boat dungeon (activity 65): "GameConfig\csv\WarSystem\DragonBoatDungeon\DragonBoatDungeonNode.csv"
// (written with backslashes) by position: nodes by id and the first row's settings.
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct DragonBoatNodeRecord
{
    int32_t id = 0;
    Tavik::String name;
    Tavik::String image;     // an icon name holding ".png", or an image name
    Tavik::String closedTip; // while the node's state is 0
    Tavik::String openTip;
    int32_t column5 = 0;
    int32_t column6A = 0; // the two "#" parts of column 6, set only when there are exactly two
    int32_t column6B = 0;
    int32_t column7A = 0;
    int32_t column7B = 0;
};
