#include "vela/DDSCodec.h"

#include "DDSFiles.h"
#include "VelaLogCapture.h"

#include "vela/Exception.h"
#include "vela/Image.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Vela;
using namespace ddsfiles;

namespace
{

class DDSCodecTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DDSCodec::startup(); }
    static void TearDownTestSuite() { DDSCodec::shutdown(); }

    static Image load(const std::vector<uint8_t>& file, bool decompress = false, const TVelaName& type = TVelaName())
    {
        DataStreamPtr stream = streamOf(file);
        Image image;
        image.load(stream, type, decompress);
        return image;
    }
    static uint32_t expand(uint16_t c)
    {
        const uint32_t r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
        return 0xFF000000u | (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    }
    static std::vector<uint32_t> words(const Image& image)
    {
        std::vector<uint32_t> out(image.getSize() / 4);
        std::memcpy(out.data(), image.getData(), out.size() * 4);
        return out;
    }
    // The exception description a DDS file gets, or "" when it loads.
    static String failure(const std::vector<uint8_t>& file)
    {
        try
        {
            load(file, false, TVelaName("dds"));
            return "";
        }
        catch (const Exception& e)
        {
            return e.getDescription();
        }
    }
};

TEST_F(DDSCodecTest, RecognisesItsMagic)
{
    DDSCodec codec;
    EXPECT_EQ(codec.getType(), TVelaName("dds"));
    EXPECT_EQ(codec.getDataType(), TVelaName("ImageData"));
    EXPECT_EQ(codec.magicNumberToFileExt("DDS \x7c", 5), TVelaName("dds"));
    EXPECT_TRUE(codec.magicNumberToFileExt("DDS", 3).isEmpty());
    EXPECT_TRUE(codec.magicNumberToFileExt("PNG ", 4).isEmpty());
}

TEST_F(DDSCodecTest, StartupLogsOnceAndRegisters)
{
    DDSCodec::shutdown();
    CapturedLog log;
    DDSCodec::startup();
    DDSCodec::startup();
    int lines = 0;
    for (const LoggedMessage& m : log.collector().messages())
        lines += m.text == "DDS codec registering";
    EXPECT_EQ(lines, 1);
    EXPECT_NE(dynamic_cast<DDSCodec*>(Codec::getCodec(TVelaName("DDS"))), nullptr);
}

struct MaskCase
{
    const char* what;
    uint32_t bits;
    uint32_t masks[4];
    uint32_t pfFlags;
    PixelFormat format;
};

const MaskCase kMasks[] = {
    {"32 bits without the alpha flag", 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0x40, PF_X8R8G8B8},
    {"32 bits with alpha", 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0x41, PF_A8R8G8B8},
    {"32 bits, red first", 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 0x41, PF_A8B8G8R8},
    {"24 bits", 24, {0xFF0000, 0xFF00, 0xFF, 0}, 0x40, PF_R8G8B8},
    {"16 bits 565", 16, {0xF800, 0x7E0, 0x1F, 0}, 0x40, PF_R5G6B5},
    {"16 bits 1555", 16, {0x7C00, 0x3E0, 0x1F, 0x8000}, 0x41, PF_A1R5G5B5},
    {"8 bit luminance", 8, {0xFF, 0, 0, 0}, 0x20000, PF_L8},
    {"8 bit alpha", 8, {0, 0, 0, 0xFF}, 0x1, PF_A8},
};

TEST_F(DDSCodecTest, UncompressedFormatsByMasks)
{
    for (const MaskCase& c : kMasks)
    {
        SCOPED_TRACE(c.what);
        Header h;
        h.width = 2;
        h.height = 2;
        h.bitCount = c.bits;
        h.pfFlags = c.pfFlags;
        std::memcpy(h.masks, c.masks, sizeof h.masks);
        std::vector<uint8_t> pixels(4 * c.bits / 8);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t(i * 7 + 1);
        Image image = load(build(h, pixels));
        EXPECT_EQ(image.getFormat(), c.format);
        EXPECT_EQ(image.getWidth(), 2u);
        EXPECT_EQ(image.getDepth(), 1u);
        EXPECT_EQ(image.getNumMipmaps(), 0u);
        EXPECT_EQ(image.getFlags(), 0u);
        ASSERT_EQ(image.getSize(), pixels.size());
        EXPECT_EQ(0, std::memcmp(image.getData(), pixels.data(), pixels.size()));
    }
}

