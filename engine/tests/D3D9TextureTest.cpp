// Direct3D 9 textures, pixel buffers and the texture manager on the render layer: images of each format loaded
// and read back, DDS and image files of each texture type written by the test, the fall-back file, render
// targets, pixel-buffer locks and blits, and the default-pool walk around a device reset.
#include "D3D9World.h"
#include "DDSFiles.h"

#include "vela/D3D9HardwarePixelBuffer.h"
#include "vela/D3D9Texture.h"
#include "vela/D3D9TextureManager.h"
#include "vela/Exception.h"
#include "vela/HardwarePixelBuffer.h"
#include "vela/PixelFormat.h"
#include "vela/RenderTexture.h"
#include "vela/TextureManager.h"
#include "vela/Viewport.h"

#include <cstring>

using namespace Vela;
using namespace plat;

namespace
{

// A 4 x 4 ARGB picture whose pixels all differ.
std::vector<uint32_t> pattern()
{
    std::vector<uint32_t> argb(16);
    for (uint32_t i = 0; i < 16; ++i)
        argb[i] = (0x40u + i * 12) << 24 | (i * 16) << 16 | (255 - i * 16) << 8 | (i * 7 % 256);
    return argb;
}

// The ARGB pixels in another format, as an image.
Image imageOf(const std::vector<uint32_t>& argb, uint32_t w, uint32_t h, PixelFormat format)
{
    auto* data = static_cast<unsigned char*>(getMalloc()->malloc(PixelUtil::getMemorySize(w, h, 1, format)));
    PixelUtil::bulkPixelConversion(PixelBox(w, h, 1, PF_A8R8G8B8, const_cast<uint32_t*>(argb.data())),
                                   PixelBox(w, h, 1, format, data));
    Image image;
    image.loadDynamicImage(data, w, h, format, true);
    return image;
}

// The pixels of a texture's buffer, read back as ARGB.
std::vector<uint32_t> readBack(const TexturePtr& texture, size_t face = 0, size_t level = 0)
{
    HardwarePixelBufferSharedPtr buffer = texture->getBuffer(face, level);
    std::vector<uint32_t> out(size_t(buffer->getWidth()) * buffer->getHeight() * buffer->getDepth());
    buffer->blitToMemory(
        PixelBox(buffer->getWidth(), buffer->getHeight(), buffer->getDepth(), PF_A8R8G8B8, out.data()));
    return out;
}

// Every channel within the tolerance.
::testing::AssertionResult close(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << a << " against " << b;
    return ::testing::AssertionSuccess();
}

std::string bytes(const std::vector<uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

// An uncompressed A8R8G8B8 DDS of one colour: 2D, cube (six faces) or volume (depth slices).
std::string solidDDS(uint32_t colour, uint32_t size, bool cube = false, uint32_t depth = 0)
{
    ddsfiles::Header h;
    h.width = h.height = size;
    h.pitch = size * 4;
    h.flags |= 0x8;
    uint32_t surfaces = cube ? 6 : 1;
    if (cube)
    {
        h.caps1 |= 0x8;
        h.caps2 = 0xFE00;
    }
    if (depth)
    {
        h.flags |= 0x800000;
        h.depth = depth;
        h.caps1 |= 0x8;
        h.caps2 = 0x200000;
        surfaces = depth;
    }
    std::vector<uint8_t> payload;
    for (uint32_t i = 0; i < size * size * surfaces; ++i)
        ddsfiles::put32(payload, colour);
    return bytes(ddsfiles::build(h, payload));
}

// A 24-bit BMP of one colour.
std::string solidBMP(uint32_t rgb, uint32_t w, uint32_t h)
{
    return bmpFile(w, h, [rgb](uint32_t, uint32_t) { return rgb; });
}

template <class E>
void expectThrows(const std::function<void()>& f, const std::string& start)
{
    try
    {
        f();
        ADD_FAILURE() << "no exception, expected " << start;
    }
    catch (const E& e)
    {
        EXPECT_EQ(e.getDescription().rfind(start, 0), 0u) << e.getDescription();
    }
}

} // namespace

TEST(D3D9Textures, ImagesOfEachFormatReadBack)
{
    D3D9World world(16, 16);
    TextureManager& textures = TextureManager::getSingleton();
    const std::vector<uint32_t> argb = pattern();
    struct Case
    {
        PixelFormat format;
        int tolerance;
    };
    for (const Case& c : {Case{PF_A8R8G8B8, 0}, Case{PF_X8R8G8B8, 0}, Case{PF_R8G8B8, 0}, Case{PF_B8G8R8, 0},
                          Case{PF_B8G8R8A8, 0}, Case{PF_A8B8G8R8, 0}, Case{PF_R5G6B5, 1}, Case{PF_A4R4G4B4, 1},
                          Case{PF_A1R5G5B5, 1}, Case{PF_L8, 0}, Case{PF_A8, 0}, Case{PF_BYTE_LA, 0}, Case{PF_L16, 1},
                          Case{PF_FLOAT16_RGBA, 1}, Case{PF_FLOAT32_RGBA, 1}, Case{PF_SHORT_RGBA, 1}})
    {
        SCOPED_TRACE(PixelUtil::getFormatName(c.format));
        Image image = imageOf(argb, 4, 4, c.format);
        // What the format keeps of the pattern (5- and 4-bit channels may widen one step apart).
        std::vector<uint32_t> expected(16);
        PixelUtil::bulkPixelConversion(PixelBox(4, 4, 1, c.format, image.getData()),
                                       PixelBox(4, 4, 1, PF_A8R8G8B8, expected.data()));
        const TVelaName name("format_" + PixelUtil::getFormatName(c.format));
        TexturePtr texture = textures.loadImage(name, image);
        ASSERT_TRUE(texture->isLoaded());
        EXPECT_EQ(texture->getWidth(), 4u);
        EXPECT_NE(static_cast<D3D9Texture*>(texture.get())->getTexture(), nullptr);
        const std::vector<uint32_t> back = readBack(texture);
        for (size_t i = 0; i < 16; ++i)
            EXPECT_TRUE(close(back[i], expected[i], c.tolerance)) << "pixel " << i;
        textures.remove(name);
    }

    // Block-compressed pictures go up a row of blocks at a time: 8 x 8 pixels of one red DXT1 block each.
    std::vector<uint8_t> blocks;
    for (int i = 0; i < 4; ++i)
        for (uint8_t b : ddsfiles::solidDXT1(0xF800))
            blocks.push_back(b);
    auto* data = static_cast<unsigned char*>(getMalloc()->malloc(blocks.size()));
    std::memcpy(data, blocks.data(), blocks.size());
    Image dxt;
    dxt.loadDynamicImage(data, 8, 8, PF_DXT1, true);
    TexturePtr compressed = textures.loadImage(TVelaName("compressed"), dxt);
    const std::vector<uint32_t> back = readBack(compressed);
    EXPECT_TRUE(close(back[0], 0xFFFF0000, 8));
    EXPECT_TRUE(close(back[63], 0xFFFF0000, 8));
}

TEST(D3D9Textures, FilesOfEachTypeAndTheFallback)
{
    D3D9World world(
        16, 16, true, {},
        {{"flat.bmp", solidBMP(0x123456, 8, 4)},
         {"plain.dds", solidDDS(0xFF336699, 8)},
         {"UPPER.DDS", solidDDS(0xFF00FF00, 4)},
         {"box.dds", solidDDS(0x80FF0000, 4, true)},
         {"fog.dds", solidDDS(0xFF0000FF, 4, false, 4)},
         {"dxt.dds", bytes(ddsfiles::build(ddsfiles::compressed("DXT1", 4, 4), ddsfiles::solidDXT1(0xF800)))},
         {"tex_not_found.dds", solidDDS(0xFFFF00FF, 2)},
         {"sky_rt.bmp", solidBMP(0x010000, 4, 4)},
         {"sky_lf.bmp", solidBMP(0x020000, 4, 4)},
         {"sky_up.bmp", solidBMP(0x030000, 4, 4)},
         {"sky_dn.bmp", solidBMP(0x040000, 4, 4)},
         {"sky_fr.bmp", solidBMP(0x050000, 4, 4)},
         {"sky_bk.bmp", solidBMP(0x060000, 4, 4)}});
    TextureManager& textures = TextureManager::getSingleton();
    struct Case
    {
        const char* name;
        TextureType type;
        uint32_t width, depth, faces;
        uint32_t colour; // of face 0, level 0
    };
    for (const Case& c :
         {Case{"flat.bmp", TEX_TYPE_2D, 8, 1, 1, 0xFF123456}, Case{"plain.dds", TEX_TYPE_2D, 8, 1, 1, 0xFF336699},
          Case{"UPPER.DDS", TEX_TYPE_2D, 4, 1, 1, 0xFF00FF00}, Case{"dxt.dds", TEX_TYPE_2D, 4, 1, 1, 0xFFFF0000},
          Case{"box.dds", TEX_TYPE_CUBE_MAP, 4, 1, 6, 0x80FF0000}, Case{"fog.dds", TEX_TYPE_3D, 4, 4, 1, 0xFF0000FF},
          Case{"missing.dds", TEX_TYPE_2D, 2, 1, 1, 0xFFFF00FF}, Case{"missing.png", TEX_TYPE_2D, 2, 1, 1, 0xFFFF00FF}})
    {
        SCOPED_TRACE(c.name);
        TexturePtr texture = textures.load(TVelaName(c.name), c.type);
        ASSERT_TRUE(texture->isLoaded());
        EXPECT_EQ(texture->getWidth(), c.width);
        EXPECT_EQ(texture->getDepth(), c.depth);
        EXPECT_EQ(texture->getNumFaces(), c.faces);
        const std::vector<uint32_t> back = readBack(texture);
        ASSERT_FALSE(back.empty());
        EXPECT_TRUE(close(back[0], c.colour, 8));
        EXPECT_TRUE(close(back.back(), c.colour, 8));
    }

    // A cube map of six image files, in the order right, left, up, down, front, back.
    TexturePtr sky = textures.load(TVelaName("sky.bmp"), TEX_TYPE_CUBE_MAP);
    ASSERT_EQ(sky->getNumFaces(), 6u);
    for (size_t face = 0; face < 6; ++face)
        EXPECT_TRUE(close(readBack(sky, face)[5], 0xFF000000u | uint32_t(face + 1) << 16, 0)) << face;

    // Faces and levels past the texture's are refused.
    expectThrows<InvalidParametersException>([&] { sky->getBuffer(6, 0); }, "A three dimensional cube has six faces");
    TexturePtr flat = textures.getTexture(TVelaName("flat.bmp"));
    expectThrows<InvalidParametersException>([&] { flat->getBuffer(1, 0); }, "A three dimensional cube has six faces");
    expectThrows<InvalidParametersException>([&] { flat->getBuffer(0, flat->getNumMipmaps() + 1); },
                                             "Mipmap index out of range");
    TexturePtr fog = textures.getTexture(TVelaName("fog.dds"));
    TexturePtr fogCopy = textures.getTexture(TVelaName("fog.dds"));
    expectThrows<InvalidParametersException>([&] { flat->copyToTexture(sky); }, "Src. and dest. textures");
    expectThrows<Exception>([&] { fog->copyToTexture(fogCopy); },
                            "Copy to texture is implemented only for 2D and cube textures !!!");
}

TEST(D3D9Textures, RenderTargetsAndPixelBuffers)
{
    D3D9World world(16, 16);
    TextureManager& textures = TextureManager::getSingleton();
    TexturePtr target = textures.createManual(TVelaName("Target"), TEX_TYPE_2D, 8, 8, 0, PF_A8R8G8B8, TU_RENDERTARGET);
    auto* d3dTarget = static_cast<D3D9Texture*>(target.get());
    EXPECT_EQ(d3dTarget->getD3DPool(), D3DPOOL_DEFAULT);
    HardwarePixelBufferSharedPtr surface = target->getBuffer();
    RenderTexture* rtt = surface->getRenderTarget();
    ASSERT_NE(rtt, nullptr);
    EXPECT_EQ(rtt->getName().toString().rfind("rtt/", 0), 0u);
    expectThrows<Exception>([&] { surface->lock(HardwareBuffer::HBL_NORMAL); },
                            "DirectX does not allow locking of or directly writing to RenderTargets.");

    // Drawn into and read back through the render-target path.
    Viewport* vp = rtt->addViewport(nullptr);
    vp->setBackgroundColour(ColourValue(0, 1, 0, 1));
    world.rs()->_setViewport(vp);
    world.rs()->clearFrameBuffer(FBT_COLOUR, ColourValue(0, 1, 0, 1));
    EXPECT_TRUE(close(readBack(target)[20], 0xFF00FF00, 0));

    // An ordinary texture's buffer locks by box; a blit of a buffer onto itself is refused.
    TexturePtr plain = textures.createManual(TVelaName("Plain"), TEX_TYPE_2D, 8, 8, 0, PF_A8R8G8B8);
    HardwarePixelBufferSharedPtr buffer = plain->getBuffer();
    const PixelBox& locked = buffer->lock(Box(2, 2, 0, 4, 4, 1), HardwareBuffer::HBL_NORMAL);
    ASSERT_NE(locked.data, nullptr);
    EXPECT_EQ(locked.getWidth(), 2u);
    static_cast<uint32_t*>(locked.data)[0] = 0xFFABCDEF;
    buffer->unlock();
    EXPECT_EQ(readBack(plain)[2 * 8 + 2], 0xFFABCDEFu);
    expectThrows<Exception>([&] { buffer->lock(Box(6, 6, 0, 9, 9, 1), HardwareBuffer::HBL_NORMAL); },
                            "Lock box lies outside the pixel buffer");
    // Onto another buffer: the device copies it.
    TexturePtr second = textures.createManual(TVelaName("Second"), TEX_TYPE_2D, 8, 8, 0, PF_A8R8G8B8);
    second->getBuffer()->blit(*buffer);
    EXPECT_EQ(readBack(second)[2 * 8 + 2], 0xFFABCDEFu);
    // A picture of another size is scaled into the whole buffer.
    const std::vector<uint32_t> red(4, 0xFFFF0000);
    buffer->blitFromMemory(PixelBox(2, 2, 1, PF_A8R8G8B8, const_cast<uint32_t*>(red.data())));
    EXPECT_EQ(readBack(plain)[63], 0xFFFF0000u);
    expectThrows<Exception>(
        [&] {
            buffer->blitFromMemory(PixelBox(2, 2, 1, PF_A8R8G8B8, const_cast<uint32_t*>(red.data())),
                                   Box(7, 7, 0, 9, 9, 1));
        },
        "Destination box lies outside the pixel buffer");

    // The dump writes loaded textures only, their folders flattened into the file name.
    Image icon = imageOf(pattern(), 4, 4, PF_A8R8G8B8);
    textures.loadImage(TVelaName("ui\\icons/a.dds"), icon);
    std::filesystem::create_directories("shots");
    world.rs()->getTextureManager()->saveAllTextures("shots/");
    EXPECT_TRUE(std::filesystem::exists("shots/ui_icons_a.dds.tga"));
    EXPECT_FALSE(std::filesystem::exists("shots/Plain.tga")) << "made, not loaded";
    rtt->removeAllViewports();
}

TEST(D3D9Textures, DefaultPoolTexturesAcrossAReset)
{
    D3D9World world(16, 16, true, {}, {{"file.bmp", solidBMP(0x00FF00, 4, 4)}});
    auto& textures = static_cast<D3D9TextureManager&>(TextureManager::getSingleton());
    TexturePtr managed = textures.load(TVelaName("file.bmp"));
    TexturePtr target = textures.createManual(TVelaName("Target"), TEX_TYPE_2D, 8, 8, 0, PF_A8R8G8B8, TU_RENDERTARGET);
    TexturePtr dynamic =
        textures.createManual(TVelaName("Dynamic"), TEX_TYPE_2D, 8, 8, 0, PF_A8R8G8B8, TU_DYNAMIC_WRITE_ONLY);
    const size_t pool = textures.getDefaultPoolTextureCount();
    EXPECT_GE(pool, 2u);

    auto* d3dManaged = static_cast<D3D9Texture*>(managed.get());
    EXPECT_FALSE(d3dManaged->releaseIfDefaultPool()) << "a managed texture stays";
    textures.releaseDefaultPoolResources();
    EXPECT_EQ(static_cast<D3D9Texture*>(target.get())->getTexture(), nullptr);
    EXPECT_NE(d3dManaged->getTexture(), nullptr);
    EXPECT_EQ(world.logged(" unmanaged textures").size(), 1u);
    textures.recreateDefaultPoolResources();
    EXPECT_NE(static_cast<D3D9Texture*>(target.get())->getTexture(), nullptr);
    EXPECT_NE(target->getBuffer()->getRenderTarget(), nullptr);

    // Made again without a release between: nothing left over.
    const long objects = d3d9LiveObjectCount();
    textures.recreateDefaultPoolResources();
    EXPECT_EQ(d3d9LiveObjectCount(), objects);

    // Formats the device keeps.
    EXPECT_NE(textures.getNativeFormat(TEX_TYPE_2D, PF_B8G8R8, 0), PF_B8G8R8);
    EXPECT_FALSE(textures.isFormatSupported(TEX_TYPE_2D, PF_B8G8R8, 0));
    EXPECT_TRUE(textures.isFormatSupported(TEX_TYPE_2D, PF_A8R8G8B8, 0));
}

TEST(D3D9Textures, TheManagerNeedsADevice)
{
    D3D9World world(16, 16, false);
    ASSERT_EQ(TextureManager::getSingletonPtr(), nullptr);
    expectThrows<InvalidParametersException>([] { D3D9TextureManager manager(nullptr); },
                                             "Invalid Direct3DDevice passed");
    EXPECT_EQ(TextureManager::getSingletonPtr(), nullptr);
}

TEST(D3D9Textures, LoadingRulesOfTheTextureBase)
{
    D3D9World world(16, 16);
    TextureManager& textures = TextureManager::getSingleton();
    const std::vector<uint32_t> argb = pattern();

    TexturePtr empty = textures.createManual(TVelaName("Empty"), TEX_TYPE_2D, 4, 4, 0, PF_A8R8G8B8);
    expectThrows<InvalidParametersException>([&] { empty->loadImages({}); }, "Cannot load empty vector of images");

    // Eight images into a 2D texture load face 0 only; six into a cube map load six faces.
    std::vector<Image> images;
    for (uint32_t i = 0; i < 8; ++i)
        images.push_back(imageOf(std::vector<uint32_t>(16, 0xFF000000u | i << 16), 4, 4, PF_A8R8G8B8));
    Texture::ConstImagePtrList eight, six;
    for (size_t i = 0; i < images.size(); ++i)
    {
        eight.push_back(&images[i]);
        if (i < 6)
            six.push_back(&images[i]);
    }
    TexturePtr flat = textures.createManual(TVelaName("Flat"), TEX_TYPE_2D, 4, 4, 0, PF_A8R8G8B8);
    flat->loadImages(eight);
    EXPECT_EQ(readBack(flat)[0], 0xFF000000u);
    TexturePtr cube = textures.createManual(TVelaName("Cube"), TEX_TYPE_CUBE_MAP, 4, 4, 0, PF_A8R8G8B8);
    cube->loadImages(six);
    for (size_t face = 0; face < 6; ++face)
        EXPECT_EQ(readBack(cube, face)[3], 0xFF000000u | uint32_t(face) << 16) << face;

    // Luminance as alpha: the source is taken as alpha only.
    TexturePtr alpha = textures.createManual(TVelaName("Alpha"), TEX_TYPE_2D, 4, 4, 0, PF_A8);
    alpha->setTreatLuminanceAsAlpha(true);
    Image grey = imageOf(argb, 4, 4, PF_L8);
    alpha->loadImage(grey);
    EXPECT_EQ(alpha->getSrcFormat(), PF_A8);
    EXPECT_EQ(grey.getFormat(), PF_L8);

    // Copies need equal types and usages.
    expectThrows<InvalidParametersException>([&] { cube->copyToTexture(flat); }, "Src. and dest. textures");

    // A default mipmap count for -1; a loaded texture's load changes nothing.
    TexturePtr mipped = textures.createManual(TVelaName("Mipped"), TEX_TYPE_2D, 16, 16, -1, PF_A8R8G8B8);
    EXPECT_EQ(mipped->getNumMipmaps(), 0u) << "hardware-made mipmaps: one level of its own";
    TexturePtr chain =
        textures.createManual(TVelaName("Chain"), TEX_TYPE_2D, 16, 16, -1, PF_A8R8G8B8, TU_STATIC_WRITE_ONLY);
    EXPECT_EQ(chain->getNumMipmaps(), 4u) << "the default count, cut to the whole chain";
    Image once = imageOf(argb, 4, 4, PF_A8R8G8B8);
    TexturePtr loaded = textures.loadImage(TVelaName("Loaded"), once);
    Image other = imageOf(std::vector<uint32_t>(16, 0xFF0000FF), 4, 4, PF_A8R8G8B8);
    loaded->loadImage(other);
    EXPECT_EQ(readBack(loaded)[0], argb[0]) << "a loaded texture loads nothing more";
}
