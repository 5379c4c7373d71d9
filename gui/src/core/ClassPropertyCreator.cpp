#include "ClassPropertyCreator.h"

#include "weft/WidgetProperty.h"

namespace Vela
{

namespace
{

template <class P, class T, class Getter, class Setter>
Property* make(Setter setter, Getter getter, uint32_t flags, const TVelaName& name, const TVelaName& group)
{
    return Weft::makeMemberBinding<P, T, GetClassPolicy<Window>>(setter, getter, flags, name, group);
}

} // namespace

Property* createClassProperty(void (Window::*setter)(unsigned int), unsigned int (Window::*getter)() const,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<IntProperty, unsigned int>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(float), float (Window::*getter)() const, uint32_t flags,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<RealProperty, float>(setter, getter, flags, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::String&), const Weft::String& (Window::*getter)(),
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftStringProperty, Weft::String>(setter, getter, 0x80, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::String&),
                              const Weft::String& (Window::*getter)() const, uint32_t flags, const TVelaName& name,
                              const String&, const TVelaName& group)
{
    return make<WeftStringProperty, Weft::String>(setter, getter, flags, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::String&), Weft::String (Window::*getter)() const,
                              uint32_t flags, const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftStringProperty, Weft::String>(setter, getter, flags, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::Image*), const Weft::Image* (Window::*getter)() const,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftImageProperty, const Weft::Image*>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(bool), bool (Window::*getter)() const, uint32_t flags,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftBoolProperty, bool>(setter, getter, flags, name, group);
}

Property* createClassProperty(void (Window::*setter)(Weft::VerticalAlignment),
                              Weft::VerticalAlignment (Window::*getter)() const, const TVelaName& name, const String&,
                              const TVelaName& group)
{
    return make<WeftVerticalAlignmentProperty, Weft::VerticalAlignment>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(Weft::HorizontalAlignment),
                              Weft::HorizontalAlignment (Window::*getter)() const, const TVelaName& name, const String&,
                              const TVelaName& group)
{
    return make<WeftHorizontalAlignmentProperty, Weft::HorizontalAlignment>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::URect&), const Weft::URect& (Window::*getter)() const,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftURectProperty, Weft::URect>(setter, getter, PF_HIDDEN, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::UVector2&),
                              const Weft::UVector2& (Window::*getter)() const, const TVelaName& name, const String&,
                              const TVelaName& group)
{
    return make<WeftUVector2Property, Weft::UVector2>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::UVector2&), Weft::UVector2 (Window::*getter)() const,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftUVector2Property, Weft::UVector2>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::UDim&), const Weft::UDim& (Window::*getter)() const,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftUDimProperty, Weft::UDim>(setter, getter, PF_HIDDEN, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::UDim&), Weft::UDim (Window::*getter)() const,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftUDimProperty, Weft::UDim>(setter, getter, PF_HIDDEN, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::Vector3&),
                              const Weft::Vector3& (Window::*getter)() const, const TVelaName& name, const String&,
                              const TVelaName& group)
{
    return make<WeftVector3Property, Weft::Vector3>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(Weft::EnumTextParserType),
                              Weft::EnumTextParserType (Window::*getter)() const, const TVelaName& name, const String&,
                              const TVelaName& group)
{
    return make<IntProperty, Weft::EnumTextParserType>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(const Weft::UBox&), const Weft::UBox& (Window::*getter)() const,
                              const TVelaName& name, const String&, const TVelaName& group)
{
    return make<WeftUBoxProperty, Weft::UBox>(setter, getter, 0, name, group);
}

Property* createClassProperty(void (Window::*setter)(Weft::WindowUpdateMode),
                              Weft::WindowUpdateMode (Window::*getter)() const, const TVelaName& name, const String&,
                              const TVelaName& group)
{
    return make<IntProperty, Weft::WindowUpdateMode>(setter, getter, 0, name, group);
}

} // namespace Vela
