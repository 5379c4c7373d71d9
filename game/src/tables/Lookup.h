// The exact-key lookup of the tables: the address of the value stored under a key, or null.
#pragma once

namespace tables
{

template <class Map>
const typename Map::mapped_type* findIn(const Map& map, const typename Map::key_type& key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace tables
