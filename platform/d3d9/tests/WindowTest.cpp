// Devices in windows through GlWindowHooks: a stand-in window layer whose "native window" is an EGL pbuffer, so
// that what Present puts into the window can be read back; display modes from the hooks; windows that go before
// the device (a second swap chain's, the device's own).
#include "support/DeviceFixture.h"

#include "plat/window.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <map>

namespace d3d9test
{
namespace
{

// Windows: headless platform windows (for their client rectangles) whose drawables are pbuffers of drawW x drawH.
class PbufferHooks final : public GlWindowHooks
{
public:
    EGLint drawW = 0, drawH = 0;
    int contexts = 0, swaps = 0, lastInterval = -99;
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE current{};

    void addWindow(HWND w) { windows_[w] = Native{}; }
    bool hasNativeWindow(HWND w) override
    {
        auto it = windows_.find(w);
        return it != windows_.end() && it->second.alive;
    }
    void* createContext(HWND w) override
    {
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        eglInitialize(display_, nullptr, nullptr);
        eglBindAPI(EGL_OPENGL_API);
        const EGLint configAttrs[] = {EGL_SURFACE_TYPE,
                                      EGL_PBUFFER_BIT,
                                      EGL_RENDERABLE_TYPE,
                                      EGL_OPENGL_BIT,
                                      EGL_RED_SIZE,
                                      8,
                                      EGL_GREEN_SIZE,
                                      8,
                                      EGL_BLUE_SIZE,
                                      8,
                                      EGL_NONE};
        EGLint n = 0;
        if (!eglChooseConfig(display_, configAttrs, &config_, 1, &n) || n == 0)
            return nullptr;
        const EGLint contextAttrs[] = {
            EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        EGLContext c = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttrs);
        if (c == EGL_NO_CONTEXT)
            return nullptr;
        ++contexts;
        return makeCurrent(c, w) ? c : nullptr;
    }
    void destroyContext(void* context) override
    {
        if (eglGetCurrentContext() == context)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, static_cast<EGLContext>(context));
        for (auto& [w, native] : windows_)
            if (native.surface != EGL_NO_SURFACE)
                eglDestroySurface(display_, native.surface);
    }
    bool makeCurrent(void* context, HWND w) override
    {
        if (!hasNativeWindow(w))
            return false;
        Native& native = windows_[w];
        if (native.surface == EGL_NO_SURFACE)
        {
            const EGLint surfaceAttrs[] = {EGL_WIDTH, drawW, EGL_HEIGHT, drawH, EGL_NONE};
            native.surface = eglCreatePbufferSurface(display_, config_, surfaceAttrs);
        }
        return eglMakeCurrent(display_, native.surface, native.surface, static_cast<EGLContext>(context));
    }
    void setSwapInterval(int interval) override { lastInterval = interval; }
    void swapBuffers(HWND) override { ++swaps; }
    bool drawableSize(HWND w, UINT* width, UINT* height) override
    {
        if (!hasNativeWindow(w))
            return false;
        *width = UINT(drawW);
        *height = UINT(drawH);
        return true;
    }
    bool displayModes(std::vector<D3DDISPLAYMODE>* m, D3DDISPLAYMODE* c) override
    {
        if (modes.empty())
            return false;
        *m = modes;
        *c = current;
        return true;
    }

    // The window layer destroying a window: a context drawing to it stops being current.
    void destroyWindow(HWND w)
    {
        Native& native = windows_[w];
        native.alive = false;
        if (native.surface != EGL_NO_SURFACE && eglGetCurrentSurface(EGL_DRAW) == native.surface)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }

    // A pixel of the drawable the context draws to now, top row first, as ARGB.
    D3DCOLOR drawablePixel(int x, int y)
    {
        GLint readFbo = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        uint8_t p[4] = {};
        glReadPixels(x, drawH - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFbo));
        return D3DCOLOR_ARGB(0xFF, p[0], p[1], p[2]);
    }

private:
    struct Native
    {
        bool alive = true;
        EGLSurface surface = EGL_NO_SURFACE;
    };
    std::map<HWND, Native> windows_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
};

LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return defWindowProc(hwnd, message, wParam, lParam);
}

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        forceSoftwareRendering();
        layerMessages().clear();
        static const ATOM registered = []
        {
            WNDCLASS wc;
            wc.lpfnWndProc = windowProc;
            wc.lpszClassName = "D3d9WindowTest";
            return registerClass(&wc);
        }();
        ASSERT_NE(registered, 0);
        // A 32 x 24 client area on a display scaled twice: the drawable is 64 x 48.
        window = createWindowEx(0, "D3d9WindowTest", "window test", WS_OVERLAPPEDWINDOW, 0, 0, 32, 24, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        hooks.addWindow(window);
        hooks.drawW = 64;
        hooks.drawH = 48;
        previous = setGlWindowHooks(&hooks);
        liveBefore = d3d9LiveObjectCount();
    }
    void TearDown() override
    {
        if (device)
        {
            EXPECT_EQ(device->Release(), 0u);
        }
        if (d3d)
        {
            EXPECT_EQ(d3d->Release(), 0u);
        }
        setGlWindowHooks(previous);
        destroyWindow(window);
        EXPECT_EQ(d3d9LiveObjectCount(), liveBefore);
        EXPECT_TRUE(takeMessages().empty());
    }

    void createDevice(HWND deviceWindow, UINT interval = D3DPRESENT_INTERVAL_IMMEDIATE)
    {
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = 16;
        pp.BackBufferHeight = 16;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = deviceWindow;
        pp.Windowed = TRUE;
        pp.PresentationInterval = interval;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, deviceWindow, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
                  D3D_OK);
    }

    // Top half red, bottom half blue.
    void clearTwoHalves()
    {
        const D3DRECT top{0, 0, 16, 8}, bottom{0, 8, 16, 16};
        device->Clear(1, &top, D3DCLEAR_TARGET, D3DCOLOR_XRGB(255, 0, 0), 1, 0);
        device->Clear(1, &bottom, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 255), 1, 0);
    }

    PbufferHooks hooks;
    GlWindowHooks* previous = nullptr;
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    long liveBefore = 0;
};

