// Member-function properties over the GUI's composite values (UDim, Vector3, UVector2, URect, UBox, colour,
// ColourRect, Size, Rect): every
// read and write goes through an accessor (a window's getter and setter in practice), and each component is a
// child property whose accessor reads and writes the whole value through its parent's. Writing the leaf
// UnifiedAreaRect.Min.X.Scale calls the window's getter three times and its setter once.
#pragma once

#include "weft/PropertyKinds.h"

#include "vela/MemberFunctionProperty.h"

#include <memory>

namespace Vela
{

// A float component of a composite value: its text is the whole component, so writing it needs no read first
// (the path UnifiedAreaRect.Min.X.Scale reads the area three times and writes it once).
class WeftLeafProperty : public MemberFunctionProperty<RealProperty, float>
{
public:
    using MemberFunctionProperty::MemberFunctionProperty;
    void fromString(const String& text, void* field) const override
    {
        float value = 0.0f;
        RealProperty::fromString(text, &value);
        accessor->set(this, ownerOf(field), value);
    }
};

template <class P, class T>
class WeftCompositeMemberFunctionProperty : public P
{
public:
    using ValueType = T;

    // Takes ownership of the accessor; the kind's own children are dropped.
    WeftCompositeMemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                                        IPropertyNotifier* notifier, PropertyValue<T>* valueAccessor)
        : P(0, flags, name, className, notifier), accessor(valueAccessor)
    {
        clearChildren();
    }
    ~WeftCompositeMemberFunctionProperty() override
    {
        this->destroyChildren();
        delete accessor;
        accessor = nullptr;
    }

    void fromString(const String& text, void* field) const override
    {
        void* owner = ownerOf(field);
        T value = accessor->get(this, owner);
        P::fromString(text, &value);
        accessor->set(this, owner, value);
    }
    String toString(const void* field) const override
    {
        T value = accessor->get(this, ownerOf(field));
        return P::toString(&value);
    }
    void copyValue(const void* srcField, void* dstField) const override
    {
        accessor->set(this, const_cast<void*>(dstField), accessor->get(this, const_cast<void*>(srcField)));
    }
    void setValue(void* field, const void* value) const override
    {
        accessor->set(this, field, *static_cast<const T*>(value));
    }
    void getValue(const void* field, void* value) const override
    {
        *static_cast<T*>(value) = accessor->get(this, const_cast<void*>(field));
    }
    // The floats of the value, raw, as one item of sizeof(T) bytes.
    void saveValue(const void* field, StreamSerialiser& serialiser) const override
    {
        T value = accessor->get(this, ownerOf(field));
        serialiser.writeData(&value, sizeof(T), 1);
    }
    void loadValue(void* field, StreamSerialiser& serialiser) const override
    {
        void* owner = ownerOf(field);
        T value = accessor->get(this, owner);
        serialiser.readData(&value, sizeof(T), 1);
        accessor->set(this, owner, value);
    }

    PropertyValue<T>* getAccessor() const { return accessor; }
    // Deletes every child (their notifier links cleared first).
    void clearChildren() { this->destroyChildren(); }

protected:
    // Adds the child for component N of kind ChildP over C, reporting its changes through this property.
    template <int N, class ChildP, class C>
    void addSubProperty(const char* childName)
    {
        std::unique_ptr<PropertyValue<C>> sub(new SubPropertyValue<T, C, SubValuePolicy<T, C, N>>(accessor));
        Property* child;
        if constexpr (std::is_same_v<ChildP, RealProperty>)
            child = new WeftLeafProperty(this->getFlags(), TVelaName(childName), this->getClassName(),
                                         static_cast<IPropertyNotifier*>(this), sub.get());
        else
            child = new MemberFunctionProperty<ChildP, C>(this->getFlags(), TVelaName(childName), this->getClassName(),
                                                          static_cast<IPropertyNotifier*>(this), sub.get());
        sub.release();
        this->addChild(child);
    }

    void* ownerOf(const void* field) const
    {
        return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(field) - uintptr_t(intptr_t(this->getOffset())));
    }

    PropertyValue<T>* accessor;
};

template <>
class MemberFunctionProperty<WeftUDimProperty, Weft::UDim>
    : public WeftCompositeMemberFunctionProperty<WeftUDimProperty, Weft::UDim>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::UDim>* valueAccessor);
};

template <>
class MemberFunctionProperty<WeftVector3Property, Weft::Vector3>
    : public WeftCompositeMemberFunctionProperty<WeftVector3Property, Weft::Vector3>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::Vector3>* valueAccessor);
};

template <>
class MemberFunctionProperty<WeftUVector2Property, Weft::UVector2>
    : public WeftCompositeMemberFunctionProperty<WeftUVector2Property, Weft::UVector2>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::UVector2>* valueAccessor);
};

template <>
class MemberFunctionProperty<WeftURectProperty, Weft::URect>
    : public WeftCompositeMemberFunctionProperty<WeftURectProperty, Weft::URect>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::URect>* valueAccessor);
};

template <>
class MemberFunctionProperty<WeftUBoxProperty, Weft::UBox>
    : public WeftCompositeMemberFunctionProperty<WeftUBoxProperty, Weft::UBox>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::UBox>* valueAccessor);
};

template <>
class MemberFunctionProperty<WeftColourProperty, Weft::colour>
    : public WeftCompositeMemberFunctionProperty<WeftColourProperty, Weft::colour>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::colour>* valueAccessor);
};

template <>
class MemberFunctionProperty<WeftColourRectProperty, Weft::ColourRect>
    : public WeftCompositeMemberFunctionProperty<WeftColourRectProperty, Weft::ColourRect>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::ColourRect>* valueAccessor);
};

template <>
class MemberFunctionProperty<WeftSizeProperty, Weft::Size>
    : public WeftCompositeMemberFunctionProperty<WeftSizeProperty, Weft::Size>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::Size>* valueAccessor);
};

template <>
class MemberFunctionProperty<WeftRectProperty, Weft::Rect>
    : public WeftCompositeMemberFunctionProperty<WeftRectProperty, Weft::Rect>
{
public:
    MemberFunctionProperty(uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier, PropertyValue<Weft::Rect>* valueAccessor);
};

} // namespace Vela
