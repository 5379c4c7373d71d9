// Eight-way direction codes (0 to 7) of entities on the map grid and their facing angles.
#pragma once

#include <cstdint>

struct GridPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

// Code 7 gives 3.0527778, code 3 gives -0.087222226, any other code d gives (d - 3) * 3.14 / 4 radians.
float directionToAngle(int code);
// The code of the step from one cell towards another; false (code untouched) when both are the same cell.
bool calcDirection(const GridPoint& from, const GridPoint& to, int& code);
// A half turn: 0..7 through 4, 5, 6, 7, 0, 1, 2, 3; any other code gives 0.
int oppositeDirection(int code);
