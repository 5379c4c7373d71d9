// Start-up of the Direct3D 9 render system on the render layer: options, adapters and modes, initialisation,
// windows, capabilities, device loss and shutdown.
#include "D3D9World.h"

#include "vela/D3D9Driver.h"
#include "vela/D3D9GpuProgramManager.h"
#include "vela/D3D9VideoMode.h"
#include "vela/Exception.h"
#include "vela/HardwareBufferManager.h"
#include "vela/HardwareOcclusionQuery.h"
#include "vela/HardwarePixelBuffer.h"
#include "vela/Image.h"
#include "vela/RenderSystemCapabilities.h"
#include "vela/RenderTexture.h"
#include "vela/TextureManager.h"
#include "vela/Viewport.h"

#include "plat/window.h"

#include <algorithm>
#include <set>

using namespace Vela;
using namespace plat;

namespace
{

// Display modes of a made-up desktop; everything else stays off screen.
class DesktopModes : public GlWindowHooks
{
public:
    explicit DesktopModes(std::vector<D3DDISPLAYMODE> list) : list(std::move(list))
    {
        previous = setGlWindowHooks(this);
    }
    ~DesktopModes() override { setGlWindowHooks(previous); }

    bool hasNativeWindow(HWND) override { return false; }
    void* createContext(HWND) override { return nullptr; }
    void destroyContext(void*) override {}
    bool makeCurrent(void*, HWND) override { return false; }
    void setSwapInterval(int) override {}
    void swapBuffers(HWND) override {}
    bool drawableSize(HWND, UINT*, UINT*) override { return false; }
    bool displayModes(std::vector<D3DDISPLAYMODE>* modes, D3DDISPLAYMODE* current) override
    {
        *modes = list;
        *current = list.empty() ? D3DDISPLAYMODE{} : list.back();
        return true;
    }

private:
    std::vector<D3DDISPLAYMODE> list;
    GlWindowHooks* previous;
};

struct EventLog : RenderSystem::Listener
{
    void eventOccurred(const String& name, const NameValuePairList*) override { events.push_back(name); }
    std::vector<String> events;
};

struct QueuedCounter : FrameListener
{
    bool frameRenderingQueued(const FrameEvent&) override
    {
        ++count;
        return true;
    }
    int count = 0;
};

// The position of the first logged line containing the text, or npos.
size_t lineOf(const D3D9World& world, const std::string& part)
{
    const std::vector<LoggedMessage> lines = world.messages.messages();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(part) != std::string::npos)
            return i;
    return std::string::npos;
}

template <class E>
void expectThrows(const std::function<void()>& f, const std::string& description)
{
    try
    {
        f();
        ADD_FAILURE() << "no exception, expected " << description;
    }
    catch (const E& e)
    {
        EXPECT_EQ(e.getDescription(), description);
    }
}

} // namespace

