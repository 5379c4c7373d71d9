#include "d3dx/PixelCodec.h"

#include <squish.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::d3d9
{

float halfToFloat(uint16_t h)
{
    const uint32_t sign = uint32_t(h & 0x8000) << 16;
    const uint32_t exp = (h >> 10) & 0x1F;
    const uint32_t mant = h & 0x3FF;
    uint32_t bits;
    if (exp == 0)
    {
        if (mant == 0)
            bits = sign;
        else
        {
            // Subnormal: normalise.
            int e = -1;
            uint32_t m = mant;
            do
            {
                ++e;
                m <<= 1;
            } while (!(m & 0x400));
            bits = sign | (uint32_t(127 - 15 - e) << 23) | ((m & 0x3FF) << 13);
        }
    }
    else if (exp == 31)
        bits = sign | 0x7F800000u | (mant << 13);
    else
        bits = sign | ((exp + 127 - 15) << 23) | (mant << 13);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

uint16_t floatToHalf(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    const int32_t exp = int32_t((bits >> 23) & 0xFF) - 127 + 15;
    uint32_t mant = bits & 0x7FFFFF;
    if (((bits >> 23) & 0xFF) == 0xFF)
        return uint16_t(sign | 0x7C00 | (mant ? 0x200 : 0));
    if (exp >= 31)
        return uint16_t(sign | 0x7C00);
    if (exp <= 0)
    {
        if (exp < -10)
            return sign;
        mant |= 0x800000;
        const uint32_t shift = uint32_t(14 - exp);
        uint32_t half = mant >> shift;
        if ((mant >> (shift - 1)) & 1)
            ++half;
        return uint16_t(sign | half);
    }
    uint32_t half = (uint32_t(exp) << 10) | (mant >> 13);
    if (mant & 0x1000)
        ++half; // round half up
    return uint16_t(sign | half);
}

namespace
{

uint64_t readWord(const uint8_t* p, unsigned bytes)
{
    uint64_t v = 0;
    for (unsigned i = 0; i < bytes; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}

void writeWord(uint8_t* p, unsigned bytes, uint64_t v)
{
    for (unsigned i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

float channel(uint64_t word, Channel c)
{
    const uint64_t mask = (uint64_t(1) << c.bits) - 1;
    return float((word >> c.shift) & mask) / float(mask);
}

uint64_t pack(float v, Channel c)
{
    if (!c.bits)
        return 0;
    const uint64_t mask = (uint64_t(1) << c.bits) - 1;
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    return (uint64_t(std::lround(clamped * float(mask))) & mask) << c.shift;
}

int squishFlags(const FormatInfo& f)
{
    return f.layout == PixelLayout::Dxt1   ? squish::kDxt1
           : f.layout == PixelLayout::Dxt3 ? squish::kDxt3
                                           : squish::kDxt5;
}

} // namespace

bool decodePixels(const FormatInfo& f, const uint8_t* src, size_t pitch, UINT width, UINT height, float* rgba)
{
    switch (f.layout)
    {
    case PixelLayout::Packed:
    {
        const bool alphaOnly = !f.r.bits && !f.g.bits && !f.b.bits;
        const bool luminance = (f.flags & FmtLuminance) != 0;
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x)
            {
                const uint64_t w = readWord(src + size_t(y) * pitch + size_t(x) * f.bytes, f.bytes);
                float* o = rgba + (size_t(y) * width + x) * 4;
                const float fill = alphaOnly ? 0.0f : 1.0f;
                o[0] = f.r.bits ? channel(w, f.r) : fill;
                o[1] = luminance ? o[0] : f.g.bits ? channel(w, f.g) : fill;
                o[2] = luminance ? o[0] : f.b.bits ? channel(w, f.b) : fill;
                o[3] = f.a.bits ? channel(w, f.a) : 1.0f;
            }
        return true;
    }
    case PixelLayout::Half:
    case PixelLayout::Float:
    {
        const bool half = f.layout == PixelLayout::Half;
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x)
            {
                const uint8_t* p = src + size_t(y) * pitch + size_t(x) * f.bytes;
                float* o = rgba + (size_t(y) * width + x) * 4;
                o[0] = o[1] = o[2] = o[3] = 1.0f;
                for (unsigned c = 0; c < f.channels; ++c)
                {
                    if (half)
                    {
                        uint16_t h;
                        std::memcpy(&h, p + c * 2, 2);
                        o[c] = halfToFloat(h);
                    }
                    else
                        std::memcpy(&o[c], p + c * 4, 4);
                }
            }
        return true;
    }
    case PixelLayout::Dxt1:
    case PixelLayout::Dxt3:
    case PixelLayout::Dxt5:
    {
        squish::u8 block[64];
        for (UINT by = 0; by < (height + 3) / 4; ++by)
            for (UINT bx = 0; bx < (width + 3) / 4; ++bx)
            {
                squish::Decompress(block, src + size_t(by) * pitch + size_t(bx) * f.bytes, squishFlags(f));
                for (UINT py = 0; py < 4; ++py)
                    for (UINT px = 0; px < 4; ++px)
                    {
                        const UINT x = bx * 4 + px, y = by * 4 + py;
                        if (x >= width || y >= height)
                            continue;
                        float* o = rgba + (size_t(y) * width + x) * 4;
                        for (int c = 0; c < 4; ++c)
                            o[c] = float(block[(py * 4 + px) * 4 + c]) / 255.0f;
                    }
            }
        return true;
    }
    default:
        return false;
    }
}

bool encodePixels(const FormatInfo& f, const float* rgba, UINT width, UINT height, uint8_t* dst, size_t pitch)
{
    switch (f.layout)
    {
    case PixelLayout::Packed:
    {
        const bool luminance = (f.flags & FmtLuminance) != 0;
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x)
            {
                const float* i = rgba + (size_t(y) * width + x) * 4;
                // Luminance from colour by the usual weights.
                const float l = luminance ? 0.2125f * i[0] + 0.7154f * i[1] + 0.0721f * i[2] : i[0];
                const uint64_t w = pack(l, f.r) | pack(i[1], f.g) | pack(i[2], f.b) | pack(i[3], f.a);
                writeWord(dst + size_t(y) * pitch + size_t(x) * f.bytes, f.bytes, w);
            }
        return true;
    }
    case PixelLayout::Half:
    case PixelLayout::Float:
    {
        const bool half = f.layout == PixelLayout::Half;
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x)
            {
                uint8_t* p = dst + size_t(y) * pitch + size_t(x) * f.bytes;
                const float* i = rgba + (size_t(y) * width + x) * 4;
                for (unsigned c = 0; c < f.channels; ++c)
                {
                    if (half)
                    {
                        const uint16_t h = floatToHalf(i[c]);
                        std::memcpy(p + c * 2, &h, 2);
                    }
                    else
                        std::memcpy(p + c * 4, &i[c], 4);
                }
            }
        return true;
    }
    case PixelLayout::Dxt1:
    case PixelLayout::Dxt3:
    case PixelLayout::Dxt5:
    {
        for (UINT by = 0; by < (height + 3) / 4; ++by)
            for (UINT bx = 0; bx < (width + 3) / 4; ++bx)
            {
                squish::u8 block[64] = {};
                int mask = 0;
                for (UINT py = 0; py < 4; ++py)
                    for (UINT px = 0; px < 4; ++px)
                    {
                        const UINT x = bx * 4 + px, y = by * 4 + py;
                        if (x >= width || y >= height)
                            continue;
                        mask |= 1 << (py * 4 + px);
                        const float* i = rgba + (size_t(y) * width + x) * 4;
                        for (int c = 0; c < 4; ++c)
                            block[(py * 4 + px) * 4 + c] =
                                squish::u8(std::lround(std::clamp(i[c], 0.0f, 1.0f) * 255.0f));
                    }
                squish::CompressMasked(block, mask, dst + size_t(by) * pitch + size_t(bx) * f.bytes, squishFlags(f));
            }
        return true;
    }
    default:
        return false;
    }
}

} // namespace plat::d3d9
