#include "vela/FreeImageCodec.h"

#include "DDSFiles.h"
#include "VelaLogCapture.h"

#include "vela/DDSCodec.h"
#include "vela/Exception.h"
#include "vela/Image.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Vela;

namespace
{

class FreeImageCodecTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        log = new CapturedLog;
        DDSCodec::startup();
        FreeImageCodec::startup();
    }
    static void TearDownTestSuite()
    {
        FreeImageCodec::shutdown();
        DDSCodec::shutdown();
        delete log;
    }

    static Image imageOf(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, PixelFormat format)
    {
        auto* mem = static_cast<unsigned char*>(getMalloc()->malloc(pixels.size()));
        std::memcpy(mem, pixels.data(), pixels.size());
        Image image;
        image.loadDynamicImage(mem, width, height, format, true);
        return image;
    }
    static std::vector<uint8_t> pattern(size_t bytes)
    {
        std::vector<uint8_t> out(bytes);
        for (size_t i = 0; i < bytes; ++i)
            out[i] = uint8_t(i * 37 + 11);
        return out;
    }
    // Encodes with the codec of the extension and decodes by magic.
    static Image roundTrip(const Image& source, const char* extension)
    {
        Image copy = source;
        DataStreamPtr encoded = copy.encode(TVelaName(extension));
        Image back;
        back.load(encoded);
        return back;
    }

    static CapturedLog* log;
};

CapturedLog* FreeImageCodecTest::log = nullptr;

TEST_F(FreeImageCodecTest, StartupRegistersEveryExtensionButDDS)
{
    EXPECT_TRUE(log->collector().contains("FreeImage version: "));
    EXPECT_TRUE(log->collector().contains("Supported formats: bmp"));
    for (const char* ext : {"png", "jpg", "jpeg", "tga", "bmp", "tif"})
        EXPECT_NE(dynamic_cast<FreeImageCodec*>(Codec::getCodec(TVelaName(ext))), nullptr) << ext;
    EXPECT_NE(dynamic_cast<DDSCodec*>(Codec::getCodec(TVelaName("dds"))), nullptr);
}

TEST_F(FreeImageCodecTest, LosslessRoundTrips)
{
    struct Case
    {
        const char* ext;
        PixelFormat format;
    } cases[] = {{"png", PF_A8R8G8B8}, {"png", PF_R8G8B8}, {"png", PF_L8}, {"tga", PF_A8R8G8B8},
                 {"tga", PF_R8G8B8},   {"bmp", PF_R8G8B8}, {"png", PF_L16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(String(c.ext) + " " + PixelUtil::getFormatName(c.format));
        const std::vector<uint8_t> pixels = pattern(5 * 3 * PixelUtil::getNumElemBytes(c.format));
        Image back = roundTrip(imageOf(pixels, 5, 3, c.format), c.ext);
        EXPECT_EQ(back.getFormat(), c.format);
        EXPECT_EQ(back.getWidth(), 5u);
        EXPECT_EQ(back.getHeight(), 3u);
        ASSERT_EQ(back.getSize(), pixels.size());
        EXPECT_EQ(0, std::memcmp(back.getData(), pixels.data(), pixels.size()));
    }
}

TEST_F(FreeImageCodecTest, ConvertedOnTheWayOut)
{
    // PNG takes no 16-bit colour: the pixels are written as R8G8B8.
    const uint16_t rgb565[2] = {0xF800, 0x07E0};
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), rgb565, 4);
    Image back = roundTrip(imageOf(bytes, 2, 1, PF_R5G6B5), "png");
    EXPECT_EQ(back.getFormat(), PF_R8G8B8);
    EXPECT_EQ(std::vector<uint8_t>(back.getData(), back.getData() + 6), (std::vector<uint8_t>{0, 0, 255, 0, 255, 0}));

    // JPEG is lossy: the colours come back close.
    std::vector<uint8_t> grey(8 * 8 * 3, 0x80);
    Image jpeg = roundTrip(imageOf(grey, 8, 8, PF_R8G8B8), "jpg");
    EXPECT_EQ(jpeg.getFormat(), PF_R8G8B8);
    ASSERT_EQ(jpeg.getSize(), grey.size());
    for (size_t i = 0; i < jpeg.getSize(); ++i)
        EXPECT_NEAR(jpeg.getData()[i], 0x80, 3);

    // FreeImage claims 32-bit JPEG output (for CMYK) and then refuses the pixels: the refusal comes back as an
    // engine exception with FreeImage's own text.
    Image withAlpha = imageOf(std::vector<uint8_t>(8 * 8 * 4, 0x80), 8, 8, PF_A8R8G8B8);
    try
    {
        withAlpha.encode(TVelaName("jpg"));
        FAIL();
    }
    catch (const IOException& e)
    {
        EXPECT_NE(e.getDescription().find("JPEG"), String::npos);
        EXPECT_EQ(e.getSource(), "FreeImageCodec::save");
    }

    Image dxt;
    unsigned char block[8] = {};
    dxt.loadDynamicImage(block, 4, 4, PF_DXT1, false);
    try
    {
        dxt.encode(TVelaName("png"));
        FAIL();
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Invalid image format");
        EXPECT_EQ(e.getSource(), "FreeImageCodec::encode");
    }
}

