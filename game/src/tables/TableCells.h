// Compound cells the activity and event tables share: pairs, exact piece counts, groups of pieces, and
// numbers from file values brought into int range without an undefined case.
#pragma once

#include "tables/TableRead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <map>

namespace tables
{

// The pieces of each group of a cell: cut at groupSeparator, every group cut at pieceSeparator.
inline std::vector<std::vector<Tavik::String>> groups(const Tavik::String& text, const char* groupSeparator,
                                                      const char* pieceSeparator)
{
    std::vector<std::vector<Tavik::String>> out;
    for (const Tavik::String& group : split(text, groupSeparator))
        out.push_back(split(group, pieceSeparator));
    return out;
}

// The first two numbers of a cell cut at separator when it gives at least two; otherwise both stay as they
// were.
inline void leadingPair(const Tavik::String& text, const char* separator, int32_t& first, int32_t& second)
{
    const std::vector<int32_t> v = intList(text, separator);
    if (v.size() >= 2)
    {
        first = v[0];
        second = v[1];
    }
}

// The two numbers of a cell that cuts into exactly two pieces; otherwise false and both stay as they were.
inline bool exactPair(const Tavik::String& text, const char* separator, int32_t& first, int32_t& second)
{
    const std::vector<int32_t> v = intList(text, separator);
    if (v.size() != 2)
        return false;
    first = v[0];
    second = v[1];
    return true;
}

// hour:minute:second into the time's hour, minute and second when the cell cuts into exactly three pieces;
// otherwise the time stays as it was.
inline bool readClock(const Tavik::String& text, std::tm& out)
{
    const std::vector<int32_t> v = intList(text, ":");
    if (v.size() != 3)
        return false;
    out.tm_hour = v[0];
    out.tm_min = v[1];
    out.tm_sec = v[2];
    return true;
}

// key#value entries separated by ";": every entry of exactly two pieces sets its key (a later entry wins).
inline void readNumberMap(const Tavik::String& text, std::map<int32_t, int32_t>& out)
{
    for (const std::vector<Tavik::String>& p : groups(text, ";", "#"))
        if (p.size() == 2)
            out[p[0].toInt()] = p[1].toInt();
}

// A 64-bit sum or product of file values, brought into int range.
inline int32_t clampToInt(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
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

} // namespace tables
