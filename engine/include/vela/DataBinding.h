// Data binding: one value of a simple type wrapped in a compute node, so values can be bound to each other.
// When A is bound to B, reading B yields A's current value converted to B's type, and changing A makes B
// dirty so that its next read fetches the new value. Each node's in and out properties address the same
// value: the in plug can have a source, the out plug destinations, and the out plug depends on the in plug.
#pragma once

#include "vela/ColourValue.h"
#include "vela/ComputeNode.h"
#include "vela/Property.h"
#include "vela/Quaternion.h"
#include "vela/String.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"

#include <cstdint>

namespace Vela
{
namespace DataBinding
{

// Supplied by a node's owner: the conversion into the node's value (as the converter of the plugs the node
// makes itself) and the recomputation of the value behind an output.
class SimpleDataComputer : public PlugDataConverter
{
public:
    // The base does nothing.
    virtual void compute(Plug* output);
};

class SimpleDataBase : public ComputeNode
{
    VELA_DECLARE_CLASS()

public:
    SimpleDataBase() = default;
    ~SimpleDataBase() override;

    // Forwards to the computer when one is set.
    void compute(Plug* output) override;

    // The plugs of the in and out properties, made on first use.
    virtual Plug* getInPlug() = 0;
    virtual Plug* getOutPlug() = 0;
    virtual Property* getInProperty() const = 0;
    virtual Property* getOutProperty() const = 0;
    // Brings the value up to date: evaluates the out plug when it exists.
    virtual void update() = 0;

    void setComputer(SimpleDataComputer* newComputer) { computer = newComputer; }
    SimpleDataComputer* getComputer() const { return computer; }

    // Feeds target's in plug from this node's out plug when the target's converter accepts the pair; the
    // target's in plug is marked dirty and its out plug made either way, so its reads evaluate from now on.
    void bindTo(SimpleDataBase* target);

protected:
    // The existing plug of the property; else a new one, which takes the computer as its converter.
    Plug* getOwnPlug(const Property* property);

    // Registers the property set of a data class: an "in" property of PropertyClass over the value at offset
    // and an "out" property that depends on it. A registration that throws frees the set and passes the failure
    // on; in and out are set only once the set is registered.
    template <class PropertyClass>
    static void registerValueSet(const TVelaName& className, int32_t offset, Property*& in, Property*& out)
    {
        auto* inProperty = new PropertyClass(offset, 0, TVelaName("in"), className);
        auto* outProperty = new PropertyClass(offset, PF_OUTPUT, TVelaName("out"), className);
        registerValueSet(className, inProperty, outProperty);
        in = inProperty;
        out = outProperty;
    }
    static void registerValueSet(const TVelaName& className, Property* in, Property* out);

    SimpleDataComputer* computer = nullptr;
};

// The bound-value node of one type; the instances are listed below.
template <class T, int Kind = 0>
class TVelaBaseSimpleData : public SimpleDataBase
{
public:
    static ClassInfo sClassInfo;
    const ClassInfo* getClassInfo() const override { return &sClassInfo; }

    TVelaBaseSimpleData();
    explicit TVelaBaseSimpleData(const T& initial) : value(initial) {}

    // Stores the value and marks the in plug (when it exists) and everything downstream dirty.
    void set(const T& newValue);
    TVelaBaseSimpleData& operator=(const T& newValue)
    {
        set(newValue);
        return *this;
    }
    // Brings other up to date first.
    TVelaBaseSimpleData& operator=(const TVelaBaseSimpleData& other);
    T& get()
    {
        update();
        return value;
    }
    const T& get() const
    {
        const_cast<TVelaBaseSimpleData*>(this)->update();
        return value;
    }
    // Exact comparisons after bringing the values up to date (a NaN never compares equal).
    bool operator==(const T& other)
    {
        update();
        return value == other;
    }
    bool operator==(TVelaBaseSimpleData& other)
    {
        update();
        other.update();
        return value == other.value;
    }

    Plug* getInPlug() override { return getOwnPlug(inProperty); }
    Plug* getOutPlug() override { return getOwnPlug(outProperty); }
    Property* getInProperty() const override { return inProperty; }
    Property* getOutProperty() const override { return outProperty; }
    void update() override;

    // Only the value, through the in property.
    bool saveInputValues(Stream& stream) override;
    bool loadInputValues(Stream& stream) override;

    // The class's property set ("in", then "out" depending on it), registered with the property system.
    static void createPropertySet();
    // Takes the set out of the property system and deletes it.
    static void releasePropertySet();

private:
    T value;

    static Property* inProperty;
    static Property* outProperty;
};

using IntData = TVelaBaseSimpleData<int32_t, 0>;
using BoolData = TVelaBaseSimpleData<bool, 0>;
using CharData = TVelaBaseSimpleData<char, 0>;
using ShortData = TVelaBaseSimpleData<int16_t, 0>;
using RealData = TVelaBaseSimpleData<float, 0>;
using StringData = TVelaBaseSimpleData<String, 0>;
using Vector2Data = TVelaBaseSimpleData<Vector2, 0>;
using Vector3Data = TVelaBaseSimpleData<Vector3, 0>;
using Vector4Data = TVelaBaseSimpleData<Vector4, 0>;
using ColourValueData = TVelaBaseSimpleData<ColourValue, 0>;
using QuaternionData = TVelaBaseSimpleData<Quaternion, 0>;

extern template class TVelaBaseSimpleData<int32_t, 0>;
extern template class TVelaBaseSimpleData<bool, 0>;
extern template class TVelaBaseSimpleData<char, 0>;
extern template class TVelaBaseSimpleData<int16_t, 0>;
extern template class TVelaBaseSimpleData<float, 0>;
extern template class TVelaBaseSimpleData<String, 0>;
extern template class TVelaBaseSimpleData<Vector2, 0>;
extern template class TVelaBaseSimpleData<Vector3, 0>;
extern template class TVelaBaseSimpleData<Vector4, 0>;
extern template class TVelaBaseSimpleData<ColourValue, 0>;
extern template class TVelaBaseSimpleData<Quaternion, 0>;

// Factories and property sets of the eleven classes above, in that order.
void registerDataBindingClasses();
void unregisterDataBindingClasses();

} // namespace DataBinding
} // namespace Vela
