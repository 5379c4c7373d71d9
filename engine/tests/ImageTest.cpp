#include "vela/Image.h"

#include "DDSFiles.h"

#include "vela/Codec.h"
#include "vela/DDSCodec.h"
#include "vela/Exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Vela;

namespace
{

// An image owning a copy of the pixels.
Image imageOf(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, PixelFormat format)
{
    auto* mem = static_cast<unsigned char*>(getMalloc()->malloc(pixels.size()));
    std::memcpy(mem, pixels.data(), pixels.size());
    Image image;
    image.loadDynamicImage(mem, width, height, format, true);
    return image;
}

std::vector<uint8_t> bytesOf(const Image& image)
{
    return std::vector<uint8_t>(image.getData(), image.getData() + image.getSize());
}

template <class E>
String descriptionOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const E& e)
    {
        return e.getDescription();
    }
    return "no exception";
}

TEST(ImageTest, SizesAndPixelBoxes)
{
    EXPECT_EQ(Image::calculateSize(8, 1, 256, 256, 1, PF_A8R8G8B8), 349524u);
    EXPECT_EQ(Image::calculateSize(2, 6, 4, 4, 1, PF_DXT1), 6u * 3 * 8);
    EXPECT_EQ(Image::calculateSize(1, 1, 4, 2, 2, PF_L8), 16u + 2);

    // A 256 x 256 image with eight levels below the top, built through DDS.
    ddsfiles::Header h;
    h.width = h.height = 256;
    h.caps1 = 0x401000;
    h.mipMapCount = 9;
    DDSCodec::startup();
    DataStreamPtr stream = ddsfiles::streamOf(ddsfiles::build(h, std::vector<uint8_t>(349524, 1)));
    Image image;
    image.load(stream);
    DDSCodec::shutdown();
    EXPECT_EQ(image.getSize(), 349524u);
    const PixelBox last = image.getPixelBox(0, 8);
    EXPECT_EQ(last.getWidth(), 1u);
    EXPECT_EQ(last.getHeight(), 1u);
    EXPECT_EQ(static_cast<unsigned char*>(last.data), image.getData() + 349520);
    const PixelBox level1 = image.getPixelBox(0, 1);
    EXPECT_EQ(level1.getWidth(), 128u);
    EXPECT_EQ(level1.rowPitch, 128u);
    EXPECT_EQ(static_cast<unsigned char*>(level1.data), image.getData() + 262144);

    EXPECT_EQ(descriptionOf<UnimplementedException>([&] { image.getPixelBox(0, 9); }), "Mipmap index out of range");
    EXPECT_EQ(descriptionOf<InvalidParametersException>([&] { image.getPixelBox(1, 0); }), "Face index out of range");
}

TEST(ImageTest, CopiesOwnOrShare)
{
    Image owner = imageOf({1, 2, 3, 4}, 2, 2, PF_L8);
    Image copy(owner);
    EXPECT_NE(copy.getData(), owner.getData());
    EXPECT_EQ(bytesOf(copy), bytesOf(owner));
    EXPECT_TRUE(copy.getAutoDelete());

    unsigned char borrowed[4] = {9, 8, 7, 6};
    Image lender;
    lender.loadDynamicImage(borrowed, 2, 2, PF_L8, false);
    Image shared;
    shared = lender;
    EXPECT_EQ(shared.getData(), borrowed);
    EXPECT_FALSE(shared.getAutoDelete());

    Image compressed;
    unsigned char block[8] = {};
    compressed.loadDynamicImage(block, 4, 4, PF_DXT1, false);
    EXPECT_TRUE(compressed.hasFlag(IF_COMPRESSED));
    EXPECT_EQ(compressed.getSize(), 8u);
}

