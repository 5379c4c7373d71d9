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

// The parts are read and written in place and streamed as raw bytes: the layouts are fixed.
static_assert(sizeof(Weft::UDim) == 8 && sizeof(Weft::UVector2) == 16 && sizeof(Weft::URect) == 32 &&
              sizeof(Weft::UBox) == 32 && sizeof(Weft::Vector2) == 8 && sizeof(Weft::Size) == 8 &&
              sizeof(Weft::Vector3) == 12 && sizeof(Weft::Rect) == 16 && sizeof(Weft::colour) == 16 &&
              sizeof(Weft::ColourRect) == 64);

#define WEFT_COMPOUND_KIND(Class)                                                                                      \
    Class::Class(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,                    \
                 IPropertyNotifier* notifier)                                                                          \
        : WeftStructPropertyBase(offset, flags, name, className, notifier)

WEFT_COMPOUND_KIND(WeftUDimProperty)
{
    addPart<RealProperty>("scale", 0);
    addPart<RealProperty>("offset", 4);
}

WEFT_COMPOUND_KIND(WeftVector2Property)
{
    addPart<RealProperty>("X", 0);
    addPart<RealProperty>("Y", 4);
}

WEFT_COMPOUND_KIND(WeftSizeProperty)
{
    addPart<RealProperty>("Width", 0);
    addPart<RealProperty>("Height", 4);
}

WEFT_COMPOUND_KIND(WeftVector3Property)
{
    addPart<RealProperty>("X", 0);
    addPart<RealProperty>("Y", 4);
    addPart<RealProperty>("Z", 8);
}

WEFT_COMPOUND_KIND(WeftUVector2Property)
{
    addPart<WeftUDimProperty>("X", 0);
    addPart<WeftUDimProperty>("Y", 8);
}

WEFT_COMPOUND_KIND(WeftRectProperty)
{
    addPart<RealProperty>("Left", 0);
    addPart<RealProperty>("Top", 4);
    addPart<RealProperty>("Right", 8);
    addPart<RealProperty>("Bottom", 12);
}

WEFT_COMPOUND_KIND(WeftURectProperty)
{
    addPart<WeftUVector2Property>("Min", 0);
    addPart<WeftUVector2Property>("Max", 16);
}

WEFT_COMPOUND_KIND(WeftUBoxProperty)
{
    addPart<WeftUDimProperty>("Top", 0);
    addPart<WeftUDimProperty>("Left", 8);
    addPart<WeftUDimProperty>("Bottom", 16);
    addPart<WeftUDimProperty>("Right", 24);
}

WEFT_COMPOUND_KIND(WeftColourProperty)
{
    addPart<RealProperty>("R", 0);
    addPart<RealProperty>("G", 4);
    addPart<RealProperty>("B", 8);
    addPart<RealProperty>("A", 12);
}

WEFT_COMPOUND_KIND(WeftColourRectProperty)
{
    addPart<WeftColourProperty>("TopLeft", 0);
    addPart<WeftColourProperty>("TopRight", 16);
    addPart<WeftColourProperty>("BottomLeft", 32);
    addPart<WeftColourProperty>("BottomRight", 48);
}

#undef WEFT_COMPOUND_KIND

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

String WeftNamedIntProperty::toString(const void* field) const
{
    const PropertyEnumTable* table = getEnumTable();
    if (!table)
        return IntProperty::toString(field);
    const int32_t value = *static_cast<const int32_t*>(field);
    for (size_t i = 0; i < table->values.size(); ++i)
        if (table->values[i] == value)
            return table->names[i];
    return String();
}

WeftVerticalFormattingProperty::WeftVerticalFormattingProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                                               const TVelaName& className, IPropertyNotifier* notifier)
    : WeftNamedIntProperty(offset, flags, name, className, notifier)
{
    addEnumValue("CentreAligned", Weft::VF_CENTRE_ALIGNED);
    addEnumValue("BottomAligned", Weft::VF_BOTTOM_ALIGNED);
    addEnumValue("Tiled", Weft::VF_TILED);
    addEnumValue("Stretched", Weft::VF_STRETCHED);
    addEnumValue("TopAligned", Weft::VF_TOP_ALIGNED);
}

WeftHorizontalFormattingProperty::WeftHorizontalFormattingProperty(int32_t offset, uint32_t flags,
                                                                   const TVelaName& name, const TVelaName& className,
                                                                   IPropertyNotifier* notifier)
    : WeftNamedIntProperty(offset, flags, name, className, notifier)
{
    addEnumValue("CentreAligned", Weft::HF_CENTRE_ALIGNED);
    addEnumValue("RightAligned", Weft::HF_RIGHT_ALIGNED);
    addEnumValue("Tiled", Weft::HF_TILED);
    addEnumValue("Stretched", Weft::HF_STRETCHED);
    addEnumValue("LeftAligned", Weft::HF_LEFT_ALIGNED);
}

WeftDimensionTypeProperty::WeftDimensionTypeProperty(int32_t offset, uint32_t flags, const TVelaName& name,
                                                     const TVelaName& className, IPropertyNotifier* notifier)
    : WeftNamedIntProperty(offset, flags, name, className, notifier)
{
    const char* const names[] = {"LeftEdge",   "XPosition", "TopEdge", "YPosition", "RightEdge",
                                 "BottomEdge", "Width",     "Height",  "XOffset",   "YOffset"};
    for (int32_t value = 0; value < 10; ++value)
        addEnumValue(names[value], value);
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
