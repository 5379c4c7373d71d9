// Iterators handed out over an owner's container: current and end position and the container, with a
// has-more test and a get-and-advance step. They see the container live; changing it invalidates them. A const
// container type gives a read-only walk. The Mutex forms hold a critical section for as long as any copy lives.
#pragma once

#include "plat/sync.h"

#include <iterator>
#include <memory>
#include <utility>

namespace Vela
{

template <class C>
class ListIterator
{
public:
    using Iterator = decltype(std::declval<C&>().begin());

    explicit ListIterator(C& container) : current(container.begin()), end(container.end()), container(&container) {}
    virtual ~ListIterator() = default;

    bool hasMoreElements() const { return current != end; }
    // The element at the current position; the position moves on.
    auto& getNext() { return *current++; }
    auto& peekNext() const { return *current; }
    void moveNext() { ++current; }

protected:
    Iterator current;
    Iterator end;
    C* container;
};

template <class C>
class VectorIterator : public ListIterator<C>
{
public:
    using ListIterator<C>::ListIterator;
};

// Walks a map (or any container of key and value pairs) in its order: getNext gives the mapped value.
template <class M>
class MapIterator
{
public:
    using Iterator = decltype(std::declval<M&>().begin());

    explicit MapIterator(M& container) : current(container.begin()), end(container.end()), container(&container) {}
    virtual ~MapIterator() = default;

    bool hasMoreElements() const { return current != end; }
    auto& getNext() { return (current++)->second; }
    auto& peekNextValue() const { return current->second; }
    auto peekNextKey() const { return current->first; }
    void moveNext() { ++current; }

protected:
    Iterator current;
    Iterator end;
    M* container;
};

// Holds the critical section from construction until the last copy is gone.
template <class Base>
class Locked : public Base
{
public:
    template <class Container>
    Locked(plat::CriticalSection& section, Container& c)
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
