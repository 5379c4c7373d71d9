// Compound cells read as a fixed number of numbers (the pieces converted the way atoi and atof read them, taken
// only when the cell cuts into the count a column asks for, so that a cell of another count writes nothing and
// the fields keep what they held), list cells of such entries, cells matched against a table's fixed words, and
// the lookup of a record by key.
#pragma once

#include "tables/TableRead.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

// The cell's entries at entrySeparator, each cut at pieceSeparator and handed to add in cell order.
template <class Add>
void forEachEntry(const Tavik::String& text, const char* entrySeparator, const char* pieceSeparator, Add&& add)
{
    for (const Tavik::String& entry : split(text, entrySeparator))
        add(split(entry, pieceSeparator));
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
// is the key and the others, in order, its values.
template <class Group>
std::vector<Group> keyedEntries(const Tavik::String& text, const char* entrySeparator, const char* pieceSeparator)
{
    std::vector<Group> out;
    forEachEntry(text, entrySeparator, pieceSeparator,
                 [&](const std::vector<Tavik::String>& pieces)
                 {
                     if (pieces.size() < 2)
                         return;
                     Group group{pieces[0].toInt(), {}};
                     for (size_t i = 1; i < pieces.size(); ++i)
                         group.values.push_back(pieces[i].toInt());
                     out.push_back(std::move(group));
                 });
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

// The record stored under key, or null.
template <class Map>
const typename Map::mapped_type* findRecord(const Map& map, const typename Map::key_type& key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace tables
