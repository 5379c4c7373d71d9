// What the activity tables' loaders share beyond the cell readers: the open that logs the usual missing-file
// line, the narrowing of file numbers to the widths the records keep, and the weighted pick over running sums
// of file weights.
#pragma once

#include "config/TableLog.h"
#include "tables/TablePieces.h"
#include "tables/TableRead.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace tables
{

// Opens path through the resource group "Config"; when it does not open, logs "<loader> [<shown>]文件打开失败"
// at level 5 under the table's source file and the given line (shown: the path itself unless the table names
// the file otherwise).
inline bool openLogged(Tavik::Csv& csv, const char* path, const char* source, int line, const char* loader,
                       const char* shown = nullptr)
{
    if (csv.open(path))
        return true;
    TABLE_ERROR(source, line, "%s [%s]文件打开失败", loader, shown ? shown : path);
    return false;
}

// The low 8 or 16 bits of a file number, as the records keep them.
inline uint8_t low8(int32_t value)
{
    return static_cast<uint8_t>(value);
}
inline int8_t low8s(int32_t value)
{
    return static_cast<int8_t>(value);
}
inline uint16_t low16(int32_t value)
{
    return static_cast<uint16_t>(value);
}
inline int16_t low16s(int32_t value)
{
    return static_cast<int16_t>(value);
}

// The first element of [first, last) at which the running sum of the weights exceeds draw (draw < sum); last
// when none does. The sum runs in 64 bits, so file weights cannot overflow it.
template <class It, class Weight>
It firstAboveDraw(It first, It last, int64_t draw, Weight weightOf)
{
    int64_t sum = 0;
    for (; first != last; ++first)
    {
        sum += weightOf(*first);
        if (draw < sum)
            return first;
    }
    return last;
}

// An element of a container chosen by rand() modulo its size; the container must not be empty.
template <class Container>
auto pickAtRandom(const Container& c) -> decltype(std::begin(c))
{
    auto it = std::begin(c);
    std::advance(it, static_cast<std::ptrdiff_t>(static_cast<size_t>(std::rand()) % c.size()));
    return it;
}

// The three score brackets of the all-server fights, value#lower#upper at ";": each bracket is handed to
// add(index 1 to 3, value, lower, upper) as it is read, so that those before a bad one stay. False, silently,
// unless there are exactly three of exactly three numbers with 0 <= lower < upper, each lower above the upper
// before it; the bounds are kept in 16 bits, and one that 16 bits cannot hold fails like a bad order.
template <class Add>
bool readScoreBrackets(const Tavik::String& cell, Add add)
{
    const auto fits16 = [](int32_t v)
    { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); };
    const std::vector<Tavik::String> pieces = split(cell, ";");
    if (pieces.size() != 3)
        return false;
    int16_t previousUpper = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        int32_t v[3];
        if (!readInts(pieces[i], "#", 3, v) || v[1] < 0 || v[1] >= v[2] || !fits16(v[1]) || !fits16(v[2]))
            return false;
        const auto lower = static_cast<int16_t>(v[1]);
        if (i > 0 && lower <= previousUpper)
            return false;
        previousUpper = static_cast<int16_t>(v[2]);
        add(static_cast<int32_t>(i + 1), v[0], lower, previousUpper);
    }
    return true;
}

} // namespace tables