TEST_F(DDSCodecTest, FloatFourCCs)
{
    const std::pair<uint32_t, PixelFormat> cases[] = {{111, PF_FLOAT16_R},    {112, PF_FLOAT16_GR},
                                                      {113, PF_FLOAT16_RGBA}, {114, PF_FLOAT32_R},
                                                      {115, PF_FLOAT32_GR},   {116, PF_FLOAT32_RGBA}};
    for (const auto& c : cases)
    {
        Header h = compressed("DXT1", 2, 1);
        h.fourCC = c.first;
        std::vector<uint8_t> pixels(2 * PixelUtil::getNumElemBytes(c.second), 0x3C);
        Image image = load(build(h, pixels));
        EXPECT_EQ(image.getFormat(), c.second) << c.first;
        EXPECT_EQ(image.getSize(), pixels.size());
    }
}

TEST_F(DDSCodecTest, RowsWithPitchSkipTheirPadding)
{
    Header h;
    h.width = 3;
    h.height = 2;
    h.bitCount = 24;
    h.pfFlags = 0x40;
    h.masks[3] = 0;
    h.flags |= 0x8;
    h.pitch = 12; // 9 bytes of pixels, 3 of padding
    std::vector<uint8_t> file = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    Image image = load(build(h, file));
    ASSERT_EQ(image.getSize(), 18u);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(image.getData()[i], i + 1);
}

TEST_F(DDSCodecTest, CubeVolumeAndMipmaps)
{
    // A cube of 2 x 2 faces with one mipmap: each face holds 4 + 1 pixels.
    Header cube;
    cube.width = cube.height = 2;
    cube.caps1 = 0x401008;
    cube.caps2 = 0xFE00;
    cube.mipMapCount = 2;
    std::vector<uint8_t> pixels;
    for (uint32_t face = 0; face < 6; ++face)
        for (int p = 0; p < 5; ++p)
            put32(pixels, 0xFF000000u | face << 8 | uint32_t(p));
    Image image = load(build(cube, pixels));
    EXPECT_TRUE(image.hasFlag(IF_CUBEMAP));
    EXPECT_EQ(image.getNumFaces(), 6u);
    EXPECT_EQ(image.getNumMipmaps(), 1u);
    PixelBox face3 = image.getPixelBox(3, 1);
    EXPECT_EQ(face3.getWidth(), 1u);
    EXPECT_EQ(*static_cast<uint32_t*>(face3.data), 0xFF000304u);

    // A volume 2 x 2 x 2.
    Header volume;
    volume.width = volume.height = 2;
    volume.depth = 2;
    volume.flags = 0x801007;
    volume.caps1 = 0x1008;
    volume.caps2 = 0x200000;
    std::vector<uint8_t> voxels(2 * 2 * 2 * 4, 0x42);
    Image v = load(build(volume, voxels));
    EXPECT_TRUE(v.hasFlag(IF_3D_TEXTURE));
    EXPECT_EQ(v.getDepth(), 2u);
    EXPECT_EQ(v.getSize(), voxels.size());

    // The mipmap flag with a count of 0 means the top level alone.
    Header zero;
    zero.caps1 = 0x401000;
    zero.mipMapCount = 0;
    EXPECT_EQ(load(build(zero, std::vector<uint8_t>(64))).getNumMipmaps(), 0u);
}

