#include "game/climgr/Direction.h"

float directionToAngle(int code)
{
    if (code == 7)
        return 3.0527778f;
    if (code == 3)
        return -0.087222226f;
    return static_cast<float>(code - 3) * 3.14f / 4.0f;
}

bool calcDirection(const GridPoint& from, const GridPoint& to, int& code)
{
    const int dx = to.x > from.x ? 1 : (to.x < from.x ? -1 : 0);
    const int dy = to.y > from.y ? 1 : (to.y < from.y ? -1 : 0);
    if (dx == 0 && dy == 0)
        return false;
    // The code whose angle (directionToAngle) is the step's angle: eighths of a turn from the x axis, plus 3.
    static constexpr int kEighths[3][3] = {
        {-3, -2, -1}, // dy = -1: dx = -1, 0, 1
        {4, 0, 0},    // dy = 0
        {3, 2, 1},    // dy = 1
    };
    code = (kEighths[dy + 1][dx + 1] + 3 + 8) % 8;
    return true;
}

int oppositeDirection(int code)
{
    static constexpr int kOpposite[8] = {4, 5, 6, 7, 0, 1, 2, 3};
    return code >= 0 && code <= 7 ? kOpposite[code] : 0;
}
