#include "vela/PixelFormat.h"

#include "vela/ColourValue.h"
#include "vela/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace Vela;

namespace
{

struct Row
{
    PixelFormat format;
    const char* name;
    size_t bytes;
    uint32_t flags;
    size_t components;
};

// A sample of the layout table, one row per kind of entry.
const Row kRows[] = {
    {PF_UNKNOWN, "PF_UNKNOWN", 0, 0, 0},
    {PF_L8, "PF_L8", 1, 0x30, 1},
    {PF_A4L4, "PF_A4L4", 1, 0x31, 2},
    {PF_BYTE_LA, "PF_BYTE_LA", 2, 0x21, 2},
    {PF_R8G8B8, "PF_R8G8B8", 3, 0x10, 3},
    {PF_A8R8G8B8, "PF_A8R8G8B8", 4, 0x11, 4},
    {PF_DXT1, "PF_DXT1", 0, 0x03, 3},
    {PF_DXT5, "PF_DXT5", 0, 0x03, 4},
    {PF_FLOAT32_RGBA, "PF_FLOAT32_RGBA", 16, 0x04, 4},
    {PF_X8R8G8B8, "PF_X8R8G8B8", 4, 0x10, 3},
    {PF_DEPTH, "PF_DEPTH", 4, 0x08, 1},
    {PF_SHORT_RGBA, "PF_SHORT_RGBA", 8, 0x01, 4},
    {PF_SHORT_GR, "PF_SHORT_GR", 4, 0x10, 2},
    {PF_SHORT_RGB, "PF_SHORT_RGB", 6, 0, 3},
};

TEST(PixelFormatTest, TableRows)
{
    for (const Row& r : kRows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PixelUtil::getFormatName(r.format), r.name);
        EXPECT_EQ(PixelUtil::getNumElemBytes(r.format), r.bytes);
        EXPECT_EQ(PixelUtil::getNumElemBits(r.format), r.bytes * 8);
        EXPECT_EQ(PixelUtil::getFlags(r.format), r.flags);
        EXPECT_EQ(PixelUtil::getComponentCount(r.format), r.components);
    }
    // X formats keep their alpha mask but have no alpha bits and no alpha flag.
    uint32_t masks[4];
    int bits[4];
    PixelUtil::getBitMasks(PF_X8B8G8R8, masks);
    PixelUtil::getBitDepths(PF_X8B8G8R8, bits);
    EXPECT_EQ(masks[0], 0xFFu);
    EXPECT_EQ(masks[3], 0xFF000000u);
    EXPECT_EQ(bits[3], 0);
    EXPECT_FALSE(PixelUtil::hasAlpha(PF_X8B8G8R8));
    EXPECT_EQ(PixelUtil::getComponentType(PF_FLOAT16_GR), PCT_FLOAT16);
}

TEST(PixelFormatTest, AccessibleFormats)
{
    int accessible = 0;
    for (int i = 0; i < PF_COUNT; ++i)
        accessible += PixelUtil::isAccessible(PixelFormat(i));
    EXPECT_EQ(accessible, 31); // 37 minus five DXT and the depth format
    EXPECT_FALSE(PixelUtil::isAccessible(PF_UNKNOWN));
    EXPECT_FALSE(PixelUtil::isAccessible(PF_DXT3));
    EXPECT_FALSE(PixelUtil::isAccessible(PF_DEPTH));
    EXPECT_TRUE(PixelUtil::isAccessible(PF_SHORT_RGB));
}

