// Engine property kinds for the GUI's value types: each tells the engine a type code and a size and converts
// its values to and from the engine's narrow text (UTF-8 here) and streams, through the GUI's text forms.
#pragma once

#include "weft/Colour.h"
#include "weft/Enums.h"
#include "weft/String.h"
#include "weft/UDim.h"
#include "weft/Vector.h"

#include "vela/BasicProperties.h"
#include "vela/StreamSerialiser.h"
#include "vela/StructProperty.h"

#include <utility>

namespace Weft
{
class Image;
}

namespace Vela
{

// Flag bits the GUI's kinds add to the flags they are given.
enum WeftPropertyFlags : uint32_t
{
    PF_WEFT_STRING = 0x100,
    PF_WEFT_IMAGE = 0x200,
    PF_WEFT_BOOL = 0x400,
    PF_WEFT_COLOUR = 0x800,
    PF_WEFT_COLOUR_RECT = 0x1000,
    PF_WEFT_PROPERTY = 0x40000 // entered in a GUI property class
};

// Values made, copied and freed as T (on the engine allocator), never as raw bytes.
template <class T>
class WeftAssignedProperty : public Property
{
public:
    using ValueType = T;
    using Property::Property;
    void copyValue(const void* srcField, void* dstField) const override { assign(dstField, srcField); }
    size_t getSize() const override { return sizeof(T); }
    void* createValue() const override
    {
        void* place = getMalloc()->malloc(sizeof(T));
        if (!place)
            throw std::bad_alloc();
        return new (place) T();
    }
    void destroyValue(void* value) const override
    {
        if (value)
        {
            static_cast<T*>(value)->~T();
            getMalloc()->free(value);
        }
    }
    void setValue(void* field, const void* value) const override { assign(field, value); }
    void getValue(const void* field, void* value) const override { assign(value, field); }

private:
    static void assign(void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); }
};

class WeftStringProperty : public WeftAssignedProperty<Weft::String>
{
public:
    WeftStringProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                       IPropertyNotifier* notifier = nullptr);
    // The text is UTF-8.
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_String; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class WeftBoolProperty : public Property
{
public:
    using ValueType = bool;
    WeftBoolProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                     IPropertyNotifier* notifier = nullptr);
    // True exactly for "True" and "true".
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Bool; }
    size_t getSize() const override { return 1; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class WeftImageProperty : public Property
{
public:
    using ValueType = const Weft::Image*;
    WeftImageProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                      IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_String; }
    size_t getSize() const override { return sizeof(const Weft::Image*); }
    // The text form as one string item.
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// An image held as the names of its imageset and of the image.
class WeftImageStructProperty : public WeftAssignedProperty<std::pair<Weft::String, Weft::String>>
{
public:
    WeftImageStructProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                            IPropertyNotifier* notifier = nullptr);
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_String; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// The text form of a GUI value type, through the property helper.
template <class T>
struct WeftTextForm;

#define WEFT_TEXT_FORM(Type)                                                                                           \
    template <>                                                                                                        \
    struct WeftTextForm<Type>                                                                                          \
    {                                                                                                                  \
        static Type read(const String& text);                                                                          \
        static String write(const Type& value);                                                                        \
    }

WEFT_TEXT_FORM(Weft::UDim);
WEFT_TEXT_FORM(Weft::Vector2);
WEFT_TEXT_FORM(Weft::Size);
WEFT_TEXT_FORM(Weft::Vector3);
WEFT_TEXT_FORM(Weft::UVector2);
WEFT_TEXT_FORM(Weft::Rect);
WEFT_TEXT_FORM(Weft::URect);
WEFT_TEXT_FORM(Weft::UBox);
WEFT_TEXT_FORM(Weft::colour);
WEFT_TEXT_FORM(Weft::ColourRect);

#undef WEFT_TEXT_FORM

// A compound GUI value: its text form through the property helper, its stream form the value's bytes as one raw
// element, and one sub-property per part (reporting its changes to the compound).
template <class T, int Code, uint32_t KindFlag>
class WeftStructPropertyBase : public StructProperty
{
public:
    using ValueType = T;
    WeftStructPropertyBase(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier = nullptr)
        : StructProperty(offset, flags | KindFlag, name, className, notifier)
    {
    }
    void fromString(const String& text, void* field) const override
    {
        *static_cast<T*>(field) = WeftTextForm<T>::read(text);
    }
    String toString(const void* field) const override { return WeftTextForm<T>::write(*static_cast<const T*>(field)); }
    void copyValue(const void* srcField, void* dstField) const override
    {
        *static_cast<T*>(dstField) = *static_cast<const T*>(srcField);
    }
    int getType() const override { return Code; }
    size_t getSize() const override { return sizeof(T); }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override
    {
        serialiser.writeData(field, sizeof(T), 1);
    }
    void loadValue(void* field, StreamSerialiser& serialiser) const override
    {
        serialiser.readData(field, sizeof(T), 1);
    }

protected:
    // A sub-property of kind P over the part at the offset inside the value.
    template <class P>
    void addPart(const char* partName, int32_t partOffset)
    {
        this->addChild(new P(partOffset, 0, TVelaName(partName), TVelaName(), static_cast<IPropertyNotifier*>(this)));
    }
};

// Sub-properties "scale" and "offset".
class WeftUDimProperty : public WeftStructPropertyBase<Weft::UDim, PT_Vector2, 0>
{
public:
    WeftUDimProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                     IPropertyNotifier* notifier = nullptr);
};

