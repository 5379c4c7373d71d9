#include "vela/FastHash.h"

namespace Vela
{

uint32_t FastHash(const char* data, int length, uint32_t hashSoFar)
{
    if (length <= 0 || !data)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    auto get16 = [](const unsigned char* q) { return uint32_t(q[0]) | uint32_t(q[1]) << 8; };
    // Tail bytes are read as signed 8-bit values.
    auto signedByte = [](unsigned char c) { return uint32_t(int32_t(static_cast<signed char>(c))); };
    uint32_t hash = hashSoFar ? hashSoFar : uint32_t(length);
    int rem = length & 3;
    for (int blocks = length >> 2; blocks > 0; --blocks, p += 4)
    {
        hash += get16(p);
        uint32_t tmp = (get16(p + 2) << 11) ^ hash;
        hash = (hash << 16) ^ tmp;
        hash += hash >> 11;
    }
    switch (rem)
    {
    case 3:
        hash += get16(p);
        hash ^= hash << 16;
        hash ^= signedByte(p[2]) << 18;
        hash += hash >> 11;
        break;
    case 2:
        hash += get16(p);
        hash ^= hash << 11;
        hash += hash >> 17;
        break;
    case 1:
        hash += signedByte(p[0]);
        hash ^= hash << 10;
        hash += hash >> 1;
        break;
    default:
        break;
    }
    hash ^= hash << 3;
    hash += hash >> 5;
    hash ^= hash << 4;
    hash += hash >> 17;
    hash ^= hash << 25;
    hash += hash >> 6;
    return hash;
}

} // namespace Vela