TEST(ImageTest, RawData)
{
    DataStreamPtr six = ddsfiles::streamOf({1, 2, 3, 4, 5, 6});
    Image image;
    image.loadRawData(six, 2, 1, PF_R8G8B8);
    EXPECT_EQ(bytesOf(image), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(image.getAutoDelete());

    DataStreamPtr five = ddsfiles::streamOf({1, 2, 3, 4, 5});
    try
    {
        image.loadRawData(five, 2, 1, PF_R8G8B8);
        FAIL();
    }
    catch (const InvalidParametersException& e)
    {
        EXPECT_EQ(e.getDescription(), "Stream size does not match calculated image size");
        EXPECT_EQ(e.getSource(), "Image::loadRawData");
    }
}

TEST(ImageTest, Flips)
{
    // 3 x 2 pixels of each element size the flips know.
    for (PixelFormat f : {PF_L8, PF_R5G6B5, PF_R8G8B8, PF_A8R8G8B8})
    {
        const size_t n = PixelUtil::getNumElemBytes(f);
        std::vector<uint8_t> pixels(6 * n);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t(i);
        Image image = imageOf(pixels, 3, 2, f);
        image.flipAroundY();
        std::vector<uint8_t> mirrored;
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x >= 0; --x)
                mirrored.insert(mirrored.end(), pixels.begin() + (y * 3 + x) * n, pixels.begin() + (y * 3 + x + 1) * n);
        EXPECT_EQ(bytesOf(image), mirrored) << n;

        Image upside = imageOf(pixels, 3, 2, f);
        upside.flipAroundX();
        std::vector<uint8_t> flipped(pixels.begin() + 3 * n, pixels.end());
        flipped.insert(flipped.end(), pixels.begin(), pixels.begin() + 3 * n);
        EXPECT_EQ(bytesOf(upside), flipped) << n;
    }

    Image wide = imageOf(std::vector<uint8_t>(32), 2, 1, PF_FLOAT32_RGBA);
    EXPECT_EQ(descriptionOf<InternalErrorException>([&] { wide.flipAroundY(); }), "Unknown pixel depth");
    Image empty;
    EXPECT_EQ(descriptionOf<InternalErrorException>([&] { empty.flipAroundX(); }),
              "Can not flip an unitialized texture");
    EXPECT_EQ(descriptionOf<InternalErrorException>([&] { empty.flipAroundY(); }),
              "Can not flip an unitialized texture");
}

TEST(ImageTest, SaveAndEncodeRefusals)
{
    Image empty;
    EXPECT_EQ(descriptionOf<InvalidParametersException>([&] { empty.save("a.png"); }), "No image data loaded");
    EXPECT_EQ(descriptionOf<InvalidParametersException>([&] { empty.encode(TVelaName("png")); }),
              "No image data loaded");
    Image image = imageOf({1, 2, 3, 4}, 2, 2, PF_L8);
    EXPECT_EQ(descriptionOf<InvalidParametersException>([&] { image.save("shot"); }),
              "Unable to save image file 'shot' - invalid extension.");
    EXPECT_EQ(descriptionOf<ItemIdentityException>([&] { image.save("shot.qqq"); }),
              "Can not find codec for 'qqq' image format.\n");
}

TEST(ImageTest, UnknownBytesAreNotLoaded)
{
    DataStreamPtr stream = ddsfiles::streamOf({'n', 'o', 'p', 'e'});
    Image image = imageOf({1}, 1, 1, PF_L8);
    EXPECT_EQ(descriptionOf<InvalidParametersException>([&] { image.load(stream); }),
              "Unable to load image: Image format is unknown. Unable to identify codec. Check it or specify format "
              "explicitly.");
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_TRUE(Image::getFileExtFromMagic(stream).isEmpty());
    EXPECT_EQ(stream->tell(), 0u);
}

TEST(ImageTest, ColourAt)
{
    Image image = imageOf({0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80}, 2, 1, PF_A8R8G8B8);
    EXPECT_EQ(image.getColourAt(0, 0), ColourValue(1, 0, 0, 1));
    const ColourValue blue = image.getColourAt(1, 0);
    EXPECT_EQ(blue.b, 1.0f);
    EXPECT_FLOAT_EQ(blue.a, 128 / 255.0f);
}

// The resamplers step the source in 16.48 fixed point from the centre of each destination pixel.
TEST(ImageTest, ScaleNearest)
{
    std::vector<uint8_t> src(16);
    for (int i = 0; i < 16; ++i)
        src[i] = uint8_t(i);
    std::vector<uint8_t> dst(4);
    Image::scale(PixelBox(4, 4, 1, PF_L8, src.data()), PixelBox(2, 2, 1, PF_L8, dst.data()), Image::FILTER_NEAREST);
    EXPECT_EQ(dst, (std::vector<uint8_t>{0, 2, 8, 10}));

    std::vector<uint8_t> up(16);
    const uint8_t two[4] = {1, 2, 3, 4};
    Image::scale(PixelBox(2, 2, 1, PF_L8, const_cast<uint8_t*>(two)), PixelBox(4, 4, 1, PF_L8, up.data()),
                 Image::FILTER_NEAREST);
    EXPECT_EQ(up, (std::vector<uint8_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));

    // Another destination format: resampled in the source format, then converted.
    std::vector<uint32_t> argb(4);
    Image::scale(PixelBox(4, 4, 1, PF_L8, src.data()), PixelBox(2, 2, 1, PF_A8R8G8B8, argb.data()), Image::Filter(7));
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFF000000, 0xFF020202, 0xFF080808, 0xFF0A0A0A}));
}