TEST(D3D9Start, OptionsAndModesOfAFreshSystem)
{
    // Each (width, height, format) once with its highest rate, 16-bit modes first; small modes are dropped.
    DesktopModes desktop({{320, 240, 60, D3DFMT_UNKNOWN},
                          {640, 480, 60, D3DFMT_UNKNOWN},
                          {640, 350, 60, D3DFMT_UNKNOWN},
                          {800, 600, 75, D3DFMT_UNKNOWN},
                          {640, 480, 75, D3DFMT_UNKNOWN},
                          {800, 600, 60, D3DFMT_UNKNOWN}});
    D3D9World world(64, 48, false);
    D3D9RenderSystem* rs = world.rs();
    ConfigOptionMap& options = rs->getConfigOptions();

    const std::vector<std::pair<String, String>> initial = {{"Allow NVPerfHUD", "No"},
                                                            {"Anti aliasing", "None"},
                                                            {"Border", "Normal"},
                                                            {"Floating-point mode", "Fastest"},
                                                            {"Full Screen", "No"},
                                                            {"GBuffer", "On"},
                                                            {"Rendering Device", "OpenGL 4.5 Core Display Adapter"},
                                                            {"VSync", "No"},
                                                            {"Video Mode", "800 x 600 @ 32-bit colour"}};
    ASSERT_EQ(options.size(), initial.size());
    for (const auto& [name, value] : initial)
    {
        ASSERT_TRUE(options.count(name)) << name;
        EXPECT_EQ(options[name].currentValue, value) << name;
        EXPECT_FALSE(options[name].immutable) << name;
    }
    EXPECT_EQ(options["Video Mode"].possibleValues,
              StringVector({"640 x 480 @ 16-bit colour", "800 x 600 @ 16-bit colour", "640 x 480 @ 32-bit colour",
                            "800 x 600 @ 32-bit colour"}));
    EXPECT_EQ(options["Border"].possibleValues, StringVector({"Normal", "Fixed", "None"}));
    EXPECT_EQ(options["Anti aliasing"].possibleValues.front(), "None");

    D3D9VideoModeList* modes = rs->getDirect3DDrivers()->item(0)->getVideoModeList();
    ASSERT_EQ(modes->count(), 4u);
    for (size_t i = 0; i < modes->count(); ++i)
        EXPECT_EQ(modes->item(i)->getRefreshRate(), 75u) << i;
    EXPECT_EQ(modes->item(0)->getColourDepth(), 16u);
    EXPECT_EQ(modes->item(3)->getColourDepth(), 32u);
    EXPECT_EQ(modes->item("1024 x 768 @ 32-bit colour"), nullptr);
    EXPECT_EQ(rs->getDirect3DDrivers(), rs->getDirect3DDrivers()) << "the list is made once";
    EXPECT_EQ(rs->getDirect3DDrivers()->item("no such adapter"), nullptr);

    // An adapter that matches nothing leaves the modes as they were.
    rs->setConfigOption("Rendering Device", "Another Adapter");
    EXPECT_EQ(options["Video Mode"].possibleValues.size(), 4u);
    EXPECT_TRUE(world.logged("Option named").empty());
    rs->setConfigOption("No Such Option", "1");
    EXPECT_EQ(world.logged("Option named 'No Such Option' does not exist.").size(), 1u);
    EXPECT_EQ(world.logged("D3D9 : RenderSystem Option: No Such Option = 1").size(), 1u);
}

TEST(D3D9Start, AntiAliasingFullScreenVSyncAndGBufferOptions)
{
    D3D9World world(64, 48, false);
    D3D9RenderSystem* rs = world.rs();
    struct Case
    {
        const char* value;
        D3DMULTISAMPLE_TYPE type;
        DWORD quality;
    };
    for (const Case& c : {Case{"NonMaskable 2", D3DMULTISAMPLE_NONMASKABLE, 1},
                          Case{"Level 4", D3DMULTISAMPLE_4_SAMPLES, 0}, Case{"Level x", D3DMULTISAMPLE_NONE, 0},
                          Case{"Other 8", D3DMULTISAMPLE_NONE, 0}, Case{"None", D3DMULTISAMPLE_NONE, 0}})
    {
        rs->setConfigOption("Anti aliasing", "Level 2");
        rs->setConfigOption("Anti aliasing", c.value);
        EXPECT_EQ(rs->getFSAAType(), c.type) << c.value;
        EXPECT_EQ(rs->getFSAAQuality(), c.quality) << c.value;
    }

    // A level the chosen mode does not offer is dropped when the mode changes.
    rs->setConfigOption("Anti aliasing", "Level 16");
    rs->setConfigOption("Video Mode", "640 x 480 @ 32-bit colour");
    const ConfigOption& aa = rs->getConfigOptions()["Anti aliasing"];
    if (std::find(aa.possibleValues.begin(), aa.possibleValues.end(), "Level 16") == aa.possibleValues.end())
    {
        EXPECT_EQ(aa.currentValue, "None");
        EXPECT_EQ(rs->getFSAAType(), D3DMULTISAMPLE_NONE) << "what is offered no longer is not used either";
    }

    rs->setConfigOption("Video Mode", "");
    rs->setConfigOption("Full Screen", "No");
    EXPECT_EQ(rs->getConfigOptions()["Video Mode"].currentValue, "800 x 600 @ 32-bit colour");
    EXPECT_EQ(rs->validateConfigOptions(), "");

    rs->setConfigOption("VSync", "Yes");
    EXPECT_TRUE(rs->getWaitForVerticalBlank());
    rs->setConfigOption("GBuffer", "Off");
    EXPECT_FALSE(rs->isGBufferEnabled());
    rs->setConfigOption("GBuffer", "On");
    EXPECT_TRUE(rs->isGBufferEnabled());

    // Once the device exists the multisampling stays as it was made.
    world.window = world.root->createRenderWindow("Main", 32, 32, false);
    rs->setConfigOption("Anti aliasing", "Level 4");
    EXPECT_EQ(rs->getFSAAType(), D3DMULTISAMPLE_NONE);
    EXPECT_EQ(rs->getConfigOptions()["Anti aliasing"].currentValue, "Level 4");
}