// Blocks decoded by hand: four-colour and three-colour DXT1, explicit DXT3 alpha, both DXT5 alpha modes.
TEST_F(DDSCodecTest, CompressedKeptOrDecompressed)
{
    const std::vector<uint8_t> dxt1 = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4}; // red > blue, 0 1 2 3
    Image kept = load(build(compressed("DXT1", 4, 4), dxt1));
    EXPECT_EQ(kept.getFormat(), PF_DXT1);
    EXPECT_TRUE(kept.hasFlag(IF_COMPRESSED));
    EXPECT_EQ(kept.getSize(), 8u);
    EXPECT_EQ(0, std::memcmp(kept.getData(), dxt1.data(), 8));

    Image open = load(build(compressed("DXT1", 4, 4), dxt1), true);
    EXPECT_EQ(open.getFormat(), PF_A8R8G8B8);
    EXPECT_FALSE(open.hasFlag(IF_COMPRESSED));
    const std::vector<uint32_t> row = {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA};
    std::vector<uint32_t> want;
    for (int r = 0; r < 4; ++r)
        want.insert(want.end(), row.begin(), row.end());
    EXPECT_EQ(words(open), want);

    // Blue <= red: three colours and transparent black.
    const std::vector<uint8_t> threeColour = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
    EXPECT_EQ(words(load(build(compressed("DXT1", 4, 4), threeColour), true))[2], 0xFF7F007Fu);
    EXPECT_EQ(words(load(build(compressed("DXT1", 4, 4), threeColour), true))[3], 0x00000000u);

    // DXT3: alpha nibbles F, 8, 0, 1 on the first row; colours always in four-colour mode.
    std::vector<uint8_t> dxt3 = {0x8F, 0x10, 0, 0, 0, 0, 0, 0, 0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
    const std::vector<uint32_t> d3 = words(load(build(compressed("DXT3", 4, 4), dxt3), true));
    EXPECT_EQ(d3[0], 0xFF0000FFu);
    EXPECT_EQ(d3[1], 0x88FF0000u);
    EXPECT_EQ(d3[2], 0x000000AAu | 0x00550000u);
    EXPECT_EQ(d3[3], 0x11AA0055u);

    // DXT5 with a0 > a1: eight steps; indices 0, 1, 2, 7 on the first texels.
    std::vector<uint8_t> dxt5 = {255, 0, 0x88, 0x0E, 0, 0, 0, 0, 0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    const std::vector<uint32_t> d5 = words(load(build(compressed("DXT5", 4, 4), dxt5), true));
    EXPECT_EQ(d5[0] >> 24, 255u);
    EXPECT_EQ(d5[1] >> 24, 0u);
    EXPECT_EQ(d5[2] >> 24, 218u);
    EXPECT_EQ(d5[3] >> 24, 36u);
    EXPECT_EQ(d5[0] & 0xFFFFFF, 0xFF0000u);
    // a0 <= a1: six steps, then 0 and 255.
    dxt5[0] = 0;
    dxt5[1] = 255;
    dxt5[2] = 0x70; // indices 0, 6, 5, 2
    dxt5[3] = 0x05;
    const std::vector<uint32_t> d5b = words(load(build(compressed("DXT5", 4, 4), dxt5), true));
    EXPECT_EQ(d5b[0] >> 24, 0u);
    EXPECT_EQ(d5b[1] >> 24, 0u);
    EXPECT_EQ(d5b[2] >> 24, 204u);
    EXPECT_EQ(d5b[3] >> 24, 51u);
}

TEST_F(DDSCodecTest, DecompressionFindsEveryFaceAndLevel)
{
    // A DXT1 cube 8 x 8 with two levels below the top: each surface has its own colour.
    Header h = compressed("DXT1", 8, 8);
    h.caps1 = 0x401008;
    h.caps2 = 0xFE00;
    h.mipMapCount = 3;
    std::vector<uint8_t> blocks;
    const uint16_t bases[3] = {0xF800, 0x07E0, 0x0000};
    for (int face = 0; face < 6; ++face)
        for (int level = 0; level < 3; ++level)
        {
            const int count = level == 0 ? 4 : 1;
            for (int b = 0; b < count; ++b)
            {
                const std::vector<uint8_t> block = solidDXT1(uint16_t(bases[level] | face << 1));
                blocks.insert(blocks.end(), block.begin(), block.end());
            }
        }
    Image image = load(build(h, blocks), true);
    ASSERT_EQ(image.getFormat(), PF_A8R8G8B8);
    for (size_t face = 0; face < 6; ++face)
        for (size_t level = 0; level < 3; ++level)
        {
            const PixelBox box = image.getPixelBox(face, level);
            const uint32_t* p = static_cast<const uint32_t*>(box.data);
            const uint32_t last = p[box.getWidth() * box.getHeight() - 1];
            EXPECT_EQ(p[0], last);
            EXPECT_EQ(p[0], expand(uint16_t(bases[level] | face << 1 | 1))) << face << " " << level;
        }

    // A 5 x 3 surface needs two blocks and writes only its own texels.
    std::vector<uint8_t> two = solidDXT1(0xF800);
    const std::vector<uint8_t> second = solidDXT1(0x001F);
    two.insert(two.end(), second.begin(), second.end());
    const std::vector<uint32_t> odd = words(load(build(compressed("DXT1", 5, 3), two), true));
    ASSERT_EQ(odd.size(), 15u);
    EXPECT_EQ(odd[3], expand(0xF801));
    EXPECT_EQ(odd[4], expand(0x001F));
    EXPECT_EQ(odd[14], expand(0x001F));
}

TEST_F(DDSCodecTest, BadHeadersAndShortFiles)
{
    const std::vector<uint8_t> pixels(64, 0);
    Header badMagic;
    badMagic.magic = 0x20534445;
    Header badSize;
    badSize.size = 100;
    Header badPf;
    badPf.pfSize = 31;
    Header fourCC117 = compressed("DXT1", 4, 4);
    fourCC117.fourCC = 117;
    Header noFormat;
    noFormat.masks[0] = 0x123;
    Header huge;
    huge.width = 65536;
    Header zeroHeight;
    zeroHeight.height = 0;
    Header tooManyLevels;
    tooManyLevels.caps1 = 0x401000;
    tooManyLevels.mipMapCount = 4; // a 4 x 4 image has three
    Header volumeDepthZero;
    volumeDepthZero.caps2 = 0x200000;
    Header claimsMore;
    claimsMore.width = claimsMore.height = 1024;

    const std::pair<std::vector<uint8_t>, String> cases[] = {
        {build(badMagic, pixels), "This is not a DDS file!"},
        {build(badSize, pixels), "DDS header size mismatch!"},
        {build(badPf, pixels), "DDS header size mismatch!"},
        {build(fourCC117, pixels), "Unsupported FourCC format found in DDS file"},
        {build(noFormat, pixels), "Cannot determine pixel format"},
        {build(huge, pixels), "DDS dimensions out of range"},
        {build(zeroHeight, pixels), "DDS dimensions out of range"},
        {build(tooManyLevels, std::vector<uint8_t>(4096)), "DDS mipmap count out of range"},
        {build(volumeDepthZero, pixels), "DDS dimensions out of range"},
        {build(claimsMore, pixels), "DDS file is truncated"},
        {build(Header(), std::vector<uint8_t>(63)), "DDS file is truncated"},
        {std::vector<uint8_t>(100, 0), "DDS file is truncated"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.first), c.second);

    // A compressed payload one byte short.
    EXPECT_EQ(failure(build(compressed("DXT5", 8, 4), std::vector<uint8_t>(31))), "DDS file is truncated");
    try
    {
        load(build(noFormat, pixels));
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getSource(), "DDSCodec::convertPixelFormat");
    }
}

