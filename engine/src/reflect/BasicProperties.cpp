#include "vela/BasicProperties.h"

#include "FieldAccess.h"
#include "vela/Math.h"
#include "vela/StreamSerialiser.h"
#include "vela/StringConverter.h"
#include "vela/StringUtil.h"

#include <sstream>

namespace Vela
{

namespace
{
// The text an enumerated int shows for a value without a name.
const char* const kInvalidEnum = "INVALID";

// A 32-bit integer read from a text that is a number; a value outside the 32-bit range is a failed read, 0.
int32_t parseWholeNumber(const String& text)
{
    if (!StringConverter::isNumber(text))
        return 0;
    std::istringstream stream(text);
    int32_t value = 0;
    return stream >> value ? value : 0;
}

void writeBoolByte(StreamSerialiser& serialiser, bool value)
{
    bool stored = value;
    serialiser.write(&stored, 1);
}

// A saved bool counts as true only when its byte is 1.
bool readBoolByte(StreamSerialiser& serialiser)
{
    uint8_t byte = 0;
    serialiser.readData(&byte, 1, 1);
    return byte == 1;
}
} // namespace

// Bits

BitProperty::BitProperty(int32_t offset, uint32_t mask, uint32_t flags, const TVelaName& name,
                         const TVelaName& className, IPropertyNotifier* notifier)
    : ValueProperty(offset, flags, name, className, notifier), mask(mask)
{
}

void BitProperty::fromString(const String& text, void* field) const
{
    uint32_t word = loadField<uint32_t>(field);
    storeField<uint32_t>(field, StringConverter::parseBool(text) ? word | mask : word & ~mask);
}

String BitProperty::toString(const void* field) const
{
    return StringConverter::toString((loadField<uint32_t>(field) & mask) != 0);
}

void BitProperty::copyValue(const void* srcField, void* dstField) const
{
    uint32_t src = loadField<uint32_t>(srcField);
    uint32_t dst = loadField<uint32_t>(dstField);
    storeField<uint32_t>(dstField, (dst & ~mask) | (src & mask));
}

void BitProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    writeBoolByte(serialiser, (loadField<uint32_t>(field) & mask) != 0);
}

void BitProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    uint32_t word = loadField<uint32_t>(field);
    storeField<uint32_t>(field, readBoolByte(serialiser) ? word | mask : word & ~mask);
}

// Bool: the field is one byte, 0 or 1.

void BoolProperty::fromString(const String& text, void* field) const
{
    storeField<uint8_t>(field, StringConverter::parseBool(text) ? 1 : 0);
}

String BoolProperty::toString(const void* field) const
{
    return StringConverter::toString(loadField<uint8_t>(field) != 0);
}

void BoolProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    writeBoolByte(serialiser, loadField<uint8_t>(field) != 0);
}

void BoolProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    storeField<uint8_t>(field, readBoolByte(serialiser) ? 1 : 0);
}

// Byte

void ByteProperty::fromString(const String& text, void* field) const
{
    storeField<int8_t>(field, int8_t(parseWholeNumber(text)));
}

String ByteProperty::toString(const void* field) const
{
    return StringConverter::toString(int(loadField<int8_t>(field)));
}

void ByteProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldBytes<int8_t>(field, serialiser);
}

void ByteProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldBytes<int8_t>(field, serialiser);
}

// Short

void ShortProperty::fromString(const String& text, void* field) const
{
    storeField<int16_t>(field, int16_t(parseWholeNumber(text)));
}

String ShortProperty::toString(const void* field) const
{
    return StringConverter::toString(int(loadField<int16_t>(field)));
}

void ShortProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldBytes<int16_t>(field, serialiser);
}

void ShortProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldBytes<int16_t>(field, serialiser);
}

// Int

int32_t IntProperty::findEnumValueByName(const PropertyEnumTable& table, const String& text)
{
    for (size_t i = 0; i < table.names.size() && i < table.values.size(); ++i)
        if (table.names[i] == text)
            return table.values[i];
    return 0;
}

String IntProperty::findEnumName(const PropertyEnumTable& table, int32_t value)
{
    for (size_t i = 0; i < table.names.size() && i < table.values.size(); ++i)
        if (table.values[i] == value)
            return table.names[i];
    return String();
}

void IntProperty::fromString(const String& text, void* field) const
{
    storeField<int32_t>(field, enumTable ? findEnumValueByName(*enumTable, text) : parseWholeNumber(text));
}

String IntProperty::toString(const void* field) const
{
    int32_t value = loadField<int32_t>(field);
    if (!enumTable)
        return StringConverter::toString(int(value));
    for (size_t i = 0; i < enumTable->names.size() && i < enumTable->values.size(); ++i)
        if (enumTable->values[i] == value)
            return enumTable->names[i];
    return kInvalidEnum;
}

void IntProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldBytes<int32_t>(field, serialiser);
}

void IntProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldBytes<int32_t>(field, serialiser);
}

// Real

void RealProperty::fromString(const String& text, void* field) const
{
    storeField<float>(field, StringConverter::isNumber(text) ? StringConverter::parseReal(text) : 0.0f);
}

String RealProperty::toString(const void* field) const
{
    return StringConverter::toString(loadField<float>(field));
}

void RealProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldValue<Real>(field, serialiser);
}

void RealProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldValue<Real>(field, serialiser);
}

// Radian: text in the engine's angle unit.

static_assert(sizeof(Radian) == 4, "RadianProperty gives its field size, Radian being only declared there");

void RadianProperty::fromString(const String& text, void* field) const
{
    Real units = StringConverter::isNumber(text) ? StringConverter::parseReal(text) : 0.0f;
    storeField<Radian>(field, Radian(Math::AngleUnitsToRadians(units)));
}

String RadianProperty::toString(const void* field) const
{
    return StringConverter::toString(Math::RadiansToAngleUnits(loadField<Radian>(field).valueRadians()));
}

void RadianProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    saveFieldValue<Radian>(field, serialiser);
}

void RadianProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    loadFieldValue<Radian>(field, serialiser);
}

// String

void StringProperty::fromString(const String& text, void* field) const
{
    *static_cast<String*>(field) = text;
}

String StringProperty::toString(const void* field) const
{
    return *static_cast<const String*>(field);
}

void StringProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    serialiser.write(static_cast<const String*>(field));
}

void StringProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    serialiser.read(static_cast<String*>(field));
}

// Wide string: GBK text form.

void WideStringProperty::fromString(const String& text, void* field) const
{
    *static_cast<WString*>(field) = StringUtil::ansiToWide(text);
}

String WideStringProperty::toString(const void* field) const
{
    return StringUtil::wideToAnsi(*static_cast<const WString*>(field));
}

void WideStringProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    serialiser.write(static_cast<const WString*>(field));
}

void WideStringProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    serialiser.read(static_cast<WString*>(field));
}

// Interned name: its text form, interned again on the way in.

void NameProperty::fromString(const String& text, void* field) const
{
    *static_cast<TVelaName*>(field) = TVelaName(text, NAME_ADD);
}

String NameProperty::toString(const void* field) const
{
    return static_cast<const TVelaName*>(field)->toString();
}

void NameProperty::saveValue(const void* field, StreamSerialiser& serialiser) const
{
    serialiser.writeName(*static_cast<const TVelaName*>(field));
}

void NameProperty::loadValue(void* field, StreamSerialiser& serialiser) const
{
    serialiser.readName(*static_cast<TVelaName*>(field));
}

} // namespace Vela
