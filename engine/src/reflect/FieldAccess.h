// Loads and stores of plain values at field addresses that need not be aligned (the value buffers of dynamic
// objects are packed).
#pragma once

#include "vela/StreamSerialiser.h"

#include <cstring>
#include <type_traits>

namespace Vela
{

template <class T>
T loadField(const void* field)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, field, sizeof(T));
    return value;
}

template <class T>
void storeField(void* field, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(field, &value, sizeof(T));
}

// The value at field through the serialiser's own form for T.
template <class T>
void saveFieldValue(const void* field, StreamSerialiser& serialiser)
{
    T value = loadField<T>(field);
    serialiser.write(&value, 1);
}

// A short read leaves the field as it was.
template <class T>
void loadFieldValue(void* field, StreamSerialiser& serialiser)
{
    T value = loadField<T>(field);
    serialiser.read(&value, 1);
    storeField(field, value);
}

// The value at field as one raw item of sizeof(T) bytes in the stream's byte order.
template <class T>
void saveFieldBytes(const void* field, StreamSerialiser& serialiser)
{
    T value = loadField<T>(field);
    serialiser.writeData(&value, sizeof(T), 1);
}

template <class T>
void loadFieldBytes(void* field, StreamSerialiser& serialiser)
{
    T value = loadField<T>(field);
    serialiser.readData(&value, sizeof(T), 1);
    storeField(field, value);
}

} // namespace Vela
