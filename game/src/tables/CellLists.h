// Compound cells as lists of entries (pieces at ";", each cut at "#" into numbers) and sums of file values that
// cannot overflow.
#pragma once

#include "tables/TableRead.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace tables
{

// Every entry of the cell cut at entrySep, in order, as the atoi numbers of its pieces at pieceSep; an empty
// entry between two entrySep gives an empty list, an empty cell no entry.
inline std::vector<std::vector<int32_t>> entryLists(const Tavik::String& text, const char* entrySep = ";",
                                                    const char* pieceSep = "#")
{
    std::vector<std::vector<int32_t>> out;
    for (const Tavik::String& entry : split(text, entrySep))
        out.push_back(intList(entry, pieceSep));
    return out;
}

// The entries of at least two pieces as Entry{first number, the numbers after it}, in order; shorter entries
// are skipped.
template <class Entry>
std::vector<Entry> keyedEntries(const Tavik::String& text)
{
    std::vector<Entry> out;
    for (const std::vector<int32_t>& e : entryLists(text))
        if (e.size() >= 2)
            out.push_back(Entry{e[0], std::vector<int32_t>(e.begin() + 1, e.end())});
    return out;
}

// The first n values of v into out when v holds at least n; nothing otherwise.
template <class T>
void readAtLeast(const std::vector<T>& v, size_t n, T* out)
{
    if (v.size() < n)
        return;
    for (size_t i = 0; i < n; ++i)
        out[i] = v[i];
}

// The hours and minutes of an h:m:s cell into out[0] and out[1]; nothing when it has fewer than three pieces.
inline void readClockHourMinute(const Tavik::String& cell, int32_t* out)
{
    const std::vector<int32_t> v = intList(cell, ":");
    if (v.size() >= 3)
        readAtLeast(v, 2, out);
}

// a + b, held at the int32 limits instead of overflowing (weights and amounts come from files).
inline int32_t saturatingAdd(int32_t a, int32_t b)
{
    const int64_t sum = int64_t{a} + b;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// Whether lower <= value <= upper with all three read as unsigned 32-bit numbers.
inline bool inUnsignedRange(int32_t lower, int32_t value, int32_t upper)
{
    const auto v = static_cast<uint32_t>(value);
    return static_cast<uint32_t>(lower) <= v && v <= static_cast<uint32_t>(upper);
}

} // namespace tables