TEST(PixelFormatTest, MemorySizes)
{
    struct Case
    {
        uint32_t w, h, d;
        PixelFormat f;
        size_t bytes;
    } cases[] = {
        {1, 1, 1, PF_DXT1, 8},     {5, 5, 1, PF_DXT5, 64},
        {8, 8, 6, PF_DXT3, 64},    {256, 256, 1, PF_DXT1, 32768},
        {3, 2, 4, PF_R8G8B8, 72},  {7, 1, 1, PF_FLOAT32_RGBA, 112},
        {0, 5, 1, PF_A8R8G8B8, 0}, {65536, 65536, 1, PF_L8, 1ull << 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelUtil::getMemorySize(c.w, c.h, c.d, c.f), c.bytes) << PixelUtil::getFormatName(c.f);

    EXPECT_FALSE(PixelUtil::isValidExtent(6, 4, 1, PF_DXT1));
    EXPECT_FALSE(PixelUtil::isValidExtent(4, 4, 2, PF_DXT5));
    EXPECT_TRUE(PixelUtil::isValidExtent(8, 4, 1, PF_DXT3));
    EXPECT_TRUE(PixelUtil::isValidExtent(3, 5, 7, PF_A8R8G8B8));
}

TEST(PixelFormatTest, FormatFromName)
{
    EXPECT_EQ(PixelUtil::getFormatFromName("pf_a8r8g8b8"), PF_A8R8G8B8);
    EXPECT_EQ(PixelUtil::getFormatFromName("PF_SHORT_RGB"), PF_SHORT_RGB);
    EXPECT_EQ(PixelUtil::getFormatFromName("PF_DXT1"), PF_UNKNOWN);
    EXPECT_EQ(PixelUtil::getFormatFromName("PF_DEPTH"), PF_UNKNOWN);
    EXPECT_EQ(PixelUtil::getFormatFromName("PF_UNKNOWN"), PF_UNKNOWN);
    EXPECT_EQ(PixelUtil::getFormatFromName("A8R8G8B8"), PF_UNKNOWN);
}

TEST(PixelFormatTest, BnfExpressionLongestFirstLaterFormatsFirstAmongEquals)
{
    const String all = PixelUtil::getBNFExpressionOfPixelFormats(false);
    EXPECT_EQ(all.rfind("'PF_FLOAT16_RGBA' | 'PF_FLOAT32_RGBA' | ", 0), String::npos);
    // The two 15-character names come first, the later one leading.
    EXPECT_EQ(all.rfind("'PF_FLOAT32_RGBA' | 'PF_FLOAT16_RGBA' | ", 0), 0u);
    // Five-character names end the list: PF_L8 only.
    EXPECT_EQ(all.substr(all.size() - 7), "'PF_L8'");
    EXPECT_NE(all.find("'PF_DXT1'"), String::npos);

    const String accessible = PixelUtil::getBNFExpressionOfPixelFormats(true);
    EXPECT_EQ(accessible.find("DXT"), String::npos);
    EXPECT_EQ(accessible.find("PF_DEPTH"), String::npos);
    EXPECT_EQ(accessible.find("PF_UNKNOWN"), String::npos);
}

TEST(PixelFormatTest, FormatForBitDepths)
{
    struct Case
    {
        PixelFormat from;
        uint16_t intBits, floatBits;
        PixelFormat to;
    } cases[] = {
        {PF_X8R8G8B8, 16, 0, PF_R5G6B5},
        {PF_B8G8R8, 16, 0, PF_B5G6R5},
        {PF_R8G8B8A8, 16, 0, PF_A4R4G4B4},
        {PF_A2B10G10R10, 16, 0, PF_A1R5G5B5},
        {PF_R5G6B5, 32, 0, PF_X8R8G8B8},
        {PF_B5G6R5, 32, 0, PF_X8B8G8R8},
        {PF_A4R4G4B4, 32, 0, PF_A8R8G8B8},
        {PF_A1R5G5B5, 32, 0, PF_A2R10G10B10},
        {PF_FLOAT32_RGBA, 16, 16, PF_FLOAT16_RGBA},
        {PF_FLOAT32_R, 0, 16, PF_FLOAT16_R},
        {PF_FLOAT16_RGB, 0, 32, PF_FLOAT32_RGB},
        {PF_A8R8G8B8, 24, 32, PF_A8R8G8B8},
        {PF_L8, 16, 16, PF_L8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelUtil::getFormatForBitDepths(c.from, c.intBits, c.floatBits), c.to)
            << PixelUtil::getFormatName(c.from);
}

// Unpacking to floats and packing back gives the same bytes, within the bits the format uses.
TEST(PixelFormatTest, FloatRoundTripsOfEveryAccessibleFormat)
{
    std::mt19937 rng(7);
    for (int f = 1; f < PF_COUNT; ++f)
    {
        const PixelFormat format = PixelFormat(f);
        if (!PixelUtil::isAccessible(format))
            continue;
        SCOPED_TRACE(PixelUtil::getFormatName(format));
        const size_t bytes = PixelUtil::getNumElemBytes(format);
        const PixelFormatDescription& d = PixelUtil::getDescriptionFor(format);
        for (int sample = 0; sample < 300; ++sample)
        {
            uint8_t in[16] = {}, out[16] = {};
            for (size_t i = 0; i < bytes; ++i)
                in[i] = uint8_t(rng());
            if (d.componentType == PCT_FLOAT16)
                for (size_t i = 1; i < bytes; i += 2)
                    in[i] &= 0x3B; // finite, positive halves (negative zero comes back as +0)
            if (d.componentType == PCT_FLOAT32)
                for (size_t i = 3; i < bytes; i += 4)
                    in[i] &= 0x3F;
            float r, g, b, a;
            PixelUtil::unpackColour(&r, &g, &b, &a, format, in);
            PixelUtil::packColour(r, g, b, a, format, out);
            if (d.componentType == PCT_SHORT)
            {
                // Sixteen bits go through single-precision floats: the top values may come back one higher.
                for (size_t i = 0; i < bytes; i += 2)
                {
                    const int vin = in[i] | in[i + 1] << 8, vout = out[i] | out[i + 1] << 8;
                    EXPECT_LE(vout - vin, vin > 0xFF00 ? 1 : 0) << vin;
                    EXPECT_GE(vout, vin);
                }
            }
            else if (d.flags & PFF_NATIVEENDIAN)
            {
                uint32_t used = d.rmask | d.gmask | d.bmask | (d.abits ? d.amask : 0), vin = 0, vout = 0;
                std::memcpy(&vin, in, bytes);
                std::memcpy(&vout, out, bytes);
                EXPECT_EQ(vin & used, vout) << std::hex << vin;
            }
            else
                EXPECT_EQ(0, std::memcmp(in, out, bytes)) << sample;
        }
    }
}

// The byte forms of native formats widen and narrow each field exactly.
TEST(PixelFormatTest, ByteUnpackAndPack)
{
    uint8_t r, g, b, a;
    const uint16_t rgb565 = 0xF81F; // red and blue full, green 0
    PixelUtil::unpackColour(&r, &g, &b, &a, PF_R5G6B5, &rgb565);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{255, 0, 255, 255}));

    const uint16_t argb4444 = 0x8421;
    PixelUtil::unpackColour(&r, &g, &b, &a, PF_A4R4G4B4, &argb4444);
    // 4-bit 4 -> 4 x 256 / 15 = 68, 2 -> 34, 1 -> 17, 8 -> 136.
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{68, 34, 17, 136}));

    const uint16_t l16 = 0xABCD;
    PixelUtil::unpackColour(&r, &g, &b, &a, PF_L16, &l16);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{0xAB, 0xAB, 0xAB, 255}));

    uint32_t packed = 0;
    PixelUtil::packColour(uint8_t(255), uint8_t(128), uint8_t(0), uint8_t(255), PF_A2R10G10B10, &packed);
    // 255 -> 1023; 128 -> 128 x 1024 / 255 = 514; alpha 255 -> 3.
    EXPECT_EQ(packed, (3u << 30) | (1023u << 20) | (514u << 10));

    uint16_t rgb = 0;
    PixelUtil::packColour(uint8_t(0x84), uint8_t(0x84), uint8_t(0x84), uint8_t(0), PF_R5G6B5, &rgb);
    EXPECT_EQ(rgb, (0x10 << 11) | (0x21 << 5) | 0x10);

    // Non-native formats go through floats.
    uint8_t la[2];
    PixelUtil::packColour(uint8_t(9), uint8_t(1), uint8_t(2), uint8_t(200), PF_BYTE_LA, la);
    EXPECT_EQ(la[0], 9);
    EXPECT_EQ(la[1], 200);
}

