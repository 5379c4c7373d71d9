// Properties of plain values: bits, bool, integers, reals, angles, strings and interned names. Each class names
// the type it trades in as ValueType (what createValue makes and setValue and getValue exchange).
#pragma once

#include "vela/Property.h"

#include <cstdint>

namespace Vela
{

class Radian;

// One or more bits of a 32-bit word: "true" when any of the mask bits is set.
class BitProperty : public Property
{
public:
    using ValueType = uint32_t;
    BitProperty(int32_t offset, uint32_t mask, uint32_t flags, const TVelaName& name, const TVelaName& className,
                IPropertyNotifier* notifier = nullptr);

    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    // Only the mask bits are copied.
    void copyValue(const void* srcField, void* dstField) const override;
    int getType() const override { return PT_Bit; }
    size_t getSize() const override { return sizeof(uint32_t); }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;

    uint32_t getMask() const { return mask; }

private:
    uint32_t mask;
};

class BoolProperty : public Property
{
public:
    using ValueType = bool;
    using Property::Property;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Bool; }
    size_t getSize() const override { return 1; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class ByteProperty : public Property
{
public:
    using ValueType = int8_t;
    using Property::Property;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Byte; }
    size_t getSize() const override { return 1; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

class ShortProperty : public Property
{
public:
    using ValueType = int16_t;
    using Property::Property;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Short; }
    size_t getSize() const override { return 2; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// Also the property of enumerations: with an enumerator table the text form is the enumerator's name.
class IntProperty : public Property
{
public:
    using ValueType = int32_t;
    using Property::Property;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Int; }
    size_t getSize() const override { return 4; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;

    // The value of the first enumerator named exactly text (case-sensitive); 0 when none.
    static int32_t findEnumValueByName(const PropertyEnumTable& table, const String& text);
    // The name of the first enumerator with the value; empty when none.
    static String findEnumName(const PropertyEnumTable& table, int32_t value);
};

class RealProperty : public Property
{
public:
    using ValueType = float;
    using Property::Property;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Real; }
    size_t getSize() const override { return 4; }
    void saveValue(const void* field, StreamSerialiser& serialiser) const override;
    void loadValue(void* field, StreamSerialiser& serialiser) const override;
};

// An angle held in radians, shown and parsed in the engine's angle unit.
class RadianProperty : public Property
{
public:
    using ValueType = Radian;
    using Property::Property;
    void fromString(const String& text, void* field) const override;
    String toString(const void* field) const override;
    int getType() const override { return PT_Radian; }
    size_t getSize() const override { return 4; }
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
