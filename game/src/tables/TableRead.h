// What the table loaders share: cutting cells into pieces and pieces into numbers the way the C runtime's
// atoi and atof read them (leading blanks, the longest number at the front, 0 when there is none), and numbers
// made of file values brought into int range without an undefined case.
#pragma once

#include "tavik/Csv.h"
#include "tavik/SplitString.h"
#include "tavik/String.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tables
{

// The empty text, the default of every text cell.
inline const Tavik::String& emptyText()
{
    static const Tavik::String empty;
    return empty;
}

// The pieces of a cell cut at separator (an empty cell gives none, a separator at the end adds none).
inline std::vector<Tavik::String> split(const Tavik::String& text, const char* separator)
{
    std::vector<Tavik::String> pieces;
    Tavik::splitString(text, separator, pieces);
    return pieces;
}

// atoi of every piece, in order.
inline std::vector<int32_t> intList(const Tavik::String& text, const char* separator)
{
    std::vector<int32_t> out;
    for (const Tavik::String& piece : split(text, separator))
        out.push_back(piece.toInt());
    return out;
}

// atof of every piece, in order.
inline std::vector<float> floatList(const Tavik::String& text, const char* separator)
{
    std::vector<float> out;
    for (const Tavik::String& piece : split(text, separator))
        out.push_back(piece.toFloat());
    return out;
}

// Cell readers with the usual defaults: 0 for numbers, the empty text for texts.
inline int32_t cellInt(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    return csv.getInt(row, col, 0);
}
inline float cellFloat(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    return csv.getFloat(row, col, 0.0f);
}
inline const Tavik::String& cellText(const Tavik::Csv& csv, int32_t row, int32_t col)
{
    return csv.getString(row, col, emptyText());
}

// A 64-bit sum or product of file values, brought into int range.
inline int32_t clampToInt(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// a + b, held at the int32 limits instead of overflowing (weights and amounts come from files).
inline int32_t saturatingAdd(int32_t a, int32_t b)
{
    return clampToInt(int64_t{a} + b);
}

// A real number truncated toward zero into int range; not-a-number gives 0.
inline int32_t truncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Whether lower <= value <= upper with all three read as unsigned 32-bit numbers.
inline bool inUnsignedRange(int32_t lower, int32_t value, int32_t upper)
{
    const auto v = static_cast<uint32_t>(value);
    return static_cast<uint32_t>(lower) <= v && v <= static_cast<uint32_t>(upper);
}

} // namespace tables
