#include "image/PixelConversions.h"

#include <cstring>

namespace Vela
{
namespace
{

// Elements are little-endian integers; this platform stores them that way.
inline uint32_t load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store32(uint8_t* p, uint32_t v)
{
    std::memcpy(p, &v, 4);
}
inline uint32_t load24(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}
inline void store24(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
}
inline uint32_t rotl8(uint32_t v)
{
    return v << 8 | v >> 24;
}
inline uint32_t rotr8(uint32_t v)
{
    return v >> 8 | v << 24;
}
inline uint32_t swapRB(uint32_t v)
{
    return (v & 0xFF00FF00u) | (v & 0xFFu) << 16 | (v >> 16 & 0xFFu);
}
inline uint32_t reverse(uint32_t v)
{
    return __builtin_bswap32(v);
}
// Bits 8-15 exchanged with bits 24-31.
inline uint32_t swapOddBytes(uint32_t v)
{
    return (v & 0x00FF00FFu) | (v & 0xFF00u) << 16 | (v >> 16 & 0xFF00u);
}

// One conversion: S source bytes to D destination bytes per pixel.
template <size_t S, size_t D, void (*Convert)(const uint8_t*, uint8_t*)>
struct Routine
{
    static void run(const PixelBox& src, const PixelBox& dst) { walkBoxes(src, S, dst, D, Convert); }
};

// L8
void l8ToL16(const uint8_t* s, uint8_t* d)
{
    const uint16_t v = uint16_t(s[0] * 257u);
    std::memcpy(d, &v, 2);
}
void l8ToA8R8G8B8(const uint8_t* s, uint8_t* d)
{
    store32(d, 0xFF000000u + s[0] * 0x010101u);
}
void l8ToB8G8R8A8(const uint8_t* s, uint8_t* d)
{
    store32(d, s[0] * 0x01010100u + 0xFFu);
}
void l16ToL8(const uint8_t* s, uint8_t* d)
{
    d[0] = s[1];
}

// 24-bit sources
void swap24(const uint8_t* s, uint8_t* d)
{
    const uint8_t b0 = s[0], b1 = s[1], b2 = s[2];
    d[0] = b2;
    d[1] = b1;
    d[2] = b0;
}
void r8g8b8ToA8R8G8B8(const uint8_t* s, uint8_t* d)
{
    store32(d, 0xFF000000u | load24(s));
}
void r8g8b8ToA8B8G8R8(const uint8_t* s, uint8_t* d)
{
    store32(d, 0xFF000000u | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2]);
}
void r8g8b8ToB8G8R8A8(const uint8_t* s, uint8_t* d)
{
    store32(d, uint32_t(s[0]) << 24 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 8 | 0xFFu);
}
void b8g8r8ToB8G8R8A8(const uint8_t* s, uint8_t* d)
{
    store32(d, uint32_t(s[2]) << 24 | uint32_t(s[1]) << 16 | uint32_t(s[0]) << 8 | 0xFFu);
}

// 32-bit sources
template <unsigned Shift>
void redByteToL8(const uint8_t* s, uint8_t* d)
{
    d[0] = uint8_t(load32(s) >> Shift);
}
void a8r8g8b8ToR8G8B8(const uint8_t* s, uint8_t* d)
{
    store24(d, load32(s));
}
void a8r8g8b8ToB8G8R8(const uint8_t* s, uint8_t* d)
{
    store24(d, swapRB(load32(s)));
}
template <uint32_t (*F)(uint32_t)>
void word(const uint8_t* s, uint8_t* d)
{
    store32(d, F(load32(s)));
}
uint32_t opaque(uint32_t v)
{
    return v | 0xFF000000u;
}
uint32_t swapRBOpaque(uint32_t v)
{
    return swapRB(v) | 0xFF000000u;
}
// Blue x 2^24 + green x 2^16 + red x 2^8 + 0xFF from 0xXXRRGGBB.
uint32_t xrgbToBGRA(uint32_t v)
{
    return (v & 0xFFu) << 24 | (v & 0xFF00u) << 8 | (v >> 8 & 0xFF00u) | 0xFFu;
}
uint32_t shiftUpOpaque(uint32_t v)
{
    return v << 8 | 0xFFu;
}

using Run = void (*)(const PixelBox&, const PixelBox&);

struct Entry
{
    PixelFormat src;
    PixelFormat dst;
    Run run;
};

constexpr Entry kRoutines[] = {
    {PF_L8, PF_L16, Routine<1, 2, l8ToL16>::run},
    {PF_L8, PF_A8R8G8B8, Routine<1, 4, l8ToA8R8G8B8>::run},
    {PF_L8, PF_A8B8G8R8, Routine<1, 4, l8ToA8R8G8B8>::run},
    {PF_L8, PF_B8G8R8A8, Routine<1, 4, l8ToB8G8R8A8>::run},
    {PF_L16, PF_L8, Routine<2, 1, l16ToL8>::run},
    {PF_R8G8B8, PF_B8G8R8, Routine<3, 3, swap24>::run},
    {PF_R8G8B8, PF_A8R8G8B8, Routine<3, 4, r8g8b8ToA8R8G8B8>::run},
    {PF_R8G8B8, PF_A8B8G8R8, Routine<3, 4, r8g8b8ToA8B8G8R8>::run},
    {PF_R8G8B8, PF_B8G8R8A8, Routine<3, 4, r8g8b8ToB8G8R8A8>::run},
    {PF_B8G8R8, PF_R8G8B8, Routine<3, 3, swap24>::run},
    {PF_B8G8R8, PF_A8R8G8B8, Routine<3, 4, r8g8b8ToA8B8G8R8>::run},
    {PF_B8G8R8, PF_A8B8G8R8, Routine<3, 4, r8g8b8ToA8R8G8B8>::run},
    {PF_B8G8R8, PF_B8G8R8A8, Routine<3, 4, b8g8r8ToB8G8R8A8>::run},
    {PF_A8R8G8B8, PF_L8, Routine<4, 1, redByteToL8<16>>::run},
    {PF_A8R8G8B8, PF_R8G8B8, Routine<4, 3, a8r8g8b8ToR8G8B8>::run},
    {PF_A8R8G8B8, PF_B8G8R8, Routine<4, 3, a8r8g8b8ToB8G8R8>::run},
    {PF_A8R8G8B8, PF_A8B8G8R8, Routine<4, 4, word<swapRB>>::run},
    {PF_A8R8G8B8, PF_B8G8R8A8, Routine<4, 4, word<reverse>>::run},
    {PF_A8R8G8B8, PF_R8G8B8A8, Routine<4, 4, word<rotl8>>::run},
    {PF_A8B8G8R8, PF_L8, Routine<4, 1, redByteToL8<0>>::run},
    {PF_A8B8G8R8, PF_A8R8G8B8, Routine<4, 4, word<swapRB>>::run},
    {PF_A8B8G8R8, PF_B8G8R8A8, Routine<4, 4, word<rotl8>>::run},
    {PF_A8B8G8R8, PF_R8G8B8A8, Routine<4, 4, word<reverse>>::run},
    {PF_B8G8R8A8, PF_L8, Routine<4, 1, redByteToL8<8>>::run},
    {PF_B8G8R8A8, PF_A8R8G8B8, Routine<4, 4, word<reverse>>::run},
    {PF_B8G8R8A8, PF_A8B8G8R8, Routine<4, 4, word<rotr8>>::run},
    {PF_B8G8R8A8, PF_R8G8B8A8, Routine<4, 4, word<swapOddBytes>>::run},
    {PF_X8R8G8B8, PF_A8R8G8B8, Routine<4, 4, word<opaque>>::run},
    {PF_X8R8G8B8, PF_A8B8G8R8, Routine<4, 4, word<swapRBOpaque>>::run},
    {PF_X8R8G8B8, PF_B8G8R8A8, Routine<4, 4, word<xrgbToBGRA>>::run},
    {PF_X8R8G8B8, PF_R8G8B8A8, Routine<4, 4, word<shiftUpOpaque>>::run},
    {PF_X8B8G8R8, PF_A8R8G8B8, Routine<4, 4, word<swapRBOpaque>>::run},
    {PF_X8B8G8R8, PF_A8B8G8R8, Routine<4, 4, word<opaque>>::run},
    {PF_X8B8G8R8, PF_B8G8R8A8, Routine<4, 4, word<shiftUpOpaque>>::run},
    {PF_X8B8G8R8, PF_R8G8B8A8, Routine<4, 4, word<xrgbToBGRA>>::run},
    {PF_R8G8B8A8, PF_A8R8G8B8, Routine<4, 4, word<rotr8>>::run},
    {PF_R8G8B8A8, PF_A8B8G8R8, Routine<4, 4, word<reverse>>::run},
    {PF_R8G8B8A8, PF_B8G8R8A8, Routine<4, 4, word<swapOddBytes>>::run},
};

} // namespace

bool doOptimizedConversion(const PixelBox& src, const PixelBox& dst)
{
    for (const Entry& e : kRoutines)
    {
        if (e.src == src.format && e.dst == dst.format)
        {
            e.run(src, dst);
            return true;
        }
    }
    return false;
}

} // namespace Vela
