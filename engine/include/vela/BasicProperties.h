// Properties of plain values: bits, bool, integers, reals, angles, strings and interned names. Each class names
// the type it trades in as ValueType (what createValue makes and setValue and getValue exchange).
#pragma once

#include "vela/Property.h"

#include <cstdint>

namespace Vela
{

class Radian;

// What every plain-value property shares: the type it trades in, its type code and a field of Size bytes.
template <class T, int Type, size_t Size = sizeof(T)>
class ValueProperty : public Property
{
public:
    using ValueType = T;
    using Property::Property;
    int getType() const override { return Type; }
    size_t getSize() const override { return Size; }
};

// One or more bits of a 32-bit word: "true" when any of the mask bits is set.
class BitProperty : public ValueProperty<uint32_t, PT_Bit>
{
public:
    BitProperty(int32_t offset, uint32_t mask, uint32_t flags, const TVelaName& name, const TVelaName& className,
                IPropertyNotifier* notifier = nullptr);

    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    // Only the mask bits are copied.
    void copyValue(const void* srcField, void* dstField) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;

    uint32_t getMask() const { return mask; }

private:
    uint32_t mask;
};

class BoolProperty : public ValueProperty<bool, PT_Bool>
{
public:
    using ValueProperty::ValueProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class ByteProperty : public ValueProperty<int8_t, PT_Byte>
{
public:
    using ValueProperty::ValueProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class ShortProperty : public ValueProperty<int16_t, PT_Short>
{
public:
    using ValueProperty::ValueProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// Also the property of enumerations: with an enumerator table the text form is the enumerator's name.
class IntProperty : public ValueProperty<int32_t, PT_Int>
{
public:
    using ValueProperty::ValueProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;

    // The value of the first enumerator named exactly text (case-sensitive); 0 when none.
    static int32_t findEnumValueByName(const PropertyEnumTable& table, const String& text);
    // The name of the first enumerator with the value; empty when none.
    static String findEnumName(const PropertyEnumTable& table, int32_t value);
};

class RealProperty : public ValueProperty<float, PT_Real>
{
public:
    using ValueProperty::ValueProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// An angle held in radians, shown and parsed in the engine's angle unit. (Radian is only declared here, so its
// size is given.)
class RadianProperty : public ValueProperty<Radian, PT_Radian, 4>
{
public:
    using ValueProperty::ValueProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// The value members of a property whose field holds a T with its own construction and assignment (strings and
// names): values are made, copied and freed as T, never as raw bytes.
template <class T>
class AssignedProperty : public Property
{
public:
    using ValueType = T;
    using Property::Property;
    void copyValue(const void* srcField, void* dstField) const override { assign(dstField, srcField); }
    size_t getSize() const override { return sizeof(T); }
    void* createValue() const override { return new T(); }
    void destroyValue(void* value) const override { delete static_cast<T*>(value); }
    void setValue(void* field, const void* value) const override { assign(field, value); }
    void getValue(const void* field, void* value) const override { assign(value, field); }

private:
    static void assign(void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); }
};

class StringProperty : public AssignedProperty<String>
{
public:
    using AssignedProperty::AssignedProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_String; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// A UTF-16 string whose text form is GBK.
class WideStringProperty : public AssignedProperty<WString>
{
public:
    using AssignedProperty::AssignedProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_String; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class NameProperty : public AssignedProperty<TVelaName>
{
public:
    using AssignedProperty::AssignedProperty;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Name; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

} // namespace Vela
