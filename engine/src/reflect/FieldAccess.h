// Loads and stores of plain values at field addresses that need not be aligned (the value buffers of dynamic
// objects are packed).
#pragma once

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

} // namespace Vela
