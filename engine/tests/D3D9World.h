// The engine on the Direct3D 9 render system, drawn by the render layer in software (llvmpipe on EGL, off screen):
// a scratch folder with the resource location "media", the root with the plug-in installed and configured for a
// small window, and helpers that read the back buffer and the layer's device states.
#pragma once

#include "VelaLogCapture.h"

#include "vela/BaseRoot.h"
#include "vela/D3D9Plugin.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/D3D9RenderWindow.h"
#include "vela/DataStream.h"
#include "vela/FMalloc.h"
#include "vela/Image.h"
#include "vela/Root.h"

#include "plat/d3d9ext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Mesa's software rasteriser whatever GPU the machine has; once per process, before the first GL context.
inline void useSoftwareRendering()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
                       setenv("GALLIUM_DRIVER", "llvmpipe", 1);
                       const auto cache = std::filesystem::temp_directory_path() / "vela-d3d9-test-shader-cache";
                       std::error_code ec;
                       std::filesystem::create_directories(cache, ec);
                       setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
                   });
}

// Installs a render system a test makes (the product's plug-in makes a plain one), deleting it on uninstall.
class D3D9TestPlugin : public Vela::Plugin
{
public:
    using Factory = std::function<Vela::D3D9RenderSystem*()>;
    explicit D3D9TestPlugin(Factory make) : make(std::move(make)) {}
    const Vela::TVelaName& getName() const override
    {
        static const Vela::TVelaName name("D3D9 RenderSystem");
        return name;
    }
    void install() override
    {
        system = make ? make() : new Vela::D3D9RenderSystem(nullptr);
        Vela::Root::getSingleton().addRenderSystem(system);
    }
    void initialise() override {}
    void shutdown() override {}
    void uninstall() override
    {
        delete system;
        system = nullptr;
    }
    Vela::D3D9RenderSystem* getRenderSystem() const { return system; }

private:
    Factory make;
    Vela::D3D9RenderSystem* system = nullptr;
};

