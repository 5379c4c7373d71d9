// Compound cells as lists of entries (pieces at ";", each cut at "#" into numbers), ranges, sums of file values
// that cannot overflow, and the open of a table file that logs its failure.
#pragma once

#include "config/TableLog.h"
#include "tables/TableRead.h"

#include <cstdint>
#include <limits>
#include <type_traits>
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

// N numbers and then a text (entry.values has N elements), from a cell of at least N + 1 pieces at "#"; false,
// with nothing set, for fewer pieces. Further pieces are ignored.
template <class Entry>
bool readNumbersAndText(const Tavik::String& cell, Entry& entry)
{
    constexpr size_t n = std::extent_v<decltype(Entry::values)>;
    const std::vector<Tavik::String> p = split(cell, "#");
    if (p.size() < n + 1)
        return false;
    for (size_t i = 0; i < n; ++i)
        entry.values[i] = p[i].toInt();
    entry.text = p[n];
    return true;
}

// low#high into the bounds (true); a cell of another count gives bounds that hold no value when compared signed
// (false), never those of another row.
inline bool readRangeOrNone(const Tavik::String& cell, int32_t& low, int32_t& high)
{
    const std::vector<int32_t> v = intList(cell, "#");
    low = v.size() == 2 ? v[0] : std::numeric_limits<int32_t>::max();
    high = v.size() == 2 ? v[1] : std::numeric_limits<int32_t>::min();
    return v.size() == 2;
}

// Opens path through the resource group "Config"; when it does not open, logs format (its one %s: the path) at
// level 5 with the table's source file and the given line.
inline bool openOrLog(Tavik::Csv& csv, const char* path, const char* source, int line, const char* format)
{
    if (csv.open(path))
        return true;
    TABLE_ERROR(source, line, format, path);
    return false;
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