TEST_F(DDSCodecTest, EncodingRefusals)
{
    struct Case
    {
        uint32_t w, h, d;
        uint16_t mips;
        PixelFormat f;
        const char* reasons;
    } cases[] = {
        {256, 128, 1, 2, PF_A8R8G8B8, " mipmaps"},
        {16, 16, 1, 0, PF_L8, " unsupported pixel format"},
        {100, 100, 1, 3, PF_L8, " unsupported pixel format"},
        {100, 50, 2, 1, PF_R8G8B8, " mipmaps non square textures non power two textures"},
        {12, 4, 1, 0, PF_X8R8G8B8, " non power two textures"},
    };
    DDSCodec codec;
    for (const Case& c : cases)
    {
        auto* data = new ImageCodec::ImageData;
        Codec::CodecDataPtr ptr(data);
        data->width = c.w;
        data->height = c.h;
        data->depth = c.d;
        data->num_mipmaps = c.mips;
        data->format = c.f;
        data->size = 0;
        MemoryDataStreamPtr pixels(new MemoryDataStream(size_t(16)));
        try
        {
            codec.code(pixels, ptr);
            ADD_FAILURE() << c.reasons;
        }
        catch (const UnimplementedException& e)
        {
            EXPECT_EQ(e.getDescription(), String("DDS encoding for") + c.reasons + " not supported");
            EXPECT_EQ(e.getSource(), "DDSCodec::codeToFile");
        }
    }
}

