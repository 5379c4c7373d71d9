#pragma once

#include <cstdint>

// A map grid cell.
struct GridPoint
{
    int32_t x = 0;
    int32_t y = 0;
};