// "X", "Y".
class WeftVector2Property : public WeftStructPropertyBase<Weft::Vector2, PT_Vector2, 0>
{
public:
    WeftVector2Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                        IPropertyNotifier* notifier = nullptr);
};

// "Width", "Height".
class WeftSizeProperty : public WeftStructPropertyBase<Weft::Size, PT_Vector2, 0>
{
public:
    WeftSizeProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                     IPropertyNotifier* notifier = nullptr);
};

// "X", "Y", "Z".
class WeftVector3Property : public WeftStructPropertyBase<Weft::Vector3, PT_Vector3, 0>
{
public:
    WeftVector3Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                        IPropertyNotifier* notifier = nullptr);
};

// "X", "Y", each a unified dimension.
class WeftUVector2Property : public WeftStructPropertyBase<Weft::UVector2, PT_Vector4, 0>
{
public:
    WeftUVector2Property(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                         IPropertyNotifier* notifier = nullptr);
};

// "Left", "Top", "Right", "Bottom".
class WeftRectProperty : public WeftStructPropertyBase<Weft::Rect, PT_Vector4, 0>
{
public:
    WeftRectProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                     IPropertyNotifier* notifier = nullptr);
};

// "Min", "Max", each a unified vector.
class WeftURectProperty : public WeftStructPropertyBase<Weft::URect, PT_URect, 0>
{
public:
    WeftURectProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                      IPropertyNotifier* notifier = nullptr);
};

// "Top", "Left", "Bottom", "Right", each a unified dimension.
class WeftUBoxProperty : public WeftStructPropertyBase<Weft::UBox, PT_URect, 0>
{
public:
    WeftUBoxProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                     IPropertyNotifier* notifier = nullptr);
};

// "R", "G", "B", "A".
class WeftColourProperty : public WeftStructPropertyBase<Weft::colour, PT_Colour, PF_WEFT_COLOUR>
{
public:
    WeftColourProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                       IPropertyNotifier* notifier = nullptr);
};

// "TopLeft", "TopRight", "BottomLeft", "BottomRight", each a colour.
class WeftColourRectProperty : public WeftStructPropertyBase<Weft::ColourRect, PT_ColourRect, PF_WEFT_COLOUR_RECT>
{
public:
    WeftColourRectProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                           IPropertyNotifier* notifier = nullptr);
};

// Integer kinds of the GUI's enumerations; the alignments read and write their values by name.
class WeftVerticalAlignmentProperty : public IntProperty
{
public:
    WeftVerticalAlignmentProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                  IPropertyNotifier* notifier = nullptr);
};

class WeftHorizontalAlignmentProperty : public IntProperty
{
public:
    WeftHorizontalAlignmentProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                    IPropertyNotifier* notifier = nullptr);
};

// An integer written by its name in the table; a value without a name is written as the empty text.
class WeftNamedIntProperty : public IntProperty
{
public:
    using IntProperty::IntProperty;
    String toString(const void* field) const override;
};

// The formattings of look-and-feel images, read and written by their look-and-feel words.
class WeftVerticalFormattingProperty : public WeftNamedIntProperty
{
public:
    WeftVerticalFormattingProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                   IPropertyNotifier* notifier = nullptr);
};

class WeftHorizontalFormattingProperty : public WeftNamedIntProperty
{
public:
    WeftHorizontalFormattingProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                                     IPropertyNotifier* notifier = nullptr);
};

// A dimension's measure by name ("LeftEdge" ... "YOffset"); DT_INVALID has no name.
class WeftDimensionTypeProperty : public WeftNamedIntProperty
{
public:
    WeftDimensionTypeProperty(int32_t offset, uint32_t flags, const TVelaName& name, const TVelaName& className,
                              IPropertyNotifier* notifier = nullptr);
};

} // namespace Vela
