// Walks over a container's range, and the same with a lock held for as long as any copy of the walker lives.
#pragma once

#include "plat/sync.h"

#include <memory>

namespace Vela
{

template <class Container>
class MapIterator
{
public:
    using Iterator = typename Container::const_iterator;

    MapIterator(Iterator begin, Iterator end) : current(begin), end(end) {}
    explicit MapIterator(const Container& c) : current(c.begin()), end(c.end()) {}

    bool hasMoreElements() const { return current != end; }
    const auto& peekNextKey() const { return current->first; }
    const auto& peekNextValue() const { return current->second; }
    // The value, then moves on.
    const auto& getNext() { return (current++)->second; }
    void moveNext() { ++current; }

    Iterator begin() const { return current; }
    Iterator finish() const { return end; }

private:
    Iterator current;
    Iterator end;
};

template <class Container>
class ListIterator
{
public:
    using Iterator = typename Container::const_iterator;

    explicit ListIterator(const Container& c) : current(c.begin()), end(c.end()) {}

    bool hasMoreElements() const { return current != end; }
    const auto& peekNext() const { return *current; }
    const auto& getNext() { return *current++; }
    void moveNext() { ++current; }

private:
    Iterator current;
    Iterator end;
};

// Holds the critical section from construction until the last copy is gone.
template <class Base>
class Locked : public Base
{
public:
    template <class Container>
    Locked(plat::CriticalSection& section, const Container& c)
        : Base((section.enter(), c)), hold(&section, [](plat::CriticalSection* s) { s->leave(); })
    {
    }

private:
    std::shared_ptr<plat::CriticalSection> hold;
};

template <class Container>
using MutexMapIterator = Locked<MapIterator<Container>>;
template <class Container>
using MutexListIterator = Locked<ListIterator<Container>>;

} // namespace Vela
