// The reflected property of a window property, built over the window's getter and setter: one creator per
// shape of getter, each fixing the kind and completing the flags.
#pragma once

#include "weft/Window.h"

#include "vela/Property.h"

namespace Vela
{

using Weft::Window;

Property* createClassProperty(void (Window::*setter)(unsigned int), unsigned int (Window::*getter)() const,
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(float), float (Window::*getter)() const, uint32_t flags,
                              const TVelaName& name, const String& description, const TVelaName& group);
// Over a non-const getter: always 0x180.
Property* createClassProperty(void (Window::*setter)(const Weft::String&), const Weft::String& (Window::*getter)(),
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::String&),
                              const Weft::String& (Window::*getter)() const, uint32_t flags, const TVelaName& name,
                              const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::String&), Weft::String (Window::*getter)() const,
                              uint32_t flags, const TVelaName& name, const String& description,
                              const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::Image*), const Weft::Image* (Window::*getter)() const,
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(bool), bool (Window::*getter)() const, uint32_t flags,
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(Weft::VerticalAlignment),
                              Weft::VerticalAlignment (Window::*getter)() const, const TVelaName& name,
                              const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(Weft::HorizontalAlignment),
                              Weft::HorizontalAlignment (Window::*getter)() const, const TVelaName& name,
                              const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::URect&), const Weft::URect& (Window::*getter)() const,
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::UVector2&),
                              const Weft::UVector2& (Window::*getter)() const, const TVelaName& name,
                              const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::UVector2&), Weft::UVector2 (Window::*getter)() const,
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::UDim&), const Weft::UDim& (Window::*getter)() const,
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::UDim&), Weft::UDim (Window::*getter)() const,
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::Vector3&),
                              const Weft::Vector3& (Window::*getter)() const, const TVelaName& name,
                              const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(Weft::EnumTextParserType),
                              Weft::EnumTextParserType (Window::*getter)() const, const TVelaName& name,
                              const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(const Weft::UBox&), const Weft::UBox& (Window::*getter)() const,
                              const TVelaName& name, const String& description, const TVelaName& group);
Property* createClassProperty(void (Window::*setter)(Weft::WindowUpdateMode),
                              Weft::WindowUpdateMode (Window::*getter)() const, const TVelaName& name,
                              const String& description, const TVelaName& group);

} // namespace Vela
