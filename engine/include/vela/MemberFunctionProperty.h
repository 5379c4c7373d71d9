// Properties whose value is reached through an accessor (usually a getter and setter of the owner class)
// instead of a field. P gives the text form, type id, size and binary form; T is what the accessor trades in.
// The owner is the value address minus the property's total offset.
#pragma once

#include "vela/BasicProperties.h"
#include "vela/ClassPropertyValue.h"
#include "vela/ObjectProperty.h"
#include "vela/PropertyValue.h"
#include "vela/StructProperty.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vela
{

template <class P, class T>
class MemberFunctionProperty : public P
{
public:
    // P's exchange type; T converts to and from it (an int property over an enumeration, for example).
    using ValueType = typename P::ValueType;

    // Takes ownership of the accessor. A struct-valued property replaces P's field children by children that
    // reach each component through the accessor.
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<T>* valueAccessor)
        : P(0, flags, name, className, notifier), accessor(valueAccessor)
    {
        static_assert(!std::is_base_of_v<EularAnglesProperty, P>, "Euler angles need their own sub-value policy");
        if constexpr (std::is_base_of_v<StructProperty, P>)
            replaceChildren();
    }
    ~MemberFunctionProperty() override
    {
        // The children's sub-value accessors never touch the parent accessor when they go.
        delete accessor;
        accessor = nullptr;
    }

    void fromString(const String& text, void* field) const override
    {
        void* owner = ownerOf(field);
        ValueType value = toValue(accessor->get(this, owner));
        P::fromString(text, &value);
        accessor->set(this, owner, fromValue(std::move(value)));
    }
    String toString(const void* field) const override
    {
        ValueType value = toValue(accessor->get(this, ownerOf(field)));
        return P::toString(&value);
    }
    void copyValue(const void* srcField, void* dstField) const override
    {
        accessor->set(this, ownerOf(dstField), accessor->get(this, ownerOf(srcField)));
    }
    void setValue(void* field, const void* value) const override
    {
        accessor->set(this, ownerOf(field), fromValue(*static_cast<const ValueType*>(value)));
    }
    void getValue(const void* field, void* value) const override
    {
        *static_cast<ValueType*>(value) = toValue(accessor->get(this, ownerOf(field)));
    }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override
    {
        ValueType value = toValue(accessor->get(this, ownerOf(field)));
        P::saveValue(&value, serialiser);
    }
    void loadValue(void* field, StreamSerialiser& serialiser) const override
    {
        void* owner = ownerOf(field);
        ValueType value = toValue(accessor->get(this, owner));
        P::loadValue(&value, serialiser);
        accessor->set(this, owner, fromValue(std::move(value)));
    }

    PropertyValue<T>* getAccessor() const { return accessor; }

protected:
    void* ownerOf(const void* field) const
    {
        return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(field) - uintptr_t(intptr_t(this->getOffset())));
    }
    static ValueType toValue(T value)
    {
        if constexpr (std::is_same_v<T, ValueType>)
            return value;
        else
            return static_cast<ValueType>(value);
    }
    static T fromValue(ValueType value)
    {
        if constexpr (std::is_same_v<T, ValueType>)
            return value;
        else
            return static_cast<T>(value);
    }

    PropertyValue<T>* accessor;

private:
    static constexpr size_t kComponents = sizeof(T) / sizeof(float);

    template <size_t... I>
    PropertyValue<float>* makeComponentAccessor(size_t index, std::index_sequence<I...>)
    {
        PropertyValue<float>* component = nullptr;
        ((index == I ? (component = new SubPropertyValue<T, float, SubValuePolicy<T, float, int(I)>>(accessor))
                     : nullptr),
         ...);
        return component;
    }

    void replaceChildren()
    {
        static_assert(sizeof(T) % sizeof(float) == 0, "struct values are made of floats");
        std::vector<TVelaName> names;
        for (Property* child : this->getChildren())
            names.push_back(child->getName());
        this->destroyChildren();
        for (size_t i = 0; i < names.size() && i < kComponents; ++i)
        {
            std::unique_ptr<PropertyValue<float>> component(
                makeComponentAccessor(i, std::make_index_sequence<kComponents>()));
            auto* child =
                new MemberFunctionProperty<RealProperty, float>(this->getFlags(), names[i], this->getClassName(),
                                                                static_cast<IPropertyNotifier*>(this), component.get());
            component.release();
            this->addChild(child);
        }
    }
};

// The object form: the referenced object comes from the accessor.
template <class P, class T>
class ObjectMemberFunctionProperty : public MemberFunctionProperty<P, T>
{
public:
    using MemberFunctionProperty<P, T>::MemberFunctionProperty;

    VelaObject* getObject(const void* field) const override
    {
        T value = this->accessor->get(this, this->ownerOf(field));
        if constexpr (std::is_pointer_v<T>)
            return value;
        else
            return value.get();
    }
};

namespace Detail
{
template <class F>
struct MemberFunctionClass;
template <class R, class C, class... A>
struct MemberFunctionClass<R (C::*)(A...)>
{
    using Type = C;
};
template <class R, class C, class... A>
struct MemberFunctionClass<R (C::*)(A...) const>
{
    using Type = C;
};
template <class R, class C, class... A>
struct MemberFunctionClass<R (C::*)(A...) noexcept>
{
    using Type = C;
};
template <class R, class C, class... A>
struct MemberFunctionClass<R (C::*)(A...) const noexcept>
{
    using Type = C;
};
} // namespace Detail

// A member-function property of class P over the owner's setter and getter: form 4 when the getter takes the
// property, else form 0. Object properties get the object form.
template <class P, class T, class Setter, class Getter>
Property* createMemberFunctionProperty(const TVelaName& name, const TVelaName& className, IPropertyNotifier* notifier,
                                       Setter setter, Getter getter, uint32_t flags = 0)
{
    using C = typename Detail::MemberFunctionClass<Setter>::Type;
    constexpr int form = std::is_invocable_v<Getter, const C*, const Property*> ? 4 : 0;
    using Accessor = ClassPropertyValue<GetClassPolicy<C>, T, Getter, Setter, GetSetFunctionType<form>>;
    std::unique_ptr<Accessor> accessor(new Accessor(getter, setter));
    Property* property;
    if constexpr (std::is_base_of_v<ObjectProperty, P>)
        property = new ObjectMemberFunctionProperty<P, T>(flags, name, className, notifier, accessor.get());
    else
        property = new MemberFunctionProperty<P, T>(flags, name, className, notifier, accessor.get());
    accessor.release();
    return property;
}

} // namespace Vela
