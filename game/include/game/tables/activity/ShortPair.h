#pragma once

#include <cstdint>

// Two signed 16-bit numbers; a number stored in one keeps its low 16 bits.
struct ShortPair
{
    int16_t first = 0;
    int16_t second = 0;
};
