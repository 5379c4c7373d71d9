#include "weft/PropertyKinds.h"

#include "weft/PropertyHelper.h"

namespace Vela
{

namespace
{
Weft::String fromUtf8(const String& text)
{
    return Weft::String(reinterpret_cast<const Weft::utf8*>(text.data()), Weft::String::size_type(text.size()));
}
} // namespace

WeftStringProperty::WeftStringProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                       const TVelaName& className, IPropertyNotifier* notifier)
    : WeftAssignedProperty(offset, flags | PF_WEFT_STRING, name, className, notifier)
{
}

void WeftStringProperty::fromString(const String& text, void* field) const
{
    *static_cast<Weft::String*>(field) = fromUtf8(text);
}

String WeftStringProperty::toString(const void* field) const
{
    return static_cast<const Weft::String*>(field)->toUtf8();
}

void WeftStringProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    const String text = toString(field);
    serialiser.write(&text);
}

void WeftStringProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    String text;
    serialiser.read(&text);
    fromString(text, field);
}

WeftBoolProperty::WeftBoolProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                   IPropertyNotifier* notifier)
    : Property(offset, flags | PF_WEFT_BOOL, name, className, notifier)
{
}

void WeftBoolProperty::fromString(const String& text, void* field) const
{
    *static_cast<bool*>(field) = text == "True" || text == "true";
}

String WeftBoolProperty::toString(const void* field) const
{
    return *static_cast<const bool*>(field) ? "True" : "False";
}

void WeftBoolProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    serialiser.write(static_cast<const bool*>(field));
}

void WeftBoolProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    serialiser.read(static_cast<bool*>(field));
}

WeftImageProperty::WeftImageProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                     IPropertyNotifier* notifier)
    : Property(offset, flags | PF_WEFT_IMAGE, name, className, notifier)
{
}

void WeftImageProperty::fromString(const String& text, void* field) const
{
    *static_cast<const Weft::Image**>(field) = Weft::PropertyHelper::stringToImage(fromUtf8(text));
}

String WeftImageProperty::toString(const void* field) const
{
    return Weft::PropertyHelper::imageToString(*static_cast<const Weft::Image* const*>(field)).toUtf8();
}

void WeftImageProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    const String text = toString(field);
    serialiser.write(&text);
}

void WeftImageProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    String text;
    serialiser.read(&text);
    fromString(text, field);
}

WeftImageStructProperty::WeftImageStructProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                                 const TVelaName& className, IPropertyNotifier* notifier)
    : WeftAssignedProperty(offset, flags | PF_WEFT_IMAGE, name, className, notifier)
{
}

void WeftImageStructProperty::fromString(const String& text, void* field) const
{
    *static_cast<ValueType*>(field) = Weft::PropertyHelper::stringToImageNames(fromUtf8(text));
}

String WeftImageStructProperty::toString(const void* field) const
{
    return Weft::PropertyHelper::imageNamesToString(*static_cast<const ValueType*>(field)).toUtf8();
}

void WeftImageStructProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    const String text = toString(field);
    serialiser.write(&text);
}

void WeftImageStructProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    String text;
    serialiser.read(&text);
    fromString(text, field);
}

WeftUDimProperty::WeftUDimProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                   IPropertyNotifier* notifier)
    : WeftStructPropertyBase(offset, flags, name, className, notifier)
{
    addComponent("scale", 0);
    addComponent("offset", 4);
}

WeftVerticalAlignmentProperty::WeftVerticalAlignmentProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                                             const TVelaName& className, IPropertyNotifier* notifier)
    : IntProperty(offset, flags, name, className, notifier)
{
    addEnumValue("Centre", Weft::VA_CENTRE);
    addEnumValue("Bottom", Weft::VA_BOTTOM);
    addEnumValue("Top", Weft::VA_TOP);
}

WeftHorizontalAlignmentProperty::WeftHorizontalAlignmentProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                                                 const TVelaName& className,
                                                                 IPropertyNotifier* notifier)
    : IntProperty(offset, flags, name, className, notifier)
{
    addEnumValue("Centre", Weft::HA_CENTRE);
    addEnumValue("Right", Weft::HA_RIGHT);
    addEnumValue("Left", Weft::HA_LEFT);
}

#define WEFT_TEXT_FORM_IMPL(Type, Reader, Writer)                                                                      \
    Type WeftTextForm<Type>::read(const String& text)                                                                  \
    {                                                                                                                  \
        return Weft::PropertyHelper::Reader(fromUtf8(text));                                                           \
    }                                                                                                                  \
    String WeftTextForm<Type>::write(const Type& value)                                                                \
    {                                                                                                                  \
        return Weft::PropertyHelper::Writer(value).toUtf8();                                                           \
    }

WEFT_TEXT_FORM_IMPL(Weft::UDim, stringToUDim, udimToString)
WEFT_TEXT_FORM_IMPL(Weft::Vector2, stringToVector2, vector2ToString)
WEFT_TEXT_FORM_IMPL(Weft::Size, stringToSize, sizeToString)
WEFT_TEXT_FORM_IMPL(Weft::Vector3, stringToVector3, vector3ToString)
WEFT_TEXT_FORM_IMPL(Weft::UVector2, stringToUVector2, uvector2ToString)
WEFT_TEXT_FORM_IMPL(Weft::Rect, stringToRect, rectToString)
WEFT_TEXT_FORM_IMPL(Weft::URect, stringToURect, urectToString)
WEFT_TEXT_FORM_IMPL(Weft::UBox, stringToUBox, uboxToString)
WEFT_TEXT_FORM_IMPL(Weft::colour, stringToColour, colourToString)
WEFT_TEXT_FORM_IMPL(Weft::ColourRect, stringToColourRect, colourRectToString)

#undef WEFT_TEXT_FORM_IMPL

} // namespace Vela
