#include "game/tables/war/DirectionName.h"

void getDirectionRotation(Tavik::String name, int32_t& x, int32_t& y, int32_t& z)
{
    struct Direction
    {
        const char* name;
        int32_t angle;
    };
    // Not evenly spaced: neighbours differ by 35 or 55 degrees.
    static const Direction kDirections[] = {
        {"左上", -170}, {"左", -135}, {"左下", -80}, {"下", -45}, {"右下", -10}, {"右", 45}, {"右上", 80}, {"上", 135},
    };
    for (const Direction& d : kDirections)
        if (name.compareNoCase(d.name) == 0)
        {
            x = 0;
            y = d.angle;
            z = 0;
            return;
        }
}
