// A map kept as one vector of (key, value) pairs sorted by key and unique by key: binary search on lookup,
// moves on insertion and removal. Small maps that are read far more often than they change.
#pragma once

#include "vela/STLAllocator.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vela
{

template <class K, class V, class Less = std::less<K>>
class VectorMap
{
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using Storage = std::vector<value_type, STLAllocator<value_type>>;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    iterator begin() { return pairs.begin(); }
    iterator end() { return pairs.end(); }
    const_iterator begin() const { return pairs.begin(); }
    const_iterator end() const { return pairs.end(); }
    size_t size() const { return pairs.size(); }
    bool empty() const { return pairs.empty(); }
    void clear() { pairs.clear(); }

    // The first pair whose key is not less than key.
    iterator lowerBound(const K& key)
    {
        return std::lower_bound(pairs.begin(), pairs.end(), key,
                                [](const value_type& pair, const K& k) { return Less()(pair.first, k); });
    }
    const_iterator lowerBound(const K& key) const
    {
        return std::lower_bound(pairs.begin(), pairs.end(), key,
                                [](const value_type& pair, const K& k) { return Less()(pair.first, k); });
    }
    iterator find(const K& key)
    {
        iterator it = lowerBound(key);
        return it != pairs.end() && !Less()(key, it->first) ? it : pairs.end();
    }
    const_iterator find(const K& key) const
    {
        const_iterator it = lowerBound(key);
        return it != pairs.end() && !Less()(key, it->first) ? it : pairs.end();
    }
    // The value of key, inserted value-initialised at its sorted place when absent.
    V& operator[](const K& key)
    {
        iterator it = lowerBound(key);
        if (it == pairs.end() || Less()(key, it->first))
            it = pairs.insert(it, value_type(key, V()));
        return it->second;
    }
    iterator erase(iterator position) { return pairs.erase(position); }
    iterator erase(iterator first, iterator last) { return pairs.erase(first, last); }

private:
    Storage pairs;
};

} // namespace Vela