TEST(D3D9Start, ValidationInitialisationAndErrorTexts)
{
    D3D9World world(64, 48, false);
    D3D9RenderSystem* rs = world.rs();
    ConfigOptionMap& options = rs->getConfigOptions();

    options["Video Mode"].currentValue = "";
    EXPECT_EQ(rs->validateConfigOptions(), "A video mode must be selected.");
    options["Video Mode"].currentValue = "640 x 480 @ 32-bit colour";
    options["Rendering Device"].currentValue = "Yesterday's Adapter";
    EXPECT_EQ(rs->validateConfigOptions(), "Your DirectX driver name has changed since the last time you ran Vela; the "
                                           "'Rendering Device' has been changed.");
    EXPECT_EQ(options["Rendering Device"].currentValue, "OpenGL 4.5 Core Display Adapter");
    EXPECT_EQ(rs->validateConfigOptions(), "");

    // initialise(false) of the fixture chose the adapter and logged the banner in order.
    const size_t start = lineOf(world, "D3D9 : Subsystem Initialising");
    const size_t banner = lineOf(world, "*** D3D9 : Subsystem Initialised OK ***");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(banner, std::string::npos);
    EXPECT_LT(start, banner);
    EXPECT_NE(rs->getActiveDriver(), nullptr);
    EXPECT_EQ(rs->getDevice(), nullptr);

    options["Rendering Device"].currentValue = "Gone";
    expectThrows<InvalidParametersException>([&] { rs->initialise(false); },
                                             "Problems finding requested Direct3D driver!");
    options["Rendering Device"].currentValue = "OpenGL 4.5 Core Display Adapter";
    options["Video Mode"].currentValue = "13 x 13 @ 32-bit colour";
    expectThrows<InternalErrorException>([&] { rs->initialise(true); }, "Can't find requested video mode.");
    EXPECT_EQ(rs->getDevice(), nullptr) << "nothing was made";

    // Eight lower-case digits of the 32-bit result, whatever the width of long.
    const String text = rs->getErrorDescription(long(D3DERR_INVALIDCALL));
    EXPECT_EQ(text.rfind("ErrorCode : 0x8876086c ErrorString : D3DERR_INVALIDCALL ErrorDesc : ", 0), 0u) << text;
    EXPECT_EQ(rs->getErrorDescription(long(D3DERR_DEVICENOTRESET))
                  .rfind("ErrorCode : 0x88760869 ErrorString : D3DERR_DEVICENOTRESET ErrorDesc : ", 0),
              0u);
    EXPECT_EQ(rs->getErrorDescription(long(uint32_t(D3DERR_INVALIDCALL))), text);
    EXPECT_EQ(rs->getErrorDescription(0).rfind("ErrorCode : 0x00000000 ErrorString : ", 0), 0u);
}

TEST(D3D9Start, InitialiseMakesTheMainWindowWithItsManagers)
{
    D3D9World world(64, 48, false);
    D3D9RenderSystem* rs = world.rs();
    rs->setConfigOption("Video Mode", "640 x 480 @ 32-bit colour");
    rs->setConfigOption("VSync", "Yes");
    RenderWindow* window = rs->initialise(true, "Chosen");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getWidth(), 640u);
    EXPECT_EQ(window->getHeight(), 480u);
    EXPECT_EQ(window->getColourDepth(), 32u);
    EXPECT_FALSE(rs->getWBufferEnabled());
    EXPECT_EQ(rs->getPrimaryWindow(), window);
    EXPECT_NE(rs->getDevice(), nullptr);
    EXPECT_NE(rs->getTextureManager(), nullptr);
    EXPECT_NE(HardwareBufferManager::getSingletonPtr(), nullptr);
    EXPECT_TRUE(GpuProgramManager::getSingleton().isSyntaxSupported(TVelaName("hlsl")));
    EXPECT_EQ(world
                  .logged("D3D9RenderSystem::createRenderWindow \"Chosen\", 640x480 windowed  miscParams: "
                          "FSAA=0 FSAAQuality=0 colourDepth=32 useNVPerfHUD=false vsync=true ")
                  .size(),
              1u);
    EXPECT_EQ(world.logged("D3D9 : Created D3D9 Rendering Window 'Chosen' : 640x480, 32bpp").size(), 1u);
    EXPECT_EQ(rs->getPrimaryWindow()->getPresentationParameters()->PresentationInterval, D3DPRESENT_INTERVAL_ONE);

    // Secondary windows: never full screen, never beside a full-screen one, never under a taken name.
    expectThrows<InvalidParametersException>([&] { rs->createRenderWindow("Second", 32, 32, true); },
                                             "Cannot create full screen secondary windows");
    expectThrows<InternalErrorException>(
        [&] { rs->createRenderWindow("Chosen", 32, 32, false); },
        "A render target of the same name 'Chosen' already exists.  You cannot create a new window with this name.");
    EXPECT_EQ(rs->getRenderTargets().size(), 1u);
    window->setFullscreen(true, 640, 480);
    expectThrows<InvalidParametersException>([&] { rs->createRenderWindow("Second", 32, 32, false); },
                                             "Cannot create secondary windows when the primary is full screen");
}