// A 24-bit bottom-up BMP file of w x h pixels; colour(x, y) gives 0xRRGGBB.
inline std::string bmpFile(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& colour)
{
    const uint32_t row = (w * 3 + 3) & ~3u;
    const uint32_t imageSize = row * h;
    std::string out(54 + imageSize, '\0');
    auto put32 = [&out](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, uint32_t(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    out[26] = 1;  // planes
    out[28] = 24; // bits per pixel
    put32(34, imageSize);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint32_t rgb = colour(x, y);
            char* p = &out[54 + (h - 1 - y) * row + x * 3];
            p[0] = char(rgb & 0xFF);
            p[1] = char((rgb >> 8) & 0xFF);
            p[2] = char((rgb >> 16) & 0xFF);
        }
    return out;
}

class D3D9World
{
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // width x height windowed; with a window unless told otherwise. The files (name, bytes) are written into
    // "media" before it is indexed.
    explicit D3D9World(uint32_t width = 64, uint32_t height = 48, bool window = true, const Pairs& options = {},
                       const Pairs& files = {}, D3D9TestPlugin::Factory make = nullptr)
        : cwd(dir.path()), plugin(std::move(make))
    {
        useSoftwareRendering();
        std::filesystem::create_directories("media");
        for (const auto& [name, bytes] : files)
            write(name, bytes);
        Vela::createBaseRoot(dir.file("vela.log"));
        Vela::LogManager::getSingleton().getDefaultLog()->setDebugOutputEnabled(false);
        Vela::LogManager::getSingleton().getDefaultLog()->addListener(&messages);
        root = std::make_unique<Vela::Root>(Vela::TVelaName(), Vela::TVelaName(), Vela::TVelaName());
        root->installPlugin(&plugin);
        root->setRenderSystem(plugin.getRenderSystem());
        root->addResourceLocation(Vela::TVelaName("media"), Vela::TVelaName("FileSystem"));
        rs()->setConfigOption("Full Screen", "No");
        for (const auto& [name, value] : options)
            rs()->setConfigOption(name, value);
        root->initialise(false);
        if (window)
            this->window = root->createRenderWindow("Main", width, height, false);
    }

    ~D3D9World()
    {
        root.reset();
        if (Vela::LogManager* logs = Vela::LogManager::getSingletonPtr())
            logs->getDefaultLog()->removeListener(&messages);
        Vela::destroyBaseRoot();
    }

    Vela::D3D9RenderSystem* rs() { return plugin.getRenderSystem(); }
    plat::IDirect3DDevice9* device() { return rs()->getDevice(); }

    plat::DWORD renderState(plat::D3DRENDERSTATETYPE state)
    {
        plat::DWORD value = 0;
        EXPECT_GE(device()->GetRenderState(state, &value), 0);
        return value;
    }
    plat::DWORD samplerState(plat::DWORD sampler, plat::D3DSAMPLERSTATETYPE type)
    {
        plat::DWORD value = 0;
        EXPECT_GE(device()->GetSamplerState(sampler, type, &value), 0);
        return value;
    }
    plat::DWORD stageState(plat::DWORD stage, plat::D3DTEXTURESTAGESTATETYPE type)
    {
        plat::DWORD value = 0;
        EXPECT_GE(device()->GetTextureStageState(stage, type, &value), 0);
        return value;
    }

    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream out("media/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    // The window's back buffer as an X8R8G8B8 picture (blue, green, red, pad bytes).
    Vela::Image readBackBuffer(Vela::RenderTarget* target)
    {
        plat::IDirect3DSurface9* back = nullptr;
        target->getCustomAttribute(Vela::TVelaName("DDBACKBUFFER"), &back);
        plat::D3DSURFACE_DESC desc{};
        back->GetDesc(&desc);
        plat::IDirect3DSurface9* copy = nullptr;
        EXPECT_GE(device()->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, plat::D3DPOOL_SYSTEMMEM,
                                                        &copy, nullptr),
                  0);
        EXPECT_GE(device()->GetRenderTargetData(back, copy), 0);
        plat::D3DLOCKED_RECT locked{};
        copy->LockRect(&locked, nullptr, plat::D3DLOCK_READONLY);
        const size_t row = size_t(desc.Width) * 4;
        auto* pixels = static_cast<unsigned char*>(Vela::getMalloc()->malloc(row * desc.Height));
        for (uint32_t y = 0; y < desc.Height; ++y)
            std::memcpy(pixels + y * row, static_cast<const unsigned char*>(locked.pBits) + size_t(y) * locked.Pitch,
                        row);
        copy->UnlockRect();
        copy->Release();
        Vela::Image image;
        image.loadDynamicImage(pixels, desc.Width, desc.Height, Vela::PF_X8R8G8B8, true);
        return image;
    }

    // A picture file of the working folder, its type from the extension.
    static Vela::Image readImage(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Vela::DataStreamPtr stream(new Vela::MemoryDataStream(bytes.data(), bytes.size()));
        Vela::Image image;
        image.load(stream, Vela::TVelaName(path.substr(path.find_last_of('.') + 1)));
        return image;
    }

    // The picture against tests/reference/<name>.png: it agrees when at most 0.1% of the pixels differ by more
    // than 2 in a channel and none by more than 16. VELA_UPDATE_REFERENCES=1 writes the reference instead; a
    // failure leaves <name>.actual.png in the working folder.
    static ::testing::AssertionResult matchesReference(const std::string& name, Vela::Image& image)
    {
        const std::string reference = std::string(VELA_TEST_DIR) + "/reference/" + name + ".png";
        const char* update = std::getenv("VELA_UPDATE_REFERENCES");
        if (update && *update == '1')
        {
            image.save(reference);
            return ::testing::AssertionSuccess();
        }
        if (!std::filesystem::exists(reference))
            return ::testing::AssertionFailure() << "no reference " << reference;
        Vela::Image expected = readImage(reference);
        if (expected.getWidth() != image.getWidth() || expected.getHeight() != image.getHeight())
            return ::testing::AssertionFailure() << "size differs from " << reference;
        size_t over = 0;
        int worst = 0;
        for (uint32_t y = 0; y < image.getHeight(); ++y)
            for (uint32_t x = 0; x < image.getWidth(); ++x)
            {
                const Vela::ColourValue a = image.getColourAt(x, y), b = expected.getColourAt(x, y);
                int d = 0;
                for (auto [p, q] : {std::pair{a.r, b.r}, std::pair{a.g, b.g}, std::pair{a.b, b.b}})
                    d = std::max(d, std::abs(int(p * 255.0f + 0.5f) - int(q * 255.0f + 0.5f)));
                worst = std::max(worst, d);
                if (d > 2)
                    ++over;
            }
        if (worst <= 16 && over * 1000 <= size_t(image.getWidth()) * image.getHeight())
            return ::testing::AssertionSuccess();
        image.save(name + ".actual.png");
        return ::testing::AssertionFailure() << name << ": " << over << " pixels differ, by up to " << worst;
    }

    // The lines logged so far that contain the text.
    std::vector<std::string> logged(const std::string& part) const
    {
        std::vector<std::string> lines;
        for (const LoggedMessage& m : messages.messages())
            if (m.text.find(part) != std::string::npos)
                lines.push_back(m.text);
        return lines;
    }

    ScratchDir dir;
    ScopedCwd cwd;
    MessageCollector messages;
    D3D9TestPlugin plugin;
    std::unique_ptr<Vela::Root> root;
    Vela::RenderWindow* window = nullptr;
};
