// Reading creation records and message bodies at fixed offsets. Callers check the lengths first.
#pragma once

#include "tavik/String.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace entityrecord
{

template <typename T>
T readAt(const char* data, int offset)
{
    T v;
    std::memcpy(&v, data + offset, sizeof v);
    return v;
}

// A GBK text field of `size` bytes: up to its first zero or the field's end.
inline Tavik::String textField(const char* data, int offset, int size)
{
    return Tavik::String(data + offset, strnlen(data + offset, static_cast<size_t>(size)));
}

// Walks the subsystem blocks {u16 type, u16 length, bytes} from offset: -1 when every block lies inside the
// record (1 to 3 spare bytes at the end are allowed), else the offset of the first block that does not.
inline int blockChainEnd(const char* record, int length, int offset)
{
    int pos = offset;
    while (length - pos >= 4)
    {
        const uint16_t size = readAt<uint16_t>(record, pos + 2);
        if (size > length - pos - 4)
            return pos;
        pos += 4 + size;
    }
    return -1;
}

// A float that becomes a grid cell: finite and inside the range of cells.
inline bool isCellCoordinate(float v)
{
    return std::isfinite(v) && v >= 0.0f && v < 65536.0f;
}

} // namespace entityrecord
