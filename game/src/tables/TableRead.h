// What the table loaders share: cutting cells into pieces and pieces into numbers the way the C runtime's
// atoi and atof read them (leading blanks, the longest number at the front, 0 when there is none).
#pragma once

#include "tavik/Csv.h"
#include "tavik/SplitString.h"
#include "tavik/String.h"

#include <cstdint>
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

} // namespace tables
