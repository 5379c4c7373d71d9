// Pixel layouts the engine holds in memory, the regions of pixel memory (boxes) and the operations over the
// layout table: sizes, flags, names, one colour packed and unpacked, and whole boxes converted.
#pragma once

#include "vela/String.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{

class ColourValue;

// Multi-byte native-endian formats are little-endian integers of their element size: the mask 0xff0000 of
// PF_A8R8G8B8 is the third byte in memory.
enum PixelFormat
{
    PF_UNKNOWN = 0,
    PF_L8 = 1,
    PF_L16 = 2,
    PF_A8 = 3,
    PF_A4L4 = 4,
    PF_BYTE_LA = 5,
    PF_R5G6B5 = 6,
    PF_B5G6R5 = 7,
    PF_A4R4G4B4 = 8,
    PF_A1R5G5B5 = 9,
    PF_R8G8B8 = 10,
    PF_B8G8R8 = 11,
    PF_A8R8G8B8 = 12,
    PF_A8B8G8R8 = 13,
    PF_B8G8R8A8 = 14,
    PF_A2R10G10B10 = 15,
    PF_A2B10G10R10 = 16,
    PF_DXT1 = 17,
    PF_DXT2 = 18,
    PF_DXT3 = 19,
    PF_DXT4 = 20,
    PF_DXT5 = 21,
    PF_FLOAT16_RGB = 22,
    PF_FLOAT16_RGBA = 23,
    PF_FLOAT32_RGB = 24,
    PF_FLOAT32_RGBA = 25,
    PF_X8R8G8B8 = 26,
    PF_X8B8G8R8 = 27,
    PF_R8G8B8A8 = 28,
    PF_DEPTH = 29,
    PF_SHORT_RGBA = 30,
    PF_R3G3B2 = 31,
    PF_FLOAT16_R = 32,
    PF_FLOAT32_R = 33,
    PF_SHORT_GR = 34,
    PF_FLOAT16_GR = 35,
    PF_FLOAT32_GR = 36,
    PF_SHORT_RGB = 37,
    PF_COUNT = 38
};

enum PixelFormatFlags : uint32_t
{
    PFF_HASALPHA = 0x01,
    PFF_COMPRESSED = 0x02,
    PFF_FLOAT = 0x04,
    PFF_DEPTH = 0x08,
    PFF_NATIVEENDIAN = 0x10, // an integer of the element size with the row's masks and shifts
    PFF_LUMINANCE = 0x20     // only the red count and mask are used; red, green and blue take that value
};

enum PixelComponentType : uint32_t
{
    PCT_BYTE = 0,
    PCT_SHORT = 1, // 16-bit unsigned
    PCT_FLOAT16 = 2,
    PCT_FLOAT32 = 3
};

// One row of the layout table.
struct PixelFormatDescription
{
    const char* name;
    uint8_t elemBytes;
    uint32_t flags;
    PixelComponentType componentType;
    uint8_t componentCount;
    uint8_t rbits, gbits, bbits, abits;
    uint32_t rmask, gmask, bmask, amask;
    uint8_t rshift, gshift, bshift, ashift;
};

// A region in pixels; right, bottom and back are exclusive.
class Box
{
public:
    uint32_t left = 0, top = 0, right = 1, bottom = 1, front = 0, back = 1;

    Box() = default;
    // A 2D region, one slice deep.
    Box(uint32_t l, uint32_t t, uint32_t r, uint32_t b) : left(l), top(t), right(r), bottom(b) {}
    Box(uint32_t l, uint32_t t, uint32_t f, uint32_t r, uint32_t b, uint32_t bk)
        : left(l), top(t), right(r), bottom(b), front(f), back(bk)
    {
    }

    // Whether def lies inside this box.
    bool contains(const Box& def) const
    {
        return def.left >= left && def.top >= top && def.front >= front && def.right <= right && def.bottom <= bottom &&
               def.back <= back;
    }
    bool operator==(const Box& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom && front == o.front &&
               back == o.back;
    }

    uint32_t getWidth() const { return right - left; }
    uint32_t getHeight() const { return bottom - top; }
    uint32_t getDepth() const { return back - front; }
};

// A region of pixel memory: data points at the pixel at (left, top, front); pitches are in pixels. The box
// never owns its memory.
class PixelBox : public Box
{
public:
    void* data = nullptr;
    PixelFormat format = PF_UNKNOWN;
    uint32_t rowPitch = 0;
    uint32_t slicePitch = 0;

