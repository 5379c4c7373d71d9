// The byte offset of a member inside an object of its class, as property tables record it.
#pragma once

#include <cstdint>

template <class C, class M>
int32_t offsetIn(M C::*member)
{
    const C object;
    return int32_t(reinterpret_cast<const char*>(&(object.*member)) - reinterpret_cast<const char*>(&object));
}
