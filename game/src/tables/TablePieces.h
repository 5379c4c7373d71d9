// Compound cells read as a fixed number of numbers (the pieces converted the way atoi and atof read them, taken
// only when the cell cuts into the count a column asks for, so that a cell of another count writes nothing and
// the fields keep what they held): pairs, clock times and ranges; list cells of such entries; and cells matched
// against a table's fixed words.
#pragma once

#include "tables/TableRead.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <type_traits>
#include <vector>

namespace tables
{

// How many pieces a column asks for.
enum class Count : uint8_t
{
    Exactly,
    AtLeast,
};

inline bool countFits(size_t pieces, size_t n, Count count)
{
    return count == Count::Exactly ? pieces == n : pieces >= n;
}

// atoi of the first n pieces into out[0..n) when the pieces fit.
inline bool readInts(const std::vector<Tavik::String>& pieces, size_t n, int32_t* out, Count count = Count::Exactly)
{
    if (!countFits(pieces.size(), n, count))
        return false;
    for (size_t i = 0; i < n; ++i)
        out[i] = pieces[i].toInt();
    return true;
}
inline bool readInts(const Tavik::String& text, const char* separator, size_t n, int32_t* out,
                     Count count = Count::Exactly)
{
    return readInts(split(text, separator), n, out, count);
}

// atof of the first n pieces into out[0..n) when the pieces fit.
inline bool readFloats(const std::vector<Tavik::String>& pieces, size_t n, float* out, Count count = Count::Exactly)
{
    if (!countFits(pieces.size(), n, count))
        return false;
    for (size_t i = 0; i < n; ++i)
        out[i] = pieces[i].toFloat();
    return true;
}
inline bool readFloats(const Tavik::String& text, const char* separator, size_t n, float* out,
                       Count count = Count::Exactly)
{
    return readFloats(split(text, separator), n, out, count);
}

// The two numbers of a cell that cuts into exactly two pieces; otherwise false and both stay as they were.
inline bool exactPair(const Tavik::String& text, const char* separator, int32_t& first, int32_t& second)
{
    int32_t v[2];
    if (!readInts(text, separator, 2, v))
        return false;
    first = v[0];
    second = v[1];
    return true;
}

// The first two numbers of a cell cut at separator when it gives at least two; otherwise both stay as they
// were.
inline void leadingPair(const Tavik::String& text, const char* separator, int32_t& first, int32_t& second)
{
    int32_t v[2];
    if (!readInts(text, separator, 2, v, Count::AtLeast))
        return;
    first = v[0];
    second = v[1];
}

// hour:minute:second into the time's hour, minute and second when the cell cuts into three pieces (exactly, or
// at least); otherwise the time stays as it was.
inline bool readClock(const Tavik::String& text, std::tm& out, Count count = Count::Exactly)
{
    int32_t v[3];
    if (!readInts(text, ":", 3, v, count))
        return false;
    out.tm_hour = v[0];
    out.tm_min = v[1];
    out.tm_sec = v[2];
    return true;
}

// The hours and minutes of an h:m:s cell into out[0] and out[1]; nothing when it has fewer than three pieces.
inline void readClockHourMinute(const Tavik::String& cell, int32_t* out)
{
    const std::vector<Tavik::String> pieces = split(cell, ":");
    if (pieces.size() >= 3)
        readInts(pieces, 2, out, Count::AtLeast);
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
    readInts(p, n, entry.values, Count::AtLeast);
    entry.text = p[n];
    return true;
}

// low#high into the bounds (true); a cell of another count gives bounds that hold no value when compared signed
// (false), never those of another row.
inline bool readRangeOrNone(const Tavik::String& cell, int32_t& low, int32_t& high)
{
    low = std::numeric_limits<int32_t>::max();
    high = std::numeric_limits<int32_t>::min();
    int32_t v[2];
    if (!readInts(cell, "#", 2, v))
        return false;
    low = v[0];
    high = v[1];
    return true;
}

// The cell's entries at entrySeparator, each cut at pieceSeparator and handed to add in cell order.
template <class Add>
void forEachEntry(const Tavik::String& text, const char* entrySeparator, const char* pieceSeparator, Add&& add)
{
    for (const Tavik::String& entry : split(text, entrySeparator))
        add(split(entry, pieceSeparator));
}

// The pieces of each group of a cell: cut at groupSeparator, every group cut at pieceSeparator.
inline std::vector<std::vector<Tavik::String>> groups(const Tavik::String& text, const char* groupSeparator,
                                                      const char* pieceSeparator)
{
    std::vector<std::vector<Tavik::String>> out;
    forEachEntry(text, groupSeparator, pieceSeparator,
                 [&](std::vector<Tavik::String> pieces) { out.push_back(std::move(pieces)); });
    return out;
}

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

// key#value entries separated by ";": every entry of exactly two pieces sets its key (a later entry wins).
inline void readNumberMap(const Tavik::String& text, std::map<int32_t, int32_t>& out)
{
    forEachEntry(text, ";", "#",
                 [&](const std::vector<Tavik::String>& p)
                 {
                     if (p.size() == 2)
                         out[p[0].toInt()] = p[1].toInt();
                 });
}

// The entries of a list cell ("a#b;c#d") that cut into n numbers (exactly or at least), as arrays of n.
template <size_t N>
std::vector<std::array<int32_t, N>> intEntries(const Tavik::String& text, const char* entrySeparator,
                                               const char* pieceSeparator, Count count = Count::Exactly)
{
    std::vector<std::array<int32_t, N>> out;
    forEachEntry(text, entrySeparator, pieceSeparator,
                 [&](const std::vector<Tavik::String>& pieces)
                 {
                     std::array<int32_t, N> entry{};
                     if (readInts(pieces, N, entry.data(), count))
                         out.push_back(entry);
                 });
    return out;
}

// The entries of a list cell ("k#v#v;k#v") of at least two pieces, each as Group{key, values}: the first piece
// is the key and the others, in order, its values; shorter entries are skipped.
template <class Group>
std::vector<Group> keyedEntries(const Tavik::String& text, const char* entrySeparator = ";",
                                const char* pieceSeparator = "#")
{
    std::vector<Group> out;
    for (const std::vector<int32_t>& e : entryLists(text, entrySeparator, pieceSeparator))
        if (e.size() >= 2)
            out.push_back(Group{e[0], std::vector<int32_t>(e.begin() + 1, e.end())});
    return out;
}

// How a cell is matched against a table's fixed words.
enum class Match : uint8_t
{
    Bytes,  // the whole text, byte for byte
    NoCase, // the whole text, ignoring the case of Latin letters (double-byte characters compare as they are)
};

// The index of the first of the words that the text equals, or -1.
template <size_t N>
int32_t wordIndex(const Tavik::String& text, const char* const (&words)[N], Match match)
{
    for (size_t i = 0; i < N; ++i)
        if (match == Match::Bytes ? text == words[i] : text.compareNoCase(words[i]) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace tables