    PixelBox() = default;
    // The extents with a consecutive layout.
    PixelBox(const Box& extents, PixelFormat pixelFormat, void* pixelData = nullptr)
        : Box(extents), data(pixelData), format(pixelFormat)
    {
        setConsecutive();
    }
    PixelBox(uint32_t width, uint32_t height, uint32_t depth, PixelFormat pixelFormat, void* pixelData = nullptr)
        : Box(0, 0, 0, width, height, depth), data(pixelData), format(pixelFormat)
    {
        setConsecutive();
    }

    void setConsecutive()
    {
        rowPitch = getWidth();
        slicePitch = getWidth() * getHeight();
    }
    // Pixels from the end of one row to the start of the next.
    uint32_t getRowSkip() const { return rowPitch - getWidth(); }
    // Pixels from the end of the last row of a slice to the start of the next slice.
    uint32_t getSliceSkip() const { return slicePitch - getHeight() * rowPitch; }
    bool isConsecutive() const { return rowPitch == getWidth() && slicePitch == getWidth() * getHeight(); }
    // Bytes of the box when its pixels lie one after the other.
    size_t getConsecutiveSize() const;
    // The region def of this box, with def's bounds and this box's pitches; throws InvalidParametersException
    // when def reaches outside, or for a compressed format unless def is the whole box.
    PixelBox getSubVolume(const Box& def) const;
};

class PixelUtil
{
public:
    static const PixelFormatDescription& getDescriptionFor(PixelFormat format);

    static size_t getNumElemBytes(PixelFormat format);
    static size_t getNumElemBits(PixelFormat format);
    static uint32_t getFlags(PixelFormat format);
    static bool hasAlpha(PixelFormat format);
    static bool isCompressed(PixelFormat format);
    static bool isFloatingPoint(PixelFormat format);
    static bool isDepth(PixelFormat format);
    static bool isNativeEndian(PixelFormat format);
    static bool isLuminance(PixelFormat format);
    // False for PF_UNKNOWN and for compressed and depth formats.
    static bool isAccessible(PixelFormat format);
    static PixelComponentType getComponentType(PixelFormat format);
    static size_t getComponentCount(PixelFormat format);
    static void getBitDepths(PixelFormat format, int rgba[4]);
    static void getBitMasks(PixelFormat format, uint32_t rgba[4]);
    static String getFormatName(PixelFormat format);

    // Bytes of width x height x depth pixels; compressed formats count 4 x 4 blocks and ignore the depth.
    static size_t getMemorySize(uint32_t width, uint32_t height, uint32_t depth, PixelFormat format);
    // False only for DXT sizes that are not whole blocks or deeper than one slice.
    static bool isValidExtent(size_t width, size_t height, size_t depth, PixelFormat format);

    // The accessible format of that name (any case), or PF_UNKNOWN.
    static PixelFormat getFormatFromName(const String& name);
    // The names in single quotes joined by " | ", longest first.
    static String getBNFExpressionOfPixelFormats(bool accessibleOnly = false);
    // The 16-bit or 32-bit integer twin of a format, or the 16-bit or 32-bit float twin.
    static PixelFormat getFormatForBitDepths(PixelFormat format, uint16_t integerBits, uint16_t floatBits);

    static void packColour(const ColourValue& colour, PixelFormat format, void* dest);
    static void packColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a, PixelFormat format, void* dest);
    static void packColour(float r, float g, float b, float a, PixelFormat format, void* dest);
    static void unpackColour(ColourValue* colour, PixelFormat format, const void* src);
    static void unpackColour(uint8_t* r, uint8_t* g, uint8_t* b, uint8_t* a, PixelFormat format, const void* src);
    static void unpackColour(float* r, float* g, float* b, float* a, PixelFormat format, const void* src);

    // Converts count pixels of one row.
    static void bulkPixelConversion(void* src, PixelFormat srcFormat, void* dest, PixelFormat dstFormat,
                                    unsigned int count);
    // Both boxes have the same width, height and depth.
    static void bulkPixelConversion(const PixelBox& src, const PixelBox& dst);

    // IEEE 754 binary16 to and from single precision.
    static float halfToFloat(uint16_t half);
    static uint16_t floatToHalf(float value);
};

} // namespace Vela
