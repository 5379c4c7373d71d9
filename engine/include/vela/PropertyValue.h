// Accessors: what a member-function property reads and writes its value through, instead of a field. An
// accessor holds no value; it binds a property to where the value of an owner object lives.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/Property.h"

#include <cstring>
#include <type_traits>

namespace Vela
{

template <class T>
class PropertyValue : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    virtual ~PropertyValue() = default;
    // owner is the address of the owner object itself; property is the one the call is made for.
    virtual T get(const Property* property, void* owner) const = 0;
    virtual void set(const Property* property, void* owner, T value) const = 0;
};

// Component I (in storage order) of type C inside a struct value S; for a quaternion index 0 is w.
template <class S, class C, int I>
struct SubValuePolicy
{
    static_assert(std::is_trivially_copyable_v<S> && std::is_trivially_copyable_v<C>);
    static_assert(I >= 0 && (I + 1) * sizeof(C) <= sizeof(S), "component outside the struct");

    static C get(const S& whole)
    {
        C part;
        std::memcpy(&part, reinterpret_cast<const char*>(&whole) + I * sizeof(C), sizeof(C));
        return part;
    }
    static void set(S& whole, const C& part)
    {
        std::memcpy(reinterpret_cast<char*>(&whole) + I * sizeof(C), &part, sizeof(C));
    }
};

// One component of a struct value, read and written through the accessor of the whole value; the property
// passed in is the child, whose parent is the struct property the parent accessor serves.
template <class S, class C, class Policy>
class SubPropertyValue : public PropertyValue<C>
{
public:
    // The parent accessor is borrowed: its property outlives this one's.
    explicit SubPropertyValue(PropertyValue<S>* parentValue) : parent(parentValue) {}

    C get(const Property* property, void* owner) const override
    {
        return Policy::get(parent->get(property->getParent(), owner));
    }
    // Read-modify-write of the whole value: one parent get, one parent set.
    void set(const Property* property, void* owner, C value) const override
    {
        S whole = parent->get(property->getParent(), owner);
        Policy::set(whole, value);
        parent->set(property->getParent(), owner, whole);
    }

private:
    PropertyValue<S>* parent;
};

} // namespace Vela
