#include "support/DeviceFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace d3d9test
{

namespace
{

void sink(const char* line)
{
    layerMessages().emplace_back(line);
}

} // namespace

std::vector<std::string>& layerMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

std::vector<std::string> takeMessages()
{
    std::vector<std::string> m;
    m.swap(layerMessages());
    return m;
}

void forceSoftwareRendering()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
                       setenv("GALLIUM_DRIVER", "llvmpipe", 1);
                       setenv("D3D9_GL_DEBUG", "1", 1);
                       const auto cache = std::filesystem::temp_directory_path() / "plat-d3d9-test-shader-cache";
                       std::error_code ec;
                       std::filesystem::create_directories(cache, ec);
                       setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
                       setenv("MESA_GLSL_CACHE_DIR", cache.c_str(), 1);
                       setD3d9MessageSink(sink);
                   });
}

::testing::AssertionResult matchesReference(const std::string& name, const Rgba8Image& image)
{
    const std::string reference = std::string(D3D9_TEST_DIR) + "/reference/" + name + ".png";
    const char* update = std::getenv("D3D9_UPDATE_REFERENCES");
    if (update && *update == '1')
    {
        if (!writePng(reference, image))
            return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess() << "rewrote " << reference;
    }
    Rgba8Image expected;
    if (!readPng(reference, &expected))
        return ::testing::AssertionFailure()
               << "no reference image " << reference << " (D3D9_UPDATE_REFERENCES=1 writes it)";
    Rgba8Image diff;
    const ::testing::AssertionResult agree = imagesAgree(image, expected, &diff);
    if (agree)
        return agree;
    writePng(name + ".actual.png", image);
    if (!diff.pixels.empty())
        writePng(name + ".diff.png", diff);
    return ::testing::AssertionFailure() << name << ": " << agree.message() << " (see " << name << ".actual.png and "
                                         << name << ".diff.png)";
}

::testing::AssertionResult imagesAgree(const Rgba8Image& image, const Rgba8Image& expected, Rgba8Image* diff)
{
    if (expected.width != image.width || expected.height != image.height)
        return ::testing::AssertionFailure() << "size " << image.width << "x" << image.height << " instead of "
                                             << expected.width << "x" << expected.height;
    if (diff)
        *diff = image;
    size_t over2 = 0, over16 = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4)
    {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(image.pixels[i + c]) - int(expected.pixels[i + c])));
        over2 += worst > 2;
        over16 += worst > 16;
        if (diff)
        {
            const uint8_t d = uint8_t(std::min(255, worst * 8));
            diff->pixels[i] = diff->pixels[i + 1] = diff->pixels[i + 2] = d;
            diff->pixels[i + 3] = 255;
        }
    }
    const size_t pixels = image.pixels.size() / 4;
    if (over16 == 0 && over2 * 1000 <= pixels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << over2 << " of " << pixels << " pixels differ by more than 2, " << over16
                                         << " by more than 16";
}

void DeviceFixture::SetUp()
{
    forceSoftwareRendering();
    layerMessages().clear();
    createDevice(64, 64);
}

void DeviceFixture::createDevice(UINT width, UINT height, D3DFORMAT format, D3DFORMAT depth,
                                 D3DMULTISAMPLE_TYPE multisample)
{
    releaseDevice();
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    params = D3DPRESENT_PARAMETERS{};
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = format;
    params.BackBufferCount = 1;
    params.MultiSampleType = multisample;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = depth != D3DFMT_UNKNOWN;
    params.AutoDepthStencilFormat = depth;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                &params, &device),
              D3D_OK);
}

void DeviceFixture::releaseDevice()
{
    if (device)
    {
        EXPECT_EQ(device->Release(), 0u);
    }
    device = nullptr;
    if (d3d)
    {
        EXPECT_EQ(d3d->Release(), 0u);
    }
    d3d = nullptr;
}

void DeviceFixture::TearDown()
{
    releaseDevice();
    EXPECT_EQ(d3d9LiveObjectCount(), 0);
    for (const std::string& m : layerMessages())
        ADD_FAILURE() << "layer message: " << m;
    layerMessages().clear();
}

Rgba8Image DeviceFixture::readTarget()
{
    IDirect3DSurface9* rt = nullptr;
    if (FAILED(device->GetRenderTarget(0, &rt)))
        return {};
    Rgba8Image image = readSurface(device, rt);
    rt->Release();
    return image;
}

D3DCOLOR DeviceFixture::pixel(UINT x, UINT y)
{
    Rgba8Image image = readTarget();
    if (x >= image.width || y >= image.height)
        return 0xDEADBEEF;
    return argbAt(image, x, y);
}

void drawScreenQuad(IDirect3DDevice9* device, float x0, float y0, float x1, float y1, D3DCOLOR colour, float z)
{
    const ScreenVertex v[4] = {{x0 - 0.5f, y0 - 0.5f, z, 1, colour, 0, 0},
                               {x1 - 0.5f, y0 - 0.5f, z, 1, colour, 1, 0},
                               {x0 - 0.5f, y1 - 0.5f, z, 1, colour, 0, 1},
                               {x1 - 0.5f, y1 - 0.5f, z, 1, colour, 1, 1}};
    device->SetFVF(kScreenVertexFvf);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
}

} // namespace d3d9test