TEST(PixelFormatTest, EdgeValues)
{
    const uint8_t l8 = 255;
    ColourValue c(0, 0, 0, 0);
    PixelUtil::unpackColour(&c, PF_L8, &l8);
    EXPECT_EQ(c, ColourValue(1, 1, 1, 1));

    const uint32_t xrgb = 0x00336699;
    PixelUtil::unpackColour(&c, PF_X8R8G8B8, &xrgb);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(c.r, 0x33 / 255.0f);

    // Red 0.5 into five bits is 0.5 x 32 = 16; 1.0 is 31.
    uint16_t out = 0;
    PixelUtil::packColour(0.5f, 0.0f, 0.0f, 0.0f, PF_R5G6B5, &out);
    EXPECT_EQ(out >> 11, 16);
    PixelUtil::packColour(1.0f, 0.0f, 0.0f, 0.0f, PF_R5G6B5, &out);
    EXPECT_EQ(out >> 11, 31);
    PixelUtil::packColour(-2.0f, 7.0f, 0.0f, 0.0f, PF_R5G6B5, &out);
    EXPECT_EQ(out, 63 << 5);

    // Channels a format lacks read as 0.
    const uint8_t a8 = 0x80;
    PixelUtil::unpackColour(&c, PF_A8, &a8);
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);

    // Green-red orders: green is stored first.
    const float gr[2] = {0.25f, 0.75f};
    PixelUtil::unpackColour(&c, PF_FLOAT32_GR, gr);
    EXPECT_EQ(c, ColourValue(0.75f, 0.25f, 0.75f, 1.0f));

    EXPECT_THROW(PixelUtil::unpackColour(&c, PF_DXT1, &l8), UnimplementedException);
    EXPECT_THROW(PixelUtil::packColour(c, PF_DEPTH, &out), UnimplementedException);
}