TEST(ImageTest, ScaleLinear)
{
    const uint8_t two[2] = {0, 255};
    std::vector<uint8_t> four(4);
    Image::scale(PixelBox(2, 1, 1, PF_L8, const_cast<uint8_t*>(two)), PixelBox(4, 1, 1, PF_L8, four.data()),
                 Image::FILTER_BILINEAR);
    EXPECT_EQ(four, (std::vector<uint8_t>{0, 64, 191, 255}));

    // A blend of two 255 samples stays 255.
    const uint8_t white[2] = {255, 255};
    Image::scale(PixelBox(2, 1, 1, PF_L8, const_cast<uint8_t*>(white)), PixelBox(4, 1, 1, PF_L8, four.data()),
                 Image::FILTER_LINEAR);
    EXPECT_EQ(four, (std::vector<uint8_t>(4, 255)));

    // A one-pixel-wide source comes out unchanged.
    const uint8_t one[3] = {10, 20, 30};
    std::vector<uint8_t> wide(9);
    Image::scale(PixelBox(1, 1, 1, PF_R8G8B8, const_cast<uint8_t*>(one)), PixelBox(3, 1, 1, PF_R8G8B8, wide.data()),
                 Image::FILTER_BILINEAR);
    EXPECT_EQ(wide, (std::vector<uint8_t>{10, 20, 30, 10, 20, 30, 10, 20, 30}));

    // Float channels blend directly; a three-channel side makes alpha 1.
    const float f[6] = {0.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.0f};
    float rgba[16];
    Image::scale(PixelBox(2, 1, 1, PF_FLOAT32_RGB, const_cast<float*>(f)), PixelBox(4, 1, 1, PF_FLOAT32_RGBA, rgba),
                 Image::FILTER_LINEAR);
    EXPECT_FLOAT_EQ(rgba[0], 0.0f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
    EXPECT_NEAR(rgba[4], 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(rgba[12], 1.0f);

    // The general resampler converts on the way: R5G6B5 to L8 by red.
    const uint16_t rgb565[2] = {0x0000, 0xF800};
    uint8_t lum[4];
    Image::scale(PixelBox(2, 1, 1, PF_R5G6B5, const_cast<uint16_t*>(rgb565)), PixelBox(4, 1, 1, PF_L8, lum),
                 Image::FILTER_BILINEAR);
    EXPECT_EQ(lum[0], 0);
    EXPECT_EQ(lum[3], 255);
    EXPECT_NEAR(lum[1], 64, 1);

    // A byte format deeper than one slice goes to the general resampler.
    const uint8_t cube[8] = {0, 0, 0, 0, 255, 255, 255, 255};
    uint8_t flat[4];
    Image::scale(PixelBox(2, 2, 2, PF_L8, const_cast<uint8_t*>(cube)), PixelBox(2, 2, 1, PF_L8, flat),
                 Image::FILTER_BILINEAR);
    EXPECT_NEAR(flat[0], 128, 1);
}

TEST(ImageTest, Resize)
{
    Image image = imageOf({0, 255, 0, 255}, 2, 2, PF_L8);
    image.resize(4, 2, Image::FILTER_NEAREST);
    EXPECT_EQ(image.getWidth(), 4u);
    EXPECT_EQ(image.getHeight(), 2u);
    EXPECT_EQ(bytesOf(image), (std::vector<uint8_t>{0, 0, 255, 255, 0, 0, 255, 255}));

    // A borrowed buffer stays the lender's; the resized pixels are the image's own.
    unsigned char borrowed[4] = {1, 2, 3, 4};
    Image lent;
    lent.loadDynamicImage(borrowed, 2, 2, PF_L8, false);
    lent.resize(1, 1, Image::FILTER_NEAREST);
    EXPECT_TRUE(lent.getAutoDelete());
    EXPECT_EQ(borrowed[0], 1);
    EXPECT_EQ(lent.getSize(), 1u);
}

TEST(ImageTest, CombineColourAndAlpha)
{
    Image rgb = imageOf({0x10, 0x20, 0x30, 0x40, 0x50, 0x60}, 2, 1, PF_R8G8B8);
    Image alpha = imageOf({0, 0, 0, 0xFF, 0xFF, 0xFF}, 2, 1, PF_R8G8B8);
    Image combined;
    combined.combineTwoImagesAsRGBA(rgb, alpha, PF_A8R8G8B8);
    EXPECT_EQ(combined.getFormat(), PF_A8R8G8B8);
    EXPECT_EQ(bytesOf(combined), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0xFF}));

    Image other = imageOf({1, 2, 3}, 1, 1, PF_R8G8B8);
    Image dxt;
    unsigned char block[8] = {};
    dxt.loadDynamicImage(block, 2, 1, PF_DXT1, false);
    const std::pair<std::function<void()>, String> cases[] = {
        {[&] { combined.combineTwoImagesAsRGBA(rgb, other); }, "Images must be the same dimensions"},
        {[&] { combined.combineTwoImagesAsRGBA(rgb, alpha, PF_R8G8B8); }, "Target format must have 4 components"},
        {[&] { combined.combineTwoImagesAsRGBA(rgb, dxt); }, "Compressed formats are not supported in this method"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(descriptionOf<InvalidParametersException>(c.first), c.second);
}

} // namespace
