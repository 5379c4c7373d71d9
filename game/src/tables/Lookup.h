// The lookups of the tables: the address of the value stored under a key, or of the first row whose level band
// holds a level; null when there is none.
#pragma once

#include <cstdint>
#include <vector>

namespace tables
{

template <class Map>
const typename Map::mapped_type* findIn(const Map& map, const typename Map::key_type& key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Record needs minLevel and maxLevel, both included in the band.
template <class Record>
const Record* findLevelBand(const std::vector<Record>& rows, int32_t level)
{
    for (const Record& r : rows)
        if (r.minLevel <= level && level <= r.maxLevel)
            return &r;
    return nullptr;
}

} // namespace tables
