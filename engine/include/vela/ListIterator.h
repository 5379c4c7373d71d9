// Iterators handed out over an owner's container: current and end position and the container, with a
// has-more test and a get-and-advance step. They see the container live; changing it invalidates them.
#pragma once

#include <iterator>

namespace Vela
{

template <class C>
class ListIterator
{
public:
    using ValueType = typename C::value_type;

    explicit ListIterator(C& container) : current(container.begin()), end(container.end()), container(&container) {}
    virtual ~ListIterator() = default;

    bool hasMoreElements() const { return current != end; }
    // The element at the current position; the position moves on.
    ValueType getNext() { return *current++; }
    ValueType peekNext() const { return *current; }
    void moveNext() { ++current; }

protected:
    typename C::iterator current;
    typename C::iterator end;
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
    using KeyType = typename M::key_type;
    using MappedType = typename M::mapped_type;

    explicit MapIterator(M& container) : current(container.begin()), end(container.end()), container(&container) {}
    virtual ~MapIterator() = default;

    bool hasMoreElements() const { return current != end; }
    MappedType getNext() { return (current++)->second; }
    MappedType peekNextValue() const { return current->second; }
    KeyType peekNextKey() const { return current->first; }
    void moveNext() { ++current; }

protected:
    typename M::iterator current;
    typename M::iterator end;
    M* container;
};

} // namespace Vela
