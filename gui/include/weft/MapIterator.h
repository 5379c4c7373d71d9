// A read-only walk over a name-keyed table, with a start, a current and an end position; a new walk stands at
// the first entry.
#pragma once

#include <iterator>

namespace Weft
{

template <class Map>
class ConstMapIterator
{
public:
    using const_iterator = typename Map::const_iterator;

    explicit ConstMapIterator(const Map& map) : d_start(map.begin()), d_current(map.begin()), d_end(map.end()) {}

    const typename Map::key_type& key() const { return d_current->first; }
    const typename Map::mapped_type& value() const { return d_current->second; }
    bool isAtEnd() const { return d_current == d_end; }
    bool isAtStart() const { return d_current == d_start; }
    // Stays at the end.
    ConstMapIterator& next()
    {
        if (d_current != d_end)
            ++d_current;
        return *this;
    }
    // Stays at the start.
    ConstMapIterator& previous()
    {
        if (d_current != d_start)
            --d_current;
        return *this;
    }
    void toStart() { d_current = d_start; }
    void toEnd() { d_current = d_end; }

private:
    const_iterator d_start, d_current, d_end;
};

} // namespace Weft