TEST(PixelFormatTest, HalfFloats)
{
    struct Case
    {
        uint16_t half;
        float value;
    } exact[] = {{0x3C00, 1.0f},          {0xC000, -2.0f},    {0x0001, 5.9604645e-8f},
                 {0x03FF, 6.0975552e-5f}, {0x7BFF, 65504.0f}, {0x3555, 0.333251953125f}};
    for (const Case& c : exact)
    {
        EXPECT_EQ(PixelUtil::halfToFloat(c.half), c.value) << std::hex << c.half;
        EXPECT_EQ(PixelUtil::floatToHalf(c.value), c.half) << c.value;
    }
    EXPECT_EQ(PixelUtil::floatToHalf(1e-9f), 0);
    EXPECT_EQ(PixelUtil::floatToHalf(-1e-9f), 0); // the sign is not kept
    EXPECT_EQ(PixelUtil::floatToHalf(1e6f), 0x7C00);
    EXPECT_EQ(PixelUtil::floatToHalf(-1e6f), 0xFC00);
    EXPECT_EQ(PixelUtil::floatToHalf(0.333333f), 0x3555); // truncated, not rounded
    EXPECT_EQ(PixelUtil::floatToHalf(std::numeric_limits<float>::infinity()), 0x7C00);
    const uint16_t nan = PixelUtil::floatToHalf(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan & 0x7C00, 0x7C00);
    EXPECT_NE(nan & 0x3FF, 0);
    EXPECT_TRUE(std::isinf(PixelUtil::halfToFloat(0xFC00)));
    EXPECT_TRUE(std::isnan(PixelUtil::halfToFloat(0x7E00)));
    EXPECT_TRUE(std::signbit(PixelUtil::halfToFloat(0x8000)));
}

struct FastCase
{
    PixelFormat src, dst;
    std::vector<uint8_t> in, out; // one pixel each, bytes in memory order
};