TEST_F(FreeImageCodecTest, PaletteAndGreyImagesWiden)
{
    // A 1-bit image with a red and blue palette becomes 24-bit colour.
    FIBITMAP* bitmap = FreeImage_Allocate(8, 1, 1);
    RGBQUAD* palette = FreeImage_GetPalette(bitmap);
    palette[0] = RGBQUAD{0, 0, 255, 0}; // red
    palette[1] = RGBQUAD{255, 0, 0, 0}; // blue
    FreeImage_GetBits(bitmap)[0] = 0x0F;
    FIMEMORY* memory = FreeImage_OpenMemory();
    ASSERT_TRUE(FreeImage_SaveToMemory(FIF_BMP, bitmap, memory, 0));
    FreeImage_Unload(bitmap);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    DataStreamPtr stream = ddsfiles::streamOf(std::vector<uint8_t>(data, data + size), "palette.bmp");
    FreeImage_CloseMemory(memory);

    Image image;
    image.load(stream);
    EXPECT_EQ(image.getFormat(), PF_R8G8B8);
    EXPECT_EQ(image.getColourAt(0, 0), ColourValue(1, 0, 0, 1));
    EXPECT_EQ(image.getColourAt(7, 0), ColourValue(0, 0, 1, 1));
}

TEST_F(FreeImageCodecTest, DamagedFileIsLoggedAndRefused)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2};
    DataStreamPtr stream = ddsfiles::streamOf(png, "broken.png");
    EXPECT_EQ(Image::getFileExtFromMagic(stream), TVelaName("png"));
    log->collector().clear();
    try
    {
        Image image;
        image.load(stream);
        FAIL();
    }
    catch (const InternalErrorException& e)
    {
        EXPECT_EQ(e.getDescription(), "Error decoding image");
        EXPECT_EQ(e.getSource(), "FreeImageCodec::decode");
    }
    bool logged = false;
    for (const LoggedMessage& m : log->collector().messages())
        logged |=
            m.text.rfind("FreeImage error: '", 0) == 0 && m.text.find("' when loading format PNG") != String::npos;
    EXPECT_TRUE(logged);
}

TEST_F(FreeImageCodecTest, SavesFilesByExtension)
{
    ScratchDir dir;
    const std::vector<uint8_t> pixels = pattern(4 * 4 * 3);
    Image image = imageOf(pixels, 4, 4, PF_R8G8B8);
    image.save(dir.file("shot.PNG"));
    std::ifstream in(dir.file("shot.PNG"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    Image back;
    DataStreamPtr stream = ddsfiles::streamOf(bytes);
    back.load(stream, TVelaName("png"));
    EXPECT_EQ(0, std::memcmp(back.getData(), pixels.data(), pixels.size()));
}

} // namespace