TEST(D3D9Start, WindowParametersAndAttributes)
{
    D3D9World world(64, 48);
    D3D9RenderSystem* rs = world.rs();
    auto* primary = static_cast<D3D9RenderWindow*>(world.window);
    IDirect3DSurface9* surface = reinterpret_cast<IDirect3DSurface9*>(1);
    primary->getCustomAttribute(TVelaName("D3DZBUFFER"), &surface);
    EXPECT_EQ(surface, nullptr) << "the primary window keeps no depth surface";
    IDirect3DDevice9* device = nullptr;
    primary->getCustomAttribute(TVelaName("D3DDEVICE"), &device);
    EXPECT_EQ(device, rs->getDevice());
    int untouched = 7;
    primary->getCustomAttribute(TVelaName("NoSuchAttribute"), &untouched);
    EXPECT_EQ(untouched, 7);
    bool isTexture = true;
    primary->getCustomAttribute(TVelaName("isTexture"), &isTexture);
    EXPECT_FALSE(isTexture);
    IDirect3DSurface9* gbuffer[4] = {};
    primary->getCustomAttribute(TVelaName("GBUFFER"), gbuffer);
    EXPECT_NE(gbuffer[0], nullptr) << "the G-buffer is on by default";

    struct Case
    {
        NameValuePairList params;
        D3DFORMAT backBuffer;
        D3DSWAPEFFECT swap;
        bool lockable;
        DWORD style; // bits that must be there
        DWORD notStyle;
    };
    const std::vector<Case> cases = {
        {{{"colourDepth", "16"}}, D3DFMT_R5G6B5, D3DSWAPEFFECT_COPY, true, WS_OVERLAPPEDWINDOW, WS_POPUP},
        {{{"colourDepth", "24"}, {"border", "none"}}, D3DFMT_X8R8G8B8, D3DSWAPEFFECT_COPY, true, WS_POPUP, WS_CAPTION},
        {{{"border", "fixed"}, {"FSAA", "4"}},
         D3DFMT_X8R8G8B8,
         D3DSWAPEFFECT_DISCARD,
         false,
         WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
         WS_THICKFRAME | WS_MAXIMIZEBOX},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(n);
        auto* window = static_cast<D3D9RenderWindow*>(
            rs->createRenderWindow("Second" + std::to_string(n++), 40, 30, false, &c.params));
        EXPECT_TRUE(window->isSwapChain());
        const D3DPRESENT_PARAMETERS& pp = *window->getPresentationParameters();
        EXPECT_EQ(pp.BackBufferFormat, c.backBuffer);
        EXPECT_EQ(pp.SwapEffect, c.swap);
        EXPECT_EQ((pp.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0, c.lockable);
        EXPECT_EQ(pp.BackBufferWidth, 40u);
        EXPECT_EQ(pp.AutoDepthStencilFormat, D3DFMT_D24S8);
        const auto style = DWORD(getWindowLong(window->getWindowHandle(), GWL_STYLE));
        EXPECT_EQ(style & c.style, c.style);
        EXPECT_EQ(style & c.notStyle, 0u);
        IDirect3DSurface9* depth = nullptr;
        window->getCustomAttribute(TVelaName("D3DZBUFFER"), &depth);
        EXPECT_NE(depth, nullptr) << "a secondary window owns its depth surface";
        IDirect3DSurface9* back = nullptr;
        window->getCustomAttribute(TVelaName("DDBACKBUFFER"), &back);
        ASSERT_NE(back, nullptr);
        D3DSURFACE_DESC desc{};
        back->GetDesc(&desc);
        EXPECT_EQ(desc.Width, 40u);
        EXPECT_EQ(desc.Format, c.backBuffer);
    }

    // Without a depth buffer a secondary window has no depth surface.
    NameValuePairList noDepth{{"depthBuffer", "false"}};
    RenderWindow* flat = rs->createRenderWindow("Flat", 20, 20, false, &noDepth);
    IDirect3DSurface9* depth = reinterpret_cast<IDirect3DSurface9*>(1);
    flat->getCustomAttribute(TVelaName("D3DZBUFFER"), &depth);
    EXPECT_EQ(depth, nullptr);

    // Destroying the primary window frees the device even with secondary windows left.
    rs->destroyRenderWindow("Main");
    world.window = nullptr;
    EXPECT_EQ(rs->getDevice(), nullptr);
    EXPECT_EQ(rs->getPrimaryWindow(), nullptr);
}

TEST(D3D9Start, ScreenshotsNeedAnExtension)
{
    D3D9World world(32, 24);
    auto* window = static_cast<D3D9RenderWindow*>(world.window);
    IDirect3DDevice9* device = world.device();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(10, 200, 30), 1.0f, 0);
    window->swapBuffers();
    expectThrows<InvalidParametersException>([&] { window->writeContentsToFile("shot"); },
                                             "Unable to determine image type for 'shot' - invalid extension.");
    EXPECT_FALSE(std::filesystem::exists("shot"));
    window->writeContentsToFile("shot.png");
    Image image = D3D9World::readImage("shot.png");
    EXPECT_EQ(image.getWidth(), 32u);
    EXPECT_EQ(image.getHeight(), 24u);
    const ColourValue c = image.getColourAt(5, 5);
    EXPECT_NEAR(c.r, 10 / 255.0f, 0.01f);
    EXPECT_NEAR(c.g, 200 / 255.0f, 0.01f);
    EXPECT_NEAR(c.b, 30 / 255.0f, 0.01f);
}

