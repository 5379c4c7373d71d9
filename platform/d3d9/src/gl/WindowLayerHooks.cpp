// The default GlWindowHooks: GL contexts, presentation and display modes of the platform window layer.
#include "gl/GlContext.h"

#include "plat/desktop.h"
#include "plat/error.h"
#include "plat/window.h"

#include <cstdlib>

namespace plat::d3d9
{

namespace
{

class WindowLayerHooks final : public GlWindowHooks
{
public:
    bool hasNativeWindow(HWND window) override
    {
        if (!window)
            return false;
        // Asking must not disturb the caller's last error (headless windows answer ERROR_NOT_SUPPORTED).
        const DWORD error = getLastError();
        SIZE size{};
        const bool native = getGlDrawableSize(window, &size) != FALSE;
        setLastError(error);
        return native;
    }
    void* createContext(HWND window) override
    {
        GlContextAttributes attributes;
        attributes.debug = std::getenv("D3D9_GL_DEBUG") != nullptr;
        return createGlContext(window, attributes);
    }
    void destroyContext(void* context) override { deleteGlContext(static_cast<HGLRC>(context)); }
    bool makeCurrent(void* context, HWND window) override
    {
        return makeGlCurrent(window, static_cast<HGLRC>(context)) != FALSE;
    }
    void setSwapInterval(int interval) override { setGlSwapInterval(interval); }
    void swapBuffers(HWND window) override { swapGlBuffers(window); }
    bool drawableSize(HWND window, UINT* width, UINT* height) override
    {
        SIZE size{};
        if (!getGlDrawableSize(window, &size) || size.cx < 0 || size.cy < 0)
            return false;
        *width = static_cast<UINT>(size.cx);
        *height = static_cast<UINT>(size.cy);
        return true;
    }
    bool displayModes(std::vector<D3DDISPLAYMODE>* modes, D3DDISPLAYMODE* current) override
    {
        // Headless, the platform knows one mode only: the layer's own list serves better.
        if (currentDesktopMode() != DesktopMode::Desktop)
            return false;
        DEVMODE m;
        if (!enumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &m))
            return false;
        *current = {m.dmPelsWidth, m.dmPelsHeight, m.dmDisplayFrequency, D3DFMT_UNKNOWN};
        modes->clear();
        for (DWORD i = 0; enumDisplaySettings(nullptr, i, &m); ++i)
            if (m.dmBitsPerPel >= 16)
                modes->push_back({m.dmPelsWidth, m.dmPelsHeight, m.dmDisplayFrequency, D3DFMT_UNKNOWN});
        return true;
    }
};

} // namespace

GlWindowHooks& windowLayerHooks()
{
    static WindowLayerHooks hooks;
    return hooks;
}

} // namespace plat::d3d9
