// Points of movement: map positions in grid cells with fractions, and their wire forms.
#pragma once

#include <cstdint>

struct MovePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// Two points lie in the same cell when both coordinates, cut towards zero, are equal.
inline bool sameCell(const MovePoint& a, const MovePoint& b)
{
    return static_cast<int>(a.x) == static_cast<int>(b.x) && static_cast<int>(a.y) == static_cast<int>(b.y);
}

// A point of the wire holds hundredths of a cell in 16 bits: 0 to 655.35 cells.
inline constexpr float kWirePointMax = 655.35f;
inline bool fitsWirePoint(const MovePoint& p)
{
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= kWirePointMax && p.y <= kWirePointMax;
}
