// The engine on the Direct3D 9 render system, drawn by the render layer in software (llvmpipe on EGL, off screen):
// a scratch folder with the resource location "media", the root with the plug-in installed and configured for a
// small window, and helpers that read the back buffer and the layer's device states.
#pragma once

#include "VelaLogCapture.h"

#include "vela/BaseRoot.h"
#include "vela/DataStream.h"
#include "vela/Image.h"
#include "vela/D3D9Plugin.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/D3D9RenderWindow.h"
#include "vela/Root.h"

#include "plat/d3d9ext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

class D3D9World
{
public:
    // width x height windowed; with a window unless told otherwise.
    explicit D3D9World(uint32_t width = 64, uint32_t height = 48, bool window = true,
                       const std::vector<std::pair<std::string, std::string>>& options = {})
        : cwd(dir.path())
    {
        useSoftwareRendering();
        std::filesystem::create_directories("media");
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
    Vela::D3D9Plugin plugin;
    std::unique_ptr<Vela::Root> root;
    Vela::RenderWindow* window = nullptr;
};
