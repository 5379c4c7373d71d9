#include "vela/PixelFormat.h"

#include "image/PixelConversions.h"

#include "vela/ColourValue.h"
#include "vela/Exception.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace Vela
{
namespace
{

constexpr PixelFormatDescription kFormats[PF_COUNT] = {
    // name, bytes, flags, type, count, bits r g b a, masks r g b a, shifts r g b a
    {"PF_UNKNOWN", 0, 0, PCT_BYTE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_L8", 1, 0x30, PCT_BYTE, 1, 8, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0},
    {"PF_L16", 2, 0x30, PCT_SHORT, 1, 16, 0, 0, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0},
    {"PF_A8", 1, 0x11, PCT_BYTE, 1, 0, 0, 0, 8, 0, 0, 0, 0xFF, 0, 0, 0, 0},
    {"PF_A4L4", 1, 0x31, PCT_BYTE, 2, 4, 0, 0, 4, 0x0F, 0, 0, 0xF0, 0, 0, 0, 4},
    {"PF_BYTE_LA", 2, 0x21, PCT_BYTE, 2, 8, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_R5G6B5", 2, 0x10, PCT_BYTE, 3, 5, 6, 5, 0, 0xF800, 0x07E0, 0x001F, 0, 11, 5, 0, 0},
    {"PF_B5G6R5", 2, 0x10, PCT_BYTE, 3, 5, 6, 5, 0, 0x001F, 0x07E0, 0xF800, 0, 0, 5, 11, 0},
    {"PF_A4R4G4B4", 2, 0x11, PCT_BYTE, 4, 4, 4, 4, 4, 0x0F00, 0x00F0, 0x000F, 0xF000, 8, 4, 0, 12},
    {"PF_A1R5G5B5", 2, 0x11, PCT_BYTE, 4, 5, 5, 5, 1, 0x7C00, 0x03E0, 0x001F, 0x8000, 10, 5, 0, 15},
    {"PF_R8G8B8", 3, 0x10, PCT_BYTE, 3, 8, 8, 8, 0, 0xFF0000, 0x00FF00, 0x0000FF, 0, 16, 8, 0, 0},
    {"PF_B8G8R8", 3, 0x10, PCT_BYTE, 3, 8, 8, 8, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 8, 16, 0},
    {"PF_A8R8G8B8", 4, 0x11, PCT_BYTE, 4, 8, 8, 8, 8, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, 16, 8, 0, 24},
    {"PF_A8B8G8R8", 4, 0x11, PCT_BYTE, 4, 8, 8, 8, 8, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000, 0, 8, 16, 24},
    {"PF_B8G8R8A8", 4, 0x11, PCT_BYTE, 4, 8, 8, 8, 8, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, 8, 16, 24, 0},
    {"PF_A2R10G10B10", 4, 0x11, PCT_BYTE, 4, 10, 10, 10, 2, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000, 20, 10, 0,
     30},
    {"PF_A2B10G10R10", 4, 0x11, PCT_BYTE, 4, 10, 10, 10, 2, 0x000003FF, 0x000FFC00, 0x3FF00000, 0xC0000000, 0, 10, 20,
     30},
    {"PF_DXT1", 0, 0x03, PCT_BYTE, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_DXT2", 0, 0x03, PCT_BYTE, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_DXT3", 0, 0x03, PCT_BYTE, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_DXT4", 0, 0x03, PCT_BYTE, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_DXT5", 0, 0x03, PCT_BYTE, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_FLOAT16_RGB", 6, 0x04, PCT_FLOAT16, 3, 16, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_FLOAT16_RGBA", 8, 0x04, PCT_FLOAT16, 4, 16, 16, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_FLOAT32_RGB", 12, 0x04, PCT_FLOAT32, 3, 32, 32, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_FLOAT32_RGBA", 16, 0x04, PCT_FLOAT32, 4, 32, 32, 32, 32, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_X8R8G8B8", 4, 0x10, PCT_BYTE, 3, 8, 8, 8, 0, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, 16, 8, 0, 24},
    {"PF_X8B8G8R8", 4, 0x10, PCT_BYTE, 3, 8, 8, 8, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000, 0, 8, 16, 24},
    {"PF_R8G8B8A8", 4, 0x11, PCT_BYTE, 4, 8, 8, 8, 8, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, 24, 16, 8, 0},
    {"PF_DEPTH", 4, 0x08, PCT_FLOAT32, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_SHORT_RGBA", 8, 0x01, PCT_SHORT, 4, 16, 16, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_R3G3B2", 1, 0x10, PCT_BYTE, 3, 3, 3, 2, 0, 0xE0, 0x1C, 0x03, 0, 5, 2, 0, 0},
    {"PF_FLOAT16_R", 2, 0x04, PCT_FLOAT16, 1, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_FLOAT32_R", 4, 0x04, PCT_FLOAT32, 1, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_SHORT_GR", 4, 0x10, PCT_SHORT, 2, 16, 16, 0, 0, 0x0000FFFF, 0xFFFF0000, 0, 0, 0, 16, 0, 0},
    {"PF_FLOAT16_GR", 4, 0x04, PCT_FLOAT16, 2, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_FLOAT32_GR", 8, 0x04, PCT_FLOAT32, 2, 32, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PF_SHORT_RGB", 6, 0, PCT_SHORT, 3, 16, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The element of a native-endian format as an unsigned integer (1 to 4 bytes, little-endian).
uint32_t readElement(const void* src, size_t bytes)
{
    const auto* p = static_cast<const uint8_t*>(src);
    switch (bytes)
    {
    case 1:
        return p[0];
    case 2:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 3:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    case 4:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    default:
        return 0;
    }
}

void writeElement(void* dest, size_t bytes, uint32_t value)
{
    auto* p = static_cast<uint8_t*>(dest);
    for (size_t i = 0; i < bytes && i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

uint32_t maxOfBits(unsigned bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

// A channel of `bits` bits as a float in [0, 1]; a channel the format lacks reads 0.
float fixedToFloat(uint32_t value, unsigned bits)
{
    if (bits == 0)
        return 0.0f;
    return float(double(value) / double(maxOfBits(bits)));
}

// Values at or below 0 give 0, at or above 1 the maximum, others value x 2^bits truncated.
uint32_t floatToFixed(float value, unsigned bits)
{
    if (value <= 0.0f)
        return 0;
    if (value >= 1.0f)
        return maxOfBits(bits);
    return uint32_t(double(value) * double(uint64_t(1) << bits));
}

uint32_t fixedToFixed(uint32_t value, unsigned n, unsigned p)
{
    if (n > p)
        return value >> (n - p);
    if (n < p)
    {
        if (value == 0)
            return 0;
        if (value == maxOfBits(n))
            return maxOfBits(p);
        return uint32_t(uint64_t(value) * (uint64_t(1) << p) / maxOfBits(n));
    }
    return value;
}

uint32_t field(uint32_t element, uint32_t mask, unsigned shift)
{
    return (element & mask) >> shift;
}

// The stored channels of a format without masks, in memory order, as indices into (red, green, blue, alpha).
// Unpacking gives a missing green or blue the red value and a missing alpha 1.
struct ChannelLayout
{
    PixelFormat format;
    int count;
    int channels[4];
};

constexpr ChannelLayout kLayouts[] = {
    {PF_BYTE_LA, 2, {0, 3}},
    {PF_FLOAT16_R, 1, {0}},
    {PF_FLOAT16_GR, 2, {1, 0}},
    {PF_FLOAT16_RGB, 3, {0, 1, 2}},
    {PF_FLOAT16_RGBA, 4, {0, 1, 2, 3}},
    {PF_FLOAT32_R, 1, {0}},
    {PF_FLOAT32_GR, 2, {1, 0}},
    {PF_FLOAT32_RGB, 3, {0, 1, 2}},
    {PF_FLOAT32_RGBA, 4, {0, 1, 2, 3}},
    {PF_SHORT_RGB, 3, {0, 1, 2}},
    {PF_SHORT_RGBA, 4, {0, 1, 2, 3}},
};

const ChannelLayout* layoutOf(PixelFormat format)
{
    for (const ChannelLayout& l : kLayouts)
        if (l.format == format)
            return &l;
    return nullptr;
}

float readComponent(const void* src, size_t index, PixelComponentType type)
{
    const auto* p = static_cast<const uint8_t*>(src);
    switch (type)
    {
    case PCT_BYTE:
        return p[index] / 255.0f;
    case PCT_SHORT:
    {
        uint16_t v;
        std::memcpy(&v, p + 2 * index, 2);
        return float(v) / 65535.0f;
    }
    case PCT_FLOAT16:
    {
        uint16_t h;
        std::memcpy(&h, p + 2 * index, 2);
        return PixelUtil::halfToFloat(h);
    }
    default:
    {
        float f;
        std::memcpy(&f, p + 4 * index, 4);
        return f;
    }
    }
}

void writeComponent(void* dest, size_t index, PixelComponentType type, float value)
{
    auto* p = static_cast<uint8_t*>(dest);
    switch (type)
    {
    case PCT_BYTE:
        p[index] = uint8_t(floatToFixed(value, 8));
        break;
    case PCT_SHORT:
    {
        const uint16_t v = uint16_t(floatToFixed(value, 16));
        std::memcpy(p + 2 * index, &v, 2);
        break;
    }
    case PCT_FLOAT16:
    {
        const uint16_t h = PixelUtil::floatToHalf(value);
        std::memcpy(p + 2 * index, &h, 2);
        break;
    }
    default:
        std::memcpy(p + 4 * index, &value, 4);
        break;
    }
}

// The four fields of a native-endian element, each turned into a channel by convert(field, bits); luminance
// formats give red, green and blue the one field, formats without alpha give alpha the opaque value.
template <class T, class Convert>
void readFields(const PixelFormatDescription& d, const void* src, T opaque, Convert convert, T* r, T* g, T* b, T* a)
{
    const uint32_t value = readElement(src, d.elemBytes);
    *r = convert(field(value, d.rmask, d.rshift), d.rbits);
    if (d.flags & PFF_LUMINANCE)
        *g = *b = *r;
    else
    {
        *g = convert(field(value, d.gmask, d.gshift), d.gbits);
        *b = convert(field(value, d.bmask, d.bshift), d.bbits);
    }
    *a = (d.flags & PFF_HASALPHA) ? convert(field(value, d.amask, d.ashift), d.abits) : opaque;
}

// The element of four channels, each turned into its field by convert(channel, bits).
template <class T, class Convert>
void writeFields(const PixelFormatDescription& d, void* dest, Convert convert, T r, T g, T b, T a)
{
    const uint32_t value =
        ((convert(r, d.rbits) << d.rshift) & d.rmask) | ((convert(g, d.gbits) << d.gshift) & d.gmask) |
        ((convert(b, d.bbits) << d.bshift) & d.bmask) | ((convert(a, d.abits) << d.ashift) & d.amask);
    writeElement(dest, d.elemBytes, value);
}

uint32_t byteToField(uint8_t v, unsigned bits)
{
    return fixedToFixed(v, 8, bits);
}

uint8_t fieldToByte(uint32_t v, unsigned bits)
{
    return uint8_t(fixedToFixed(v, bits, 8));
}

PixelFormat checkedFormat(PixelFormat format)
{
    return unsigned(format) < unsigned(PF_COUNT) ? format : PF_UNKNOWN;
}

} // namespace

size_t PixelBox::getConsecutiveSize() const
{
    return PixelUtil::getMemorySize(getWidth(), getHeight(), getDepth(), format);
}

PixelBox PixelBox::getSubVolume(const Box& def) const
{
    if (PixelUtil::isCompressed(format))
    {
        if (def == static_cast<const Box&>(*this))
            return *this;
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Cannot return subvolume of compressed PixelBuffer",
                    "PixelBox::getSubVolume");
    }
    if (!contains(def))
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Bounds out of range", "PixelBox::getSubVolume");

    const size_t elemSize = PixelUtil::getNumElemBytes(format);
    PixelBox rval = *this;
    static_cast<Box&>(rval) = def;
    const size_t pixels =
        size_t(def.left - left) + size_t(def.top - top) * rowPitch + size_t(def.front - front) * slicePitch;
    rval.data = static_cast<uint8_t*>(data) + pixels * elemSize;
    return rval;
}

const PixelFormatDescription& PixelUtil::getDescriptionFor(PixelFormat format)
{
    return kFormats[checkedFormat(format)];
}

size_t PixelUtil::getNumElemBytes(PixelFormat format)
{
    return getDescriptionFor(format).elemBytes;
}

size_t PixelUtil::getNumElemBits(PixelFormat format)
{
    return getDescriptionFor(format).elemBytes * 8;
}

uint32_t PixelUtil::getFlags(PixelFormat format)
{
    return getDescriptionFor(format).flags;
}

bool PixelUtil::hasAlpha(PixelFormat format)
{
    return (getFlags(format) & PFF_HASALPHA) != 0;
}

bool PixelUtil::isCompressed(PixelFormat format)
{
    return (getFlags(format) & PFF_COMPRESSED) != 0;
}

bool PixelUtil::isFloatingPoint(PixelFormat format)
{
    return (getFlags(format) & PFF_FLOAT) != 0;
}

bool PixelUtil::isDepth(PixelFormat format)
{
    return (getFlags(format) & PFF_DEPTH) != 0;
}

bool PixelUtil::isNativeEndian(PixelFormat format)
{
    return (getFlags(format) & PFF_NATIVEENDIAN) != 0;
}

bool PixelUtil::isLuminance(PixelFormat format)
{
    return (getFlags(format) & PFF_LUMINANCE) != 0;
}

bool PixelUtil::isAccessible(PixelFormat format)
{
    if (checkedFormat(format) == PF_UNKNOWN)
        return false;
    return (getFlags(format) & (PFF_COMPRESSED | PFF_DEPTH)) == 0;
}

PixelComponentType PixelUtil::getComponentType(PixelFormat format)
{
    return getDescriptionFor(format).componentType;
}

size_t PixelUtil::getComponentCount(PixelFormat format)
{
    return getDescriptionFor(format).componentCount;
}

void PixelUtil::getBitDepths(PixelFormat format, int rgba[4])
{
    const PixelFormatDescription& d = getDescriptionFor(format);
    rgba[0] = d.rbits;
    rgba[1] = d.gbits;
    rgba[2] = d.bbits;
    rgba[3] = d.abits;
}

void PixelUtil::getBitMasks(PixelFormat format, uint32_t rgba[4])
{
    const PixelFormatDescription& d = getDescriptionFor(format);
    rgba[0] = d.rmask;
    rgba[1] = d.gmask;
    rgba[2] = d.bmask;
    rgba[3] = d.amask;
}

String PixelUtil::getFormatName(PixelFormat format)
{
    return getDescriptionFor(format).name;
}

size_t PixelUtil::getMemorySize(uint32_t width, uint32_t height, uint32_t depth, PixelFormat format)
{
    if (isCompressed(format))
    {
        const size_t blocks = ((size_t(width) + 3) / 4) * ((size_t(height) + 3) / 4);
        switch (format)
        {
        case PF_DXT1:
            return blocks * 8;
        case PF_DXT2:
        case PF_DXT3:
        case PF_DXT4:
        case PF_DXT5:
            return blocks * 16;
        default:
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid compressed pixel format", "PixelUtil::getMemorySize");
        }
    }
    return size_t(width) * height * depth * getNumElemBytes(format);
}

bool PixelUtil::isValidExtent(size_t width, size_t height, size_t depth, PixelFormat format)
{
    if (format >= PF_DXT1 && format <= PF_DXT5)
        return (width & 3) == 0 && (height & 3) == 0 && depth == 1;
    return true;
}

PixelFormat PixelUtil::getFormatFromName(const String& name)
{
    String upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    for (int i = 1; i < PF_COUNT; ++i)
    {
        const PixelFormat f = PixelFormat(i);
        if (isAccessible(f) && upper == kFormats[i].name)
            return f;
    }
    return PF_UNKNOWN;
}

String PixelUtil::getBNFExpressionOfPixelFormats(bool accessibleOnly)
{
    std::multimap<size_t, String> byLength;
    for (int i = 0; i < PF_COUNT; ++i)
    {
        if (!accessibleOnly || isAccessible(PixelFormat(i)))
        {
            String name = kFormats[i].name;
            byLength.emplace(name.size(), name);
        }
    }
    String result;
    for (auto it = byLength.rbegin(); it != byLength.rend(); ++it)
    {
        if (!result.empty())
            result += " | ";
        result += "'" + it->second + "'";
    }
    return result;
}

PixelFormat PixelUtil::getFormatForBitDepths(PixelFormat format, uint16_t integerBits, uint16_t floatBits)
{
    switch (integerBits)
    {
    case 16:
        switch (format)
        {
        case PF_R8G8B8:
        case PF_X8R8G8B8:
            return PF_R5G6B5;
        case PF_B8G8R8:
        case PF_X8B8G8R8:
            return PF_B5G6R5;
        case PF_A8R8G8B8:
        case PF_A8B8G8R8:
        case PF_B8G8R8A8:
        case PF_R8G8B8A8:
            return PF_A4R4G4B4;
        case PF_A2R10G10B10:
        case PF_A2B10G10R10:
            return PF_A1R5G5B5;
        default:
            break;
        }
        break;
    case 32:
        switch (format)
        {
        case PF_R5G6B5:
            return PF_X8R8G8B8;
        case PF_B5G6R5:
            return PF_X8B8G8R8;
        case PF_A4R4G4B4:
            return PF_A8R8G8B8;
        case PF_A1R5G5B5:
            return PF_A2R10G10B10;
        default:
            break;
        }
        break;
    default:
        break;
    }

    switch (floatBits)
    {
    case 16:
        switch (format)
        {
        case PF_FLOAT32_RGB:
            return PF_FLOAT16_RGB;
        case PF_FLOAT32_RGBA:
            return PF_FLOAT16_RGBA;
        case PF_FLOAT32_R:
            return PF_FLOAT16_R;
        default:
            break;
        }
        break;
    case 32:
        switch (format)
        {
        case PF_FLOAT16_RGB:
            return PF_FLOAT32_RGB;
        case PF_FLOAT16_RGBA:
            return PF_FLOAT32_RGBA;
        case PF_FLOAT16_R:
            return PF_FLOAT32_R;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return format;
}

float PixelUtil::halfToFloat(uint16_t half)
{
    uint32_t s = (half >> 15) & 0x1;
    int32_t e = (half >> 10) & 0x1F;
    uint32_t m = half & 0x3FF;
    uint32_t bits;
    if (e == 0)
    {
        if (m == 0)
            bits = s << 31;
        else
        {
            // A denormal: normalise it.
            while (!(m & 0x400))
            {
                m <<= 1;
                e -= 1;
            }
            e += 1;
            m &= ~0x400u;
            bits = (s << 31) | (uint32_t(e + (127 - 15)) << 23) | (m << 13);
        }
    }
    else if (e == 31)
        bits = (s << 31) | 0x7F800000u | (m << 13);
    else
        bits = (s << 31) | (uint32_t(e + (127 - 15)) << 23) | (m << 13);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

uint16_t PixelUtil::floatToHalf(float value)
{
    uint32_t i;
    std::memcpy(&i, &value, 4);
    const uint32_t s = (i >> 16) & 0x8000;
    const int32_t e = int32_t((i >> 23) & 0xFF) - (127 - 15);
    uint32_t m = i & 0x7FFFFF;
    if (e <= 0)
    {
        // Too small even for a denormal: plain +0.
        if (e < -10)
            return 0;
        m = (m | 0x800000) >> (1 - e);
        return uint16_t(s | (m >> 13));
    }
    if (e == 0xFF - (127 - 15))
    {
        if (m == 0)
            return uint16_t(s | 0x7C00); // infinity
        m >>= 13;
        return uint16_t(s | 0x7C00 | m | (m == 0)); // NaN stays NaN
    }
    if (e > 30)
        return uint16_t(s | 0x7C00); // overflow to infinity
    return uint16_t(s | uint32_t(e) << 10 | (m >> 13));
}

void PixelUtil::packColour(const ColourValue& colour, PixelFormat format, void* dest)
{
    packColour(colour.r, colour.g, colour.b, colour.a, format, dest);
}

void PixelUtil::packColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a, PixelFormat format, void* dest)
{
    const PixelFormatDescription& d = getDescriptionFor(format);
    if (d.flags & PFF_NATIVEENDIAN)
        writeFields(d, dest, byteToField, r, g, b, a);
    else
        packColour(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f, format, dest);
}

void PixelUtil::packColour(float r, float g, float b, float a, PixelFormat format, void* dest)
{
    const PixelFormatDescription& d = getDescriptionFor(format);
    if (d.flags & PFF_NATIVEENDIAN)
    {
        writeFields(d, dest, floatToFixed, r, g, b, a);
        return;
    }
    const ChannelLayout* layout = layoutOf(format);
    if (!layout)
        VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "pack to " + getFormatName(format) + " not implemented",
                    "PixelUtil::packColour");
    const float rgba[4] = {r, g, b, a};
    for (int i = 0; i < layout->count; ++i)
        writeComponent(dest, size_t(i), d.componentType, rgba[layout->channels[i]]);
}

void PixelUtil::unpackColour(ColourValue* colour, PixelFormat format, const void* src)
{
    unpackColour(&colour->r, &colour->g, &colour->b, &colour->a, format, src);
}

void PixelUtil::unpackColour(uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a, PixelFormat format, const void* src)
{
    const PixelFormatDescription& d = getDescriptionFor(format);
    if (d.flags & PFF_NATIVEENDIAN)
    {
        readFields<uint8_t>(d, src, 255, fieldToByte, r, g, b, a);
        return;
    }
    float rf, gf, bf, af;
    unpackColour(&rf, &gf, &bf, &af, format, src);
    *r = uint8_t(floatToFixed(rf, 8));
    *g = uint8_t(floatToFixed(gf, 8));
    *b = uint8_t(floatToFixed(bf, 8));
    *a = uint8_t(floatToFixed(af, 8));
}

void PixelUtil::unpackColour(float* r, float* g, float* b, float* a, PixelFormat format, const void* src)
{
    const PixelFormatDescription& d = getDescriptionFor(format);
    if (d.flags & PFF_NATIVEENDIAN)
    {
        readFields<float>(d, src, 1.0f, fixedToFloat, r, g, b, a);
        return;
    }
    const ChannelLayout* layout = layoutOf(format);
    if (!layout)
        VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "unpack from " + getFormatName(format) + " not implemented",
                    "PixelUtil::unpackColour");
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool stored[4] = {false, false, false, false};
    for (int i = 0; i < layout->count; ++i)
    {
        rgba[layout->channels[i]] = readComponent(src, size_t(i), d.componentType);
        stored[layout->channels[i]] = true;
    }
    *r = rgba[0];
    *g = stored[1] ? rgba[1] : rgba[0];
    *b = stored[2] ? rgba[2] : rgba[0];
    *a = rgba[3];
}

void PixelUtil::bulkPixelConversion(void* src, PixelFormat srcFormat, void* dest, PixelFormat dstFormat,
                                    unsigned int count)
{
    PixelBox source(count, 1, 1, srcFormat, src);
    PixelBox destination(count, 1, 1, dstFormat, dest);
    bulkPixelConversion(source, destination);
}

void PixelUtil::bulkPixelConversion(const PixelBox& src, const PixelBox& dst)
{
    if (isCompressed(src.format) || isCompressed(dst.format))
    {
        if (src.format == dst.format)
        {
            std::memcpy(dst.data, src.data, src.getConsecutiveSize());
            return;
        }
        VELA_EXCEPT(Exception::ERR_NOT_IMPLEMENTED, "This method can not be used to compress or decompress images",
                    "PixelUtil::bulkPixelConversion");
    }

    const uint32_t width = src.getWidth(), height = src.getHeight(), depth = src.getDepth();
    if (src.format == dst.format)
    {
        if (src.isConsecutive() && dst.isConsecutive())
        {
            std::memcpy(dst.data, src.data, src.getConsecutiveSize());
            return;
        }
        const size_t elemBytes = getNumElemBytes(src.format);
        const size_t rowBytes = width * elemBytes;
        const auto* s = static_cast<const uint8_t*>(src.data);
        auto* d = static_cast<uint8_t*>(dst.data);
        const ptrdiff_t srcRowPitch = ptrdiff_t(src.rowPitch * elemBytes);
        const ptrdiff_t dstRowPitch = ptrdiff_t(dst.rowPitch * elemBytes);
        const BoxSteps srcSteps(src, elemBytes), dstSteps(dst, elemBytes);
        for (uint32_t z = 0; z < depth; ++z)
        {
            for (uint32_t y = 0; y < height; ++y)
            {
                std::memcpy(d, s, rowBytes);
                s += srcRowPitch;
                d += dstRowPitch;
            }
            s += srcSteps.sliceSkip;
            d += dstSteps.sliceSkip;
        }
        return;
    }

    // The X formats convert as their alpha twins: the fast paths then set or drop the top byte.
    if (dst.format == PF_X8R8G8B8 || dst.format == PF_X8B8G8R8)
    {
        PixelBox tempDst = dst;
        tempDst.format = dst.format == PF_X8R8G8B8 ? PF_A8R8G8B8 : PF_A8B8G8R8;
        bulkPixelConversion(src, tempDst);
        return;
    }
    if ((src.format == PF_X8R8G8B8 || src.format == PF_X8B8G8R8) && !hasAlpha(dst.format))
    {
        PixelBox tempSrc = src;
        tempSrc.format = src.format == PF_X8R8G8B8 ? PF_A8R8G8B8 : PF_A8B8G8R8;
        bulkPixelConversion(tempSrc, dst);
        return;
    }

    if (doOptimizedConversion(src, dst))
        return;

    float r = 0, g = 0, b = 0, a = 1;
    walkBoxes(src, getNumElemBytes(src.format), dst, getNumElemBytes(dst.format),
              [&](const uint8_t* s, uint8_t* d)
              {
                  unpackColour(&r, &g, &b, &a, src.format, s);
                  packColour(r, g, b, a, dst.format, d);
              });
}

} // namespace Vela