// One row per pair with a dedicated routine: the pixel is a = 0x11, r = 0x22, g = 0x33, b = 0x44 (or L).
const FastCase kFast[] = {
    {PF_L8, PF_L16, {0x9A}, {0x9A, 0x9A}},
    {PF_L8, PF_A8R8G8B8, {0x9A}, {0x9A, 0x9A, 0x9A, 0xFF}},
    {PF_L8, PF_A8B8G8R8, {0x9A}, {0x9A, 0x9A, 0x9A, 0xFF}},
    {PF_L8, PF_B8G8R8A8, {0x9A}, {0xFF, 0x9A, 0x9A, 0x9A}},
    {PF_L16, PF_L8, {0x12, 0x9A}, {0x9A}},
    {PF_R8G8B8, PF_B8G8R8, {0x44, 0x33, 0x22}, {0x22, 0x33, 0x44}},
    {PF_R8G8B8, PF_A8R8G8B8, {0x44, 0x33, 0x22}, {0x44, 0x33, 0x22, 0xFF}},
    {PF_R8G8B8, PF_A8B8G8R8, {0x44, 0x33, 0x22}, {0x22, 0x33, 0x44, 0xFF}},
    {PF_R8G8B8, PF_B8G8R8A8, {0x44, 0x33, 0x22}, {0xFF, 0x22, 0x33, 0x44}},
    {PF_B8G8R8, PF_R8G8B8, {0x22, 0x33, 0x44}, {0x44, 0x33, 0x22}},
    {PF_B8G8R8, PF_A8R8G8B8, {0x22, 0x33, 0x44}, {0x44, 0x33, 0x22, 0xFF}},
    {PF_B8G8R8, PF_A8B8G8R8, {0x22, 0x33, 0x44}, {0x22, 0x33, 0x44, 0xFF}},
    {PF_B8G8R8, PF_B8G8R8A8, {0x22, 0x33, 0x44}, {0xFF, 0x22, 0x33, 0x44}},
    {PF_A8R8G8B8, PF_L8, {0x44, 0x33, 0x22, 0x11}, {0x22}},
    {PF_A8R8G8B8, PF_R8G8B8, {0x44, 0x33, 0x22, 0x11}, {0x44, 0x33, 0x22}},
    {PF_A8R8G8B8, PF_B8G8R8, {0x44, 0x33, 0x22, 0x11}, {0x22, 0x33, 0x44}},
    {PF_A8R8G8B8, PF_A8B8G8R8, {0x44, 0x33, 0x22, 0x11}, {0x22, 0x33, 0x44, 0x11}},
    {PF_A8R8G8B8, PF_B8G8R8A8, {0x44, 0x33, 0x22, 0x11}, {0x11, 0x22, 0x33, 0x44}},
    {PF_A8R8G8B8, PF_R8G8B8A8, {0x44, 0x33, 0x22, 0x11}, {0x11, 0x44, 0x33, 0x22}},
    {PF_A8B8G8R8, PF_L8, {0x22, 0x33, 0x44, 0x11}, {0x22}},
    {PF_A8B8G8R8, PF_A8R8G8B8, {0x22, 0x33, 0x44, 0x11}, {0x44, 0x33, 0x22, 0x11}},
    {PF_A8B8G8R8, PF_B8G8R8A8, {0x22, 0x33, 0x44, 0x11}, {0x11, 0x22, 0x33, 0x44}},
    {PF_A8B8G8R8, PF_R8G8B8A8, {0x22, 0x33, 0x44, 0x11}, {0x11, 0x44, 0x33, 0x22}},
    {PF_B8G8R8A8, PF_L8, {0x11, 0x22, 0x33, 0x44}, {0x22}},
    {PF_B8G8R8A8, PF_A8R8G8B8, {0x11, 0x22, 0x33, 0x44}, {0x44, 0x33, 0x22, 0x11}},
    {PF_B8G8R8A8, PF_A8B8G8R8, {0x11, 0x22, 0x33, 0x44}, {0x22, 0x33, 0x44, 0x11}},
    {PF_B8G8R8A8, PF_R8G8B8A8, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x44, 0x33, 0x22}},
    {PF_X8R8G8B8, PF_A8R8G8B8, {0x44, 0x33, 0x22, 0x11}, {0x44, 0x33, 0x22, 0xFF}},
    {PF_X8R8G8B8, PF_A8B8G8R8, {0x44, 0x33, 0x22, 0x11}, {0x22, 0x33, 0x44, 0xFF}},
    {PF_X8R8G8B8, PF_B8G8R8A8, {0x44, 0x33, 0x22, 0x11}, {0xFF, 0x22, 0x33, 0x44}},
    {PF_X8R8G8B8, PF_R8G8B8A8, {0x44, 0x33, 0x22, 0x11}, {0xFF, 0x44, 0x33, 0x22}},
    {PF_X8B8G8R8, PF_A8R8G8B8, {0x22, 0x33, 0x44, 0x11}, {0x44, 0x33, 0x22, 0xFF}},
    {PF_X8B8G8R8, PF_A8B8G8R8, {0x22, 0x33, 0x44, 0x11}, {0x22, 0x33, 0x44, 0xFF}},
    {PF_X8B8G8R8, PF_B8G8R8A8, {0x22, 0x33, 0x44, 0x11}, {0xFF, 0x22, 0x33, 0x44}},
    {PF_X8B8G8R8, PF_R8G8B8A8, {0x22, 0x33, 0x44, 0x11}, {0xFF, 0x44, 0x33, 0x22}},
    {PF_R8G8B8A8, PF_A8R8G8B8, {0x11, 0x44, 0x33, 0x22}, {0x44, 0x33, 0x22, 0x11}},
    {PF_R8G8B8A8, PF_A8B8G8R8, {0x11, 0x44, 0x33, 0x22}, {0x22, 0x33, 0x44, 0x11}},
    {PF_R8G8B8A8, PF_B8G8R8A8, {0x11, 0x44, 0x33, 0x22}, {0x11, 0x22, 0x33, 0x44}},
};