TEST(D3D9Start, ResizingThePrimaryWindowResetsTheDevice)
{
    D3D9World world(64, 48);
    D3D9RenderSystem* rs = world.rs();
    auto* window = static_cast<D3D9RenderWindow*>(world.window);
    EventLog events;
    rs->addListener(&events);
    Viewport* vp = window->addViewport(nullptr);

    window->resize(100, 80);
    window->windowMovedOrResized();
    EXPECT_TRUE(rs->isDeviceLost()) << "the primary window's new size waits for a reset";
    EXPECT_EQ(events.events, std::vector<String>({"DeviceLost"}));
    EXPECT_EQ(vp->getActualWidth(), 100);

    window->update(true);
    EXPECT_FALSE(rs->isDeviceLost());
    EXPECT_EQ(events.events, std::vector<String>({"DeviceLost", "DeviceRestored"}));
    IDirect3DSurface9* back = nullptr;
    window->getCustomAttribute(TVelaName("DDBACKBUFFER"), &back);
    ASSERT_NE(back, nullptr);
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 100u);
    EXPECT_EQ(desc.Height, 80u);
    EXPECT_EQ(world.logged("Reset device ok w:100 h:80").size(), 1u);

    // A secondary window makes a new swap chain of the new size, depth surface included.
    auto* second = static_cast<D3D9RenderWindow*>(rs->createRenderWindow("Second", 30, 20, false));
    second->resize(50, 40);
    second->windowMovedOrResized();
    EXPECT_FALSE(rs->isDeviceLost());
    second->getCustomAttribute(TVelaName("DDBACKBUFFER"), &back);
    back->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 50u);
    IDirect3DSurface9* depth = nullptr;
    second->getCustomAttribute(TVelaName("D3DZBUFFER"), &depth);
    ASSERT_NE(depth, nullptr);
    depth->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 50u);
    EXPECT_EQ(desc.Height, 40u);
    rs->removeListener(&events);
}

