#pragma once

#include <cstdint>

namespace Lindra
{

// A grid point: column and row. Paths are vectors of it, the goal first and the start last.
struct Point
{
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

} // namespace Lindra
