// How a widget declares a property: one object per property of a widget class, with its name, help text,
// default text and write-XML flag, and a reflected binding over the widget's getter and setter whose kind the
// value type chooses. A widget's constructor adds its properties to its class's shared property set once, for
// the first widget of the class.
#pragma once

#include "weft/Colour.h"
#include "weft/MemberFunctionProperties.h"
#include "weft/Property.h"
#include "weft/PropertyReceiver.h"
#include "weft/UDim.h"
#include "weft/Vector.h"
#include "weft/Window.h"

#include "vela/ClassPropertyValue.h"

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

namespace Weft
{

class Image;

// The reflected kind of a value type and the flag word it passes.
template <class K, uint32_t Flags = 0>
struct BindingKindIs
{
    using Kind = K;
    static constexpr uint32_t flags = Flags;
};
template <class T, class = void>
struct WidgetBindingKind;
template <>
struct WidgetBindingKind<bool> : BindingKindIs<Vela::WeftBoolProperty, Vela::PF_WEFT_BOOL>
{
};
template <>
struct WidgetBindingKind<float> : BindingKindIs<Vela::RealProperty>
{
};
template <>
struct WidgetBindingKind<unsigned int> : BindingKindIs<Vela::IntProperty>
{
};
template <>
struct WidgetBindingKind<String> : BindingKindIs<Vela::WeftStringProperty, Vela::PF_WEFT_STRING>
{
};
template <>
struct WidgetBindingKind<const Image*> : BindingKindIs<Vela::WeftImageProperty, Vela::PF_WEFT_IMAGE>
{
};
template <>
struct WidgetBindingKind<UDim> : BindingKindIs<Vela::WeftUDimProperty>
{
};
template <>
struct WidgetBindingKind<Rect> : BindingKindIs<Vela::WeftRectProperty>
{
};
template <>
struct WidgetBindingKind<Size> : BindingKindIs<Vela::WeftSizeProperty>
{
};
template <>
struct WidgetBindingKind<colour> : BindingKindIs<Vela::WeftColourProperty>
{
};
template <>
struct WidgetBindingKind<ColourRect> : BindingKindIs<Vela::WeftColourRectProperty>
{
};
// Enumerations are integers with a name table.
template <class E>
struct WidgetBindingKind<E, std::enable_if_t<std::is_enum_v<E>>> : BindingKindIs<Vela::IntProperty>
{
};

// A window renderer's property is set on the window: the owner the reflection hands over is the window, whose
// renderer holds the value.
template <class R>
struct GetRendererPolicy
{
    static R* get(void* owner) { return static_cast<R*>(static_cast<Window*>(owner)->getWindowRenderer()); }
};

// The reflected property of kind P over a getter and a setter of the class the policy finds; null when the engine
// allocator has no memory (the property then gets a text binding when it is added to a set).
template <class P, class T, class Policy, class Getter, class Setter>
Vela::Property* makeMemberBinding(Setter setter, Getter getter, uint32_t flags, const Vela::TVelaName& name,
                                  const Vela::TVelaName& group)
{
    using Accessor = Vela::ClassPropertyValue<Policy, T, Getter, Setter, Vela::GetSetFunctionType<0>>;
    try
    {
        std::unique_ptr<Accessor> accessor(new Accessor(getter, setter));
        Vela::Property* property = new Vela::MemberFunctionProperty<P, T>(flags, name, group, nullptr, accessor.get());
        accessor.release();
        return property;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// One property of a widget (or window renderer) class. Derived classes give get and set, whose receiver is the
// window; the constructor of a concrete property binds it with bind or bindThroughRenderer.
class WidgetProperty : public Property
{
public:
    using Property::Property;

protected:
    // The binding of the value type T over the widget's getter and setter, with extra flag bits; names (value
    // order) are attached to an enumeration's binding.
    template <class W, class T, class Getter, class Setter>
    void bind(Setter setter, Getter getter, uint32_t extraFlags = 0,
              std::initializer_list<std::pair<const char*, int32_t>> names = {})
    {
        bindWith<Vela::GetClassPolicy<W>, T>(setter, getter, extraFlags, names);
    }
    // The same over a getter and a setter of the window's renderer of class R.
    template <class R, class T, class Getter, class Setter>
    void bindThroughRenderer(Setter setter, Getter getter, uint32_t extraFlags = 0,
                             std::initializer_list<std::pair<const char*, int32_t>> names = {})
    {
        bindWith<GetRendererPolicy<R>, T>(setter, getter, extraFlags, names);
    }

private:
    template <class Policy, class T, class Getter, class Setter>
    void bindWith(Setter setter, Getter getter, uint32_t extraFlags,
                  std::initializer_list<std::pair<const char*, int32_t>> names)
    {
        using Kind = WidgetBindingKind<T>;
        Vela::Property* binding = makeMemberBinding<typename Kind::Kind, T, Policy>(
            setter, getter, Kind::flags | extraFlags, Vela::TVelaName(d_name.toUtf8()), Vela::TVelaName());
        if (binding)
            for (const auto& name : names)
                binding->addEnumValue(name.first, name.second);
        setReflectedProperty(binding);
    }
};

} // namespace Weft