TEST_F(WindowTest, PresentFillsTheDrawableRightSideUp)
{
    createDevice(window, D3DPRESENT_INTERVAL_ONE);
    ASSERT_EQ(hooks.contexts, 1);
    clearTwoHalves();
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(hooks.swaps, 1);
    EXPECT_EQ(hooks.lastInterval, 1);
    // The 16 x 16 image stretched over the 64 x 48 drawable, not only over the 32 x 24 client pixels.
    struct Case
    {
        int x, y;
        D3DCOLOR colour;
    } cases[] = {{0, 0, D3DCOLOR_XRGB(255, 0, 0)},
                 {63, 22, D3DCOLOR_XRGB(255, 0, 0)},
                 {0, 25, D3DCOLOR_XRGB(0, 0, 255)},
                 {63, 47, D3DCOLOR_XRGB(0, 0, 255)}};
    for (const Case& c : cases)
        EXPECT_EQ(hooks.drawablePixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(WindowTest, DestinationRectanglesAreClientCoordinates)
{
    createDevice(window);
    // The drawable starts green; only the client rectangle (8, 6)-(24, 18) - drawable (16, 12)-(48, 36) - changes
    // (filtered where the halves meet).
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 255, 0), 1, 0);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    clearTwoHalves();
    const RECT dest{8, 6, 24, 18};
    ASSERT_EQ(device->Present(nullptr, &dest, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(hooks.lastInterval, 0);
    struct Case
    {
        int x, y;
        D3DCOLOR colour;
    } cases[] = {{15, 12, D3DCOLOR_XRGB(0, 255, 0)}, {16, 12, D3DCOLOR_XRGB(255, 0, 0)},
                 {47, 20, D3DCOLOR_XRGB(255, 0, 0)}, {47, 27, D3DCOLOR_XRGB(0, 0, 255)},
                 {47, 35, D3DCOLOR_XRGB(0, 0, 255)}, {48, 35, D3DCOLOR_XRGB(0, 255, 0)},
                 {16, 36, D3DCOLOR_XRGB(0, 255, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(hooks.drawablePixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(WindowTest, WindowsWithoutANativeFormDrawOffScreen)
{
    hooks.destroyWindow(window);
    createDevice(window);
    EXPECT_EQ(hooks.contexts, 0);
    clearTwoHalves();
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(hooks.swaps, 0);
}

TEST_F(WindowTest, ASecondWindowGoingFirstLeavesTheDeviceWorking)
{
    createDevice(window);
    HWND second = createWindowEx(0, "D3d9WindowTest", "second", WS_OVERLAPPEDWINDOW, 0, 0, 32, 24, nullptr, nullptr,
                                 nullptr, nullptr);
    hooks.addWindow(second);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 16;
    pp.BackBufferHeight = 16;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = second;
    pp.Windowed = TRUE;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    IDirect3DSwapChain9* chain = nullptr;
    ASSERT_EQ(device->CreateAdditionalSwapChain(&pp, &chain), D3D_OK);
    IDirect3DSurface9* back = nullptr;
    chain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
    device->SetRenderTarget(0, back);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 255, 0), 1, 0);
    ASSERT_EQ(chain->Present(nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
    EXPECT_EQ(hooks.drawablePixel(10, 10), D3DCOLOR_XRGB(0, 255, 0));
    back->Release();
    chain->Release();
    // The context was drawing to the second window when it went: the device goes back to its own.
    hooks.destroyWindow(second);
    destroyWindow(second);
    IDirect3DSurface9* own = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &own);
    device->SetRenderTarget(0, own);
    own->Release();
    clearTwoHalves();
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(hooks.swaps, 2);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(hooks.drawablePixel(0, 0), D3DCOLOR_XRGB(255, 0, 0));
}

TEST_F(WindowTest, ADeviceOutlivingItsWindowIsLost)
{
    createDevice(window);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    device->SetTexture(0, texture);
    clearTwoHalves();
    hooks.destroyWindow(window);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    const std::vector<std::string> messages = takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("window is gone"), std::string::npos);
    // Releasing everything afterwards needs no GL (TearDown checks nothing is left).
    texture->Release();
}

TEST_F(WindowTest, DisplayModesComeFromTheHooks)
{
    hooks.modes = {{800, 600, 60, D3DFMT_UNKNOWN}, {1024, 768, 75, D3DFMT_UNKNOWN}};
    hooks.current = {1024, 768, 75, D3DFMT_UNKNOWN};
    createDevice(window);
    ASSERT_EQ(d3d->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 2u);
    D3DDISPLAYMODE m;
    ASSERT_EQ(d3d->EnumAdapterModes(0, D3DFMT_R5G6B5, 1, &m), D3D_OK);
    EXPECT_EQ(m.Width, 1024u);
    EXPECT_EQ(m.RefreshRate, 75u);
    EXPECT_EQ(m.Format, D3DFMT_R5G6B5);
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &m), D3D_OK);
    EXPECT_EQ(m.Width, 1024u);
    EXPECT_EQ(m.Format, D3DFMT_X8R8G8B8);
}

} // namespace
} // namespace d3d9test