TEST(PixelFormatTest, ConversionTable)
{
    for (const FastCase& c : kFast)
    {
        SCOPED_TRACE(PixelUtil::getFormatName(c.src) + " -> " + PixelUtil::getFormatName(c.dst));
        // Three pixels so that the walk advances by the right element sizes.
        std::vector<uint8_t> in, out(3 * c.out.size(), 0xEE), want;
        for (int i = 0; i < 3; ++i)
        {
            in.insert(in.end(), c.in.begin(), c.in.end());
            want.insert(want.end(), c.out.begin(), c.out.end());
        }
        PixelUtil::bulkPixelConversion(in.data(), c.src, out.data(), c.dst, 3);
        EXPECT_EQ(out, want);
    }
}

// Pairs without a dedicated routine go through floats and give the same channels.
TEST(PixelFormatTest, GeneralConversions)
{
    const uint32_t argb = 0x80FF4000;
    uint16_t rgb565 = 0;
    PixelUtil::bulkPixelConversion((void*)&argb, PF_A8R8G8B8, &rgb565, PF_R5G6B5, 1);
    EXPECT_EQ(rgb565, (31 << 11) | (16 << 5) | 0);

    const uint8_t l8 = 0x40;
    uint32_t rgba = 0;
    PixelUtil::bulkPixelConversion((void*)&l8, PF_L8, &rgba, PF_R8G8B8A8, 1);
    EXPECT_EQ(rgba, 0x404040FFu);

    float f[4];
    PixelUtil::bulkPixelConversion((void*)&argb, PF_A8R8G8B8, f, PF_FLOAT32_RGBA, 1);
    EXPECT_FLOAT_EQ(f[0], 1.0f);
    EXPECT_FLOAT_EQ(f[1], 64 / 255.0f);
    EXPECT_FLOAT_EQ(f[3], 128 / 255.0f);

    // To an X format: the alpha twin's routine, so the top byte becomes 255.
    const uint8_t bgr[3] = {0x01, 0x02, 0x03};
    uint32_t xrgb = 0;
    PixelUtil::bulkPixelConversion((void*)bgr, PF_R8G8B8, &xrgb, PF_X8R8G8B8, 1);
    EXPECT_EQ(xrgb, 0xFF030201u);
    // From an X format to one without alpha: as its alpha twin.
    uint8_t back[3] = {};
    const uint32_t x = 0x12030201;
    PixelUtil::bulkPixelConversion((void*)&x, PF_X8R8G8B8, back, PF_R8G8B8, 1);
    EXPECT_EQ(0, std::memcmp(back, bgr, 3));
    uint8_t lum = 0;
    PixelUtil::bulkPixelConversion((void*)&x, PF_X8R8G8B8, &lum, PF_L8, 1);
    EXPECT_EQ(lum, 0x03);
}