TEST(D3D9Start, LostDeviceIsRestoredWithItsResources)
{
    D3D9World world(64, 48);
    D3D9RenderSystem* rs = world.rs();
    auto* window = static_cast<D3D9RenderWindow*>(world.window);
    EventLog events;
    rs->addListener(&events);
    QueuedCounter queued;
    world.root->addFrameListener(&queued);

    // Buffers and textures of the default pool, and a query, come back after the reset.
    HardwareVertexBufferSharedPtr vb =
        HardwareBufferManager::getSingleton().createVertexBuffer(12, 4, HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    TexturePtr texture = TextureManager::getSingleton().createManual(TVelaName("rtt/target"), TEX_TYPE_2D, 16, 16, 0,
                                                                     PF_A8R8G8B8, TU_RENDERTARGET);
    HardwareOcclusionQuery* query = rs->createHardwareOcclusionQuery();

    EXPECT_EQ(d3d9SimulateDeviceLoss(world.device(), TRUE), D3D_OK);
    window->swapBuffers();
    EXPECT_TRUE(rs->isDeviceLost());
    EXPECT_EQ(events.events, std::vector<String>({"DeviceLost"}));
    FrameEvent evt;
    EXPECT_TRUE(rs->_fireFrameRenderingQueued(evt));
    EXPECT_EQ(queued.count, 0) << "no frame listener hears of frames while the device is lost";

    // Still lost: the window waits and nothing is restored.
    window->update(true);
    EXPECT_TRUE(rs->isDeviceLost());
    EXPECT_TRUE(world.logged("Reset device ok").empty());

    // Lost during the reset: released but neither restored nor announced.
    rs->_restoreLostDevice();
    EXPECT_TRUE(rs->isDeviceLost());
    EXPECT_TRUE(world.logged("successfully restored").empty());
    EXPECT_EQ(events.events.size(), 1u);

    EXPECT_EQ(d3d9SimulateDeviceLoss(world.device(), FALSE), D3D_OK);
    window->update(true);
    EXPECT_FALSE(rs->isDeviceLost());
    EXPECT_EQ(events.events, std::vector<String>({"DeviceLost", "DeviceRestored"}));
    const size_t reset = lineOf(world, "Reset device ok w:64 h:48");
    const size_t restored = lineOf(world, "!!! Direct3D Device successfully restored.");
    ASSERT_NE(reset, std::string::npos);
    ASSERT_NE(restored, std::string::npos);
    EXPECT_LT(lineOf(world, "!!! Direct3D Device Lost!"), reset);
    EXPECT_LT(reset, restored);
    EXPECT_TRUE(rs->_fireFrameRenderingQueued(evt));
    EXPECT_EQ(queued.count, 1);

    // The restored objects work: the buffer locks, the texture takes a draw and the query answers.
    void* data = vb->lock(HardwareBuffer::HBL_DISCARD);
    ASSERT_NE(data, nullptr);
    vb->unlock();
    RenderTarget* target = texture->getBuffer()->getRenderTarget();
    ASSERT_NE(target, nullptr);
    query->beginOcclusionQuery();
    query->endOcclusionQuery();
    uint32_t fragments = 99;
    EXPECT_TRUE(query->pullOcclusionQuery(&fragments));
    EXPECT_EQ(fragments, 0u);

    rs->destroyHardwareOcclusionQuery(query);
    rs->removeListener(&events);
    world.root->removeFrameListener(&queued);
}

TEST(D3D9Start, ShutdownLeavesNoLiveObject)
{
    const long before = d3d9LiveObjectCount();
    {
        D3D9World world(32, 32);
        world.rs()->createRenderWindow("Second", 16, 16, false);
        HardwareVertexBufferSharedPtr vb =
            HardwareBufferManager::getSingleton().createVertexBuffer(16, 8, HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
        TexturePtr texture =
            TextureManager::getSingleton().createManual(TVelaName("Made"), TEX_TYPE_2D, 8, 8, 0, PF_A8R8G8B8);
        EXPECT_GT(d3d9LiveObjectCount(), before);

        world.rs()->reinitialise();
        const size_t again = lineOf(world, "D3D9 : Reinitialising");
        ASSERT_NE(again, std::string::npos);
        EXPECT_LT(again, lineOf(world, "D3D9 : Shutting down cleanly."));
        EXPECT_NE(world.rs()->getPrimaryWindow(), nullptr) << "a new main window from the options";
        world.window = world.rs()->getPrimaryWindow();
    }
    EXPECT_EQ(d3d9LiveObjectCount(), before);
}

TEST(D3D9Start, CapabilitiesOfTheDevice)
{
    D3D9World world(32, 32);
    D3D9RenderSystem* rs = world.rs();
    const RenderSystemCapabilities* caps = rs->getCapabilities();
    const D3DCAPS9& d3dCaps = rs->getDeviceCaps();
    EXPECT_EQ(caps->getNumTextureUnits(), d3dCaps.MaxSimultaneousTextures);
    EXPECT_TRUE(caps->hasCapability(RSC_HWSTENCIL)) << "D24S8 depth";
    EXPECT_EQ(caps->getStencilBufferBitDepth(), 8);
    for (uint32_t c : {RSC_BLENDING, RSC_TEXTURE_COMPRESSION, RSC_TEXTURE_COMPRESSION_DXT, RSC_VBO,
                       RSC_HWRENDER_TO_TEXTURE, RSC_VERTEX_PROGRAM, RSC_FRAGMENT_PROGRAM})
        EXPECT_TRUE(caps->hasCapability(c)) << std::hex << c;
    EXPECT_EQ(caps->hasCapability(RSC_32BIT_INDEX), d3dCaps.MaxVertexIndex > 0xFFFF);
    EXPECT_LE(caps->getNumMultiRenderTargets(), 8);
    EXPECT_EQ(caps->getMaxVertexIndex(), d3dCaps.MaxVertexIndex);
    EXPECT_FALSE(world.logged(" * Texture blending: yes").empty());
    EXPECT_FALSE(world.logged("RenderSystem capabilities").empty());

    // The depth format of a render-target format is probed once and kept.
    const D3DFORMAT depth = rs->_getDepthStencilFormatFor(D3DFMT_A8R8G8B8);
    EXPECT_EQ(depth, D3DFMT_D24FS8) << "the first format of the list the device takes";
    EXPECT_EQ(rs->_getDepthStencilFormatFor(D3DFMT_A8R8G8B8), depth);
    EXPECT_TRUE(rs->_checkTextureFilteringSupported(TEX_TYPE_2D, PF_A8R8G8B8, 0));
    EXPECT_FALSE(rs->_checkTextureFilteringSupported(TEX_TYPE_2D, PF_UNKNOWN, 0));
}

namespace
{

// The capability translation of shader versions, on caps a test writes.
class EditedCaps : public D3D9RenderSystem
{
public:
    EditedCaps() : D3D9RenderSystem(nullptr) { gpuProgramManager = new D3D9GpuProgramManager(nullptr); }

    void convert(const D3DCAPS9& edited)
    {
        caps = edited;
        convertVertexShaderCaps();
        convertPixelShaderCaps();
    }
    std::set<String> syntaxes() const
    {
        std::set<String> out;
        for (const TVelaName& n : gpuProgramManager->getSupportedSyntax())
            out.insert(n.toString());
        return out;
    }
};

} // namespace

TEST(D3D9Start, ShaderVersionsFromEditedCaps)
{
    D3D9World world(32, 32, false);
    struct Case
    {
        const char* name;
        DWORD vs, ps;
        void (*edit)(D3DCAPS9&);
        const char* maxVs;
        const char* maxPs;
        std::set<String> syntaxes;
        bool vertexPrograms, fragmentPrograms;
        uint16_t psFloats;
    };
    auto none = [](D3DCAPS9&) {};
    const std::vector<Case> cases = {
        {"ps 1.3, no vertex shaders",
         0x0000,
         0x0103,
         none,
         "",
         "ps_1_3",
         {"ps_1_1", "ps_1_2", "ps_1_3"},
         false,
         true,
         8},
        {"ps 2.0 with 32 temporaries",
         0x0101,
         0x0200,
         [](D3DCAPS9& c)
         {
             c.PS20Caps.Caps = D3DPS20CAPS_NOTEXINSTRUCTIONLIMIT;
             c.PS20Caps.NumTemps = 32;
         },
         "vs_1_1",
         "ps_2_b",
         {"vs_1_1", "ps_2_x", "ps_2_b", "ps_2_0", "ps_1_4", "ps_1_3", "ps_1_2", "ps_1_1"},
         true,
         true,
         32},
        {"ps 2.0 with every 2_a feature, vs 2 with flow control",
         0x0200,
         0x0200,
         [](D3DCAPS9& c)
         {
             c.PS20Caps.Caps = D3DPS20CAPS_NOTEXINSTRUCTIONLIMIT | D3DPS20CAPS_NODEPENDENTREADLIMIT |
                               D3DPS20CAPS_ARBITRARYSWIZZLE | D3DPS20CAPS_GRADIENTINSTRUCTIONS |
                               D3DPS20CAPS_PREDICATION;
             c.PS20Caps.NumTemps = 22;
             c.VS20Caps.Caps = D3DVS20CAPS_PREDICATION;
             c.VS20Caps.DynamicFlowControlDepth = 24;
             c.VS20Caps.NumTemps = 13;
         },
         "vs_2_a",
         "ps_2_a",
         {"vs_2_a", "vs_2_x", "vs_2_0", "vs_1_1", "ps_2_x", "ps_2_a", "ps_2_0", "ps_1_4", "ps_1_3", "ps_1_2", "ps_1_1"},
         true,
         true,
         32},
        {"vs 2 with 12 temporaries, ps 3.1",
         0x0200,
         0x0301,
         [](D3DCAPS9& c)
         {
             c.VS20Caps.Caps = D3DVS20CAPS_PREDICATION;
             c.VS20Caps.DynamicFlowControlDepth = 1;
             c.VS20Caps.NumTemps = 12;
         },
         "vs_2_x",
         "ps_3_x",
         {"vs_2_x", "vs_2_0", "vs_1_1", "ps_3_x", "ps_3_0", "ps_2_0", "ps_1_4", "ps_1_3", "ps_1_2", "ps_1_1"},
         true,
         true,
         224},
        {"vs 3, ps 3.0",
         0x0300,
         0x0300,
         none,
         "vs_3_0",
         "ps_3_0",
         {"vs_3_0", "vs_2_0", "vs_1_1", "ps_3_0", "ps_2_0", "ps_1_4", "ps_1_3", "ps_1_2", "ps_1_1"},
         true,
         true,
         224},
        {"no shaders at all", 0, 0, none, "", "", {}, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditedCaps rs;
        D3DCAPS9 caps{};
        caps.VertexShaderVersion = c.vs;
        caps.PixelShaderVersion = c.ps;
        caps.MaxVertexShaderConst = 96;
        caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
        c.edit(caps);
        rs.convert(caps);
        const RenderSystemCapabilities* result = rs.getCapabilities();
        EXPECT_EQ(result->getMaxVertexProgramVersion(), c.maxVs);
        EXPECT_EQ(result->getMaxFragmentProgramVersion(), c.maxPs);
        EXPECT_EQ(rs.syntaxes(), c.syntaxes);
        EXPECT_EQ(result->hasCapability(RSC_VERTEX_PROGRAM), c.vertexPrograms);
        EXPECT_EQ(result->hasCapability(RSC_FRAGMENT_PROGRAM), c.fragmentPrograms);
        EXPECT_TRUE(result->hasCapability(RSC_HWTRANSFORM_LIGHT)) << "whatever the vertex shader version";
        EXPECT_EQ(result->getFragmentProgramConstantFloatCount(), c.psFloats);
        if (c.vertexPrograms)
        {
            EXPECT_EQ(result->getVertexProgramConstantFloatCount(), 96);
        }
    }
}

TEST(D3D9Start, ThePluginInstallsTheSystem)
{
    useSoftwareRendering();
    ScratchDir dir;
    ScopedCwd cwd(dir.path());
    createBaseRoot(dir.file("vela.log"));
    LogManager::getSingleton().getDefaultLog()->setDebugOutputEnabled(false);
    {
        Root root{TVelaName(), TVelaName(), TVelaName()};
        D3D9Plugin plugin;
        EXPECT_EQ(plugin.getName().toString(), "D3D9 RenderSystem");
        root.installPlugin(&plugin);
        ASSERT_NE(plugin.getRenderSystem(), nullptr);
        EXPECT_EQ(plugin.getRenderSystem()->getName(), "Direct3D9 Rendering Subsystem");
        const StringVector& events = plugin.getRenderSystem()->getRenderSystemEvents();
        EXPECT_EQ(events, StringVector({"DeviceLost", "DeviceRestored"}));
        root.uninstallPlugin(&plugin);
        EXPECT_EQ(plugin.getRenderSystem(), nullptr);
    }
    destroyBaseRoot();

    // The attribute names of the render targets keep their two digits as text.
    const TVelaName mrt("MRT01");
    EXPECT_EQ(mrt.toString(), "MRT01");
    EXPECT_EQ(mrt.getNumber(), -1);
}