TEST_F(DDSCodecTest, EncodedFilesReadBack)
{
    // Plain images of the four formats the writer knows.
    for (PixelFormat f : {PF_R8G8B8, PF_A8R8G8B8, PF_X8R8G8B8, PF_FLOAT32_R})
    {
        const size_t bytes = 4 * 2 * PixelUtil::getNumElemBytes(f);
        auto* pixels = static_cast<unsigned char*>(getMalloc()->malloc(bytes));
        for (size_t i = 0; i < bytes; ++i)
            pixels[i] = uint8_t(i * 13 + 5);
        Image source;
        source.loadDynamicImage(pixels, 4, 2, f, true);
        DataStreamPtr encoded = source.encode(TVelaName("dds"));
        Image back;
        back.load(encoded);
        EXPECT_EQ(back.getFormat(), f);
        EXPECT_EQ(back.getWidth(), 4u);
        EXPECT_EQ(back.getHeight(), 2u);
        ASSERT_EQ(back.getSize(), bytes);
        EXPECT_EQ(0, std::memcmp(back.getData(), pixels, bytes)) << PixelUtil::getFormatName(f);
    }

    // The header the writer gives a 4 x 2 A8R8G8B8 image.
    auto* pixels = static_cast<unsigned char*>(getMalloc()->malloc(32));
    std::memset(pixels, 0x11, 32);
    Image small;
    small.loadDynamicImage(pixels, 4, 2, PF_A8R8G8B8, true);
    DataStreamPtr encoded = small.encode(TVelaName("dds"));
    Header h;
    h.width = 4;
    h.height = 2;
    h.pitch = 4 * 32;
    EXPECT_EQ(bytesOf(*encoded), build(h, std::vector<uint8_t>(32, 0x11)));

    // A cube map and a volume, recognised by size and depth.
    Image cube = load(build(
        []
        {
            Header c;
            c.width = c.height = 2;
            c.caps1 = 0x1008;
            c.caps2 = 0xFE00;
            return c;
        }(),
        std::vector<uint8_t>(6 * 16, 0x5A)));
    DataStreamPtr cubeFile = cube.encode(TVelaName("dds"));
    const std::vector<uint8_t> cubeBytes = bytesOf(*cubeFile);
    EXPECT_EQ(cubeBytes[24], 6);     // depth field
    EXPECT_EQ(cubeBytes[113], 0xFE); // caps2 0xFE00
    Image cubeBack = load(cubeBytes);
    EXPECT_EQ(cubeBack.getNumFaces(), 6u);

    Header vol;
    vol.width = vol.height = vol.depth = 2;
    vol.pitch = 2 * 32;
    vol.flags = 0x801007;
    vol.caps1 = 0x1008;
    vol.caps2 = 0x200000;
    const std::vector<uint8_t> volBytes = build(vol, std::vector<uint8_t>(32, 0x3C));
    DataStreamPtr volFile = load(volBytes).encode(TVelaName("dds"));
    EXPECT_EQ(bytesOf(*volFile), volBytes);
}

TEST_F(DDSCodecTest, SavesToFile)
{
    ScratchDir dir;
    auto* pixels = static_cast<unsigned char*>(getMalloc()->malloc(16));
    std::memset(pixels, 0x7F, 16);
    Image image;
    image.loadDynamicImage(pixels, 2, 2, PF_A8R8G8B8, true);
    image.save(dir.file("out.dds"));
    std::ifstream in(dir.file("out.dds"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 144u);
    EXPECT_EQ(bytes[128], 0x7F);
}

} // namespace