TEST(PixelFormatTest, BoxConversionKeepsSkippedPixels)
{
    // A 2 x 2 window at (1, 1) of a 4 x 3 source into a 3-wide destination.
    std::vector<uint32_t> src(12), dst(3 * 2, 0xDEADBEEF);
    for (uint32_t i = 0; i < 12; ++i)
        src[i] = 0xFF000000u | i;
    PixelBox whole(4, 3, 1, PF_A8R8G8B8, src.data());
    PixelBox window = whole.getSubVolume(Box(1, 1, 3, 3));
    PixelBox target(Box(0, 0, 2, 2), PF_A8B8G8R8, dst.data());
    target.rowPitch = 3;
    target.slicePitch = 6;
    PixelUtil::bulkPixelConversion(window, target);
    EXPECT_EQ(dst, (std::vector<uint32_t>{0xFF050000u, 0xFF060000u, 0xDEADBEEF, 0xFF090000u, 0xFF0A0000u, 0xDEADBEEF}));

    // Equal formats copy row by row.
    std::vector<uint32_t> copy(6, 0);
    target.data = copy.data();
    target.format = PF_A8R8G8B8;
    PixelUtil::bulkPixelConversion(window, target);
    EXPECT_EQ(copy, (std::vector<uint32_t>{src[5], src[6], 0, src[9], src[10], 0}));

    // A box of depth 0 converts nothing.
    PixelBox empty(Box(0, 0, 0, 4, 3, 0), PF_A8R8G8B8, src.data());
    PixelBox emptyDst(Box(0, 0, 0, 4, 3, 0), PF_R8G8B8, nullptr);
    PixelUtil::bulkPixelConversion(empty, emptyDst);
}

TEST(PixelFormatTest, CompressedConversions)
{
    uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8}, out[8] = {};
    PixelBox src(4, 4, 1, PF_DXT1, block), dst(4, 4, 1, PF_DXT1, out);
    PixelUtil::bulkPixelConversion(src, dst);
    EXPECT_EQ(0, std::memcmp(block, out, 8));
    dst.format = PF_A8R8G8B8;
    EXPECT_THROW(PixelUtil::bulkPixelConversion(src, dst), UnimplementedException);
    try
    {
        PixelUtil::bulkPixelConversion(dst, src);
        FAIL();
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(e.getDescription(), "This method can not be used to compress or decompress images");
        EXPECT_EQ(e.getSource(), "PixelUtil::bulkPixelConversion");
    }
}

TEST(PixelFormatTest, SubVolume)
{
    std::vector<uint8_t> mem(64 * 64 * 4);
    PixelBox box(64, 64, 1, PF_A8R8G8B8, mem.data());
    PixelBox sub = box.getSubVolume(Box(16, 16, 32, 32));
    EXPECT_EQ(sub.left, 16u);
    EXPECT_EQ(sub.getWidth(), 16u);
    EXPECT_EQ(sub.rowPitch, 64u);
    EXPECT_EQ(static_cast<uint8_t*>(sub.data), mem.data() + (16 * 64 + 16) * 4);
    EXPECT_FALSE(sub.isConsecutive());
    EXPECT_EQ(sub.getRowSkip(), 48u);

    try
    {
        box.getSubVolume(Box(60, 0, 65, 4));
        FAIL();
    }
    catch (const InvalidParametersException& e)
    {
        EXPECT_EQ(e.getDescription(), "Bounds out of range");
        EXPECT_EQ(e.getSource(), "PixelBox::getSubVolume");
    }

    PixelBox dxt(8, 8, 1, PF_DXT5, mem.data());
    EXPECT_EQ(dxt.getSubVolume(Box(0, 0, 0, 8, 8, 1)).data, mem.data());
    try
    {
        dxt.getSubVolume(Box(0, 0, 4, 4));
        FAIL();
    }
    catch (const InvalidParametersException& e)
    {
        EXPECT_EQ(e.getDescription(), "Cannot return subvolume of compressed PixelBuffer");
    }
}

} // namespace
