#include "vela/D3D9RenderWindow.h"

#include "vela/D3D9Driver.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/D3D9Texture.h"
#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/Image.h"
#include "vela/Root.h"
#include "vela/StringConverter.h"
#include "vela/WindowEventUtilities.h"

#include "base/EngineInternal.h"
#include "rendersystem/d3d9/D3D9Names.h"

#include "plat/clock.h"
#include "plat/desktop.h"
#include "plat/dxerr.h"
#include "plat/input.h"

#include <algorithm>
#include <sstream>

namespace Vela
{

using detail::logDefault;
using namespace plat;

namespace
{

D3D9RenderSystem* renderSystem()
{
    Root* root = Root::getSingletonPtr();
    return root ? static_cast<D3D9RenderSystem*>(root->getRenderSystem()) : nullptr;
}

// Window handles travel as 64-bit numbers in text.
HWND parseHandle(const String& text)
{
    std::istringstream in(text);
    unsigned long long value = 0;
    if (!(in >> value))
        value = 0;
    return reinterpret_cast<HWND>(uintptr_t(value));
}

// The outer rectangle of a client area: windows of the window layer have no frame, so the two are one.
RECT outerRectFor(const RECT& client, DWORD)
{
    return client;
}

bool workArea(RECT* rect)
{
    return systemParametersInfo(SPI_GETWORKAREA, 0, rect, 0) != FALSE;
}

} // namespace

D3D9RenderWindow::D3D9RenderWindow(HINSTANCE instance, D3D9Driver* driver, IDirect3DDevice9* deviceIfSwapChain)
    : instance(instance), driver(driver), swapChainWindow(deviceIfSwapChain != nullptr)
{
    active = false;
}

D3D9RenderWindow::~D3D9RenderWindow()
{
    destroy();
}

DWORD D3D9RenderWindow::windowedStyle() const
{
    if (borderType == "none")
        return WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (borderType == "fixed")
        return WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    return WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW;
}

void D3D9RenderWindow::create(const String& windowName, uint32_t w, uint32_t h, bool full,
                              const NameValuePairList* miscParams)
{
    String title = windowName;
    int requestedLeft = -1, requestedTop = -1;
    uint32_t requestedDepth = 32;
    bool depthBuffer = true;
    bool outerSize = false;
    HWND parent = nullptr;
    HWND external = nullptr;
    uint32_t fsaa = 0;
    fsaaType = D3DMULTISAMPLE_NONE;
    fsaaQuality = 0;
    vsync = false;
    softwareRendering = false;
    displayFrequency = 0;
    borderType.clear();

    if (miscParams)
    {
        auto get = [miscParams](const char* key, String& out)
        {
            auto it = miscParams->find(key);
            if (it == miscParams->end())
                return false;
            out = it->second;
            return true;
        };
        String value;
        if (get("left", value))
            requestedLeft = StringConverter::parseInt(value);
        if (get("top", value))
            requestedTop = StringConverter::parseInt(value);
        if (get("title", value))
            title = value;
        if (get("parentWindowHandle", value))
            parent = parseHandle(value);
        if (get("externalWindowHandle", value))
            external = parseHandle(value);
        if (get("vsync", value))
            vsync = StringConverter::parseBool(value);
        if (get("softwareRendering", value))
            softwareRendering = StringConverter::parseBool(value);
        if (get("displayFrequency", value))
            displayFrequency = StringConverter::parseUnsignedInt(value);
        if (get("colourDepth", value))
            requestedDepth = StringConverter::parseUnsignedInt(value);
        if (get("depthBuffer", value))
            depthBuffer = StringConverter::parseBool(value);
        if (get("FSAA", value))
        {
            fsaa = StringConverter::parseUnsignedInt(value);
            fsaaType = D3DMULTISAMPLE_TYPE(fsaa);
        }
        if (get("FSAAQuality", value))
            fsaaQuality = StringConverter::parseUnsignedInt(value);
        if (get("border", value))
            borderType = value;
        if (get("outerDimensions", value))
            outerSize = StringConverter::parseBool(value);
    }
    this->fsaa = fsaa;
    hasBorder = borderType != "none";

    if (hWnd)
        destroy();

    width = w;
    height = h;
    fullScreen = full;
    if (external)
    {
        hWnd = external;
        externalHandle = true;
        if (fullScreen)
        {
            LONG style = getWindowLong(hWnd, GWL_STYLE);
            style &= ~LONG(WS_MAXIMIZE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
            style |= LONG(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
            setWindowLong(hWnd, GWL_STYLE, style);
            const RECT outer = outerRectFor(RECT{0, 0, LONG(w), LONG(h)}, DWORD(style));
            setWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                         SWP_FRAMECHANGED | SWP_NOACTIVATE);
        }
    }
    else
    {
        DWORD style;
        int winLeft = requestedLeft, winTop = requestedTop;
        int winWidth = int(w), winHeight = int(h);
        if (fullScreen)
        {
            winLeft = winTop = 0;
            style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        }
        else
        {
            style = parent ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN : windowedStyle();
            if (!outerSize)
            {
                const RECT outer = outerRectFor(RECT{0, 0, LONG(w), LONG(h)}, style);
                winWidth = int(outer.right - outer.left);
                winHeight = int(outer.bottom - outer.top);
                const int screenW = getSystemMetrics(SM_CXSCREEN);
                const int screenH = getSystemMetrics(SM_CYSCREEN);
                winWidth = std::min(winWidth, screenW);
                winHeight = std::min(winHeight, screenH);
                if (winLeft < 0)
                    winLeft = (screenW - winWidth) / 2;
                if (winTop < 0)
                    winTop = (screenH - winHeight) / 2;
            }
        }

        WNDCLASS wc{};
        wc.lpfnWndProc = &WindowEventUtilities::_WndProc;
        wc.hInstance = instance;
        wc.hCursor = loadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "VelaD3D9Wnd";
        registerClass(&wc);

        hWnd = createWindowEx(0, "VelaD3D9Wnd", title.c_str(), style, winLeft, winTop, winWidth, winHeight, parent,
                              nullptr, instance, this);
        externalHandle = false;
        WindowEventUtilities::_addRenderWindow(this);
    }

    RECT rc{};
    getWindowRect(hWnd, &rc);
    left = int(rc.left);
    top = int(rc.top);
    getClientRect(hWnd, &rc);
    width = uint32_t(rc.right);
    height = uint32_t(rc.bottom);
    if (left < 0 || top < 0)
    {
        left = top = 0;
        RECT outer{};
        getWindowRect(hWnd, &outer);
        setWindowPos(hWnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    name = TVelaName(windowName);
    depthBuffered = depthBuffer;
    colourDepth = requestedDepth;
    logDefault("D3D9 : Created D3D9 Rendering Window '" + windowName + "' : " + std::to_string(width) + "x" +
               std::to_string(height) + ", " + std::to_string(colourDepth) + "bpp");

    createD3DResources();
    active = true;
    closed = false;
}

IDirect3DSurface9* D3D9RenderWindow::createSwapChainDepth(const char* source, const char* text)
{
    IDirect3DDevice9* device = driver->getD3DDevice();
    IDirect3DSurface9* surface = nullptr;
    const HRESULT hr = device->CreateDepthStencilSurface(
        width, height, d3dpp.AutoDepthStencilFormat, d3dpp.MultiSampleType, d3dpp.MultiSampleQuality,
        (d3dpp.Flags & D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL) != 0, &surface, nullptr);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, text, source);
    return surface;
}

void D3D9RenderWindow::createD3DResources()
{
    D3D9RenderSystem* rs = renderSystem();
    IDirect3DDevice9* device = driver->getD3DDevice();
    if (swapChainWindow && !device)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Secondary window has not been given the device from the primary!",
                    "D3D9RenderWindow::createD3DResources");

    if (renderSurface)
    {
        renderSurface->Release();
        renderSurface = nullptr;
    }
    const D3DDEVTYPE devType = softwareRendering ? D3DDEVTYPE_REF : D3DDEVTYPE_HAL;

    d3dpp = D3DPRESENT_PARAMETERS{};
    d3dpp.Windowed = !fullScreen;
    d3dpp.SwapEffect = fullScreen ? D3DSWAPEFFECT_DISCARD : D3DSWAPEFFECT_COPY;
    if (fsaaType != D3DMULTISAMPLE_NONE)
        d3dpp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    else
        d3dpp.Flags |= D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    d3dpp.EnableAutoDepthStencil = depthBuffered;
    d3dpp.hDeviceWindow = hWnd;
    d3dpp.BackBufferWidth = width;
    d3dpp.BackBufferHeight = height;
    d3dpp.BackBufferCount = 1;
    d3dpp.FullScreen_RefreshRateInHz = fullScreen ? displayFrequency : 0;
    if (vsync)
    {
        d3dpp.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    }
    else
    {
        d3dpp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (!fullScreen)
            logDefault("D3D9 : WARNING - disabling VSync in windowed mode can cause timing issues at lower frame "
                       "rates, turn VSync on if you observe this problem.");
    }
    d3dpp.BackBufferFormat = colourDepth > 16 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;

    IDirect3D9* d3d = driver->getD3D();
    const UINT adapter = driver->getAdapterNumber();
    if (d3d->CheckDeviceFormat(adapter, devType, d3dpp.BackBufferFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                               D3DFMT_D24S8) >= 0)
    {
        d3dpp.AutoDepthStencilFormat = d3d->CheckDepthStencilMatch(adapter, devType, d3dpp.BackBufferFormat,
                                                                   d3dpp.BackBufferFormat, D3DFMT_D24S8) >= 0
                                           ? D3DFMT_D24S8
                                           : D3DFMT_D24X8;
    }
    else
    {
        d3dpp.AutoDepthStencilFormat = d3d->CheckDeviceFormat(adapter, devType, d3dpp.BackBufferFormat,
                                                              D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D32) >= 0
                                           ? D3DFMT_D32
                                           : D3DFMT_D16;
    }
    d3dpp.MultiSampleType = fsaaType;
    d3dpp.MultiSampleQuality = fsaaQuality;

    if (swapChainWindow)
    {
        HRESULT hr = device->CreateAdditionalSwapChain(&d3dpp, &swapChain);
        if (hr < 0)
            hr = device->CreateAdditionalSwapChain(&d3dpp, &swapChain);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to create an additional swap chain", "D3D9RenderWindow::createD3DResources");
        hr = swapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &renderSurface);
        if (depthBuffered)
            renderZBuffer = createSwapChainDepth("D3D9RenderWindow::createD3DResources",
                                                 "Unable to create a depth buffer for the swap chain");
        else
            renderZBuffer = nullptr;
    }
    else
    {
        if (!device)
        {
            DWORD extraFlags = D3DCREATE_MULTITHREADED;
            const ConfigOptionMap& options = rs->getConfigOptions();
            auto fp = options.find("Floating-point mode");
            if (fp != options.end() && fp->second.currentValue == "Consistent")
                extraFlags |= D3DCREATE_FPU_PRESERVE;

            while (isWindow(hWnd) && (isIconic(hWnd) || (fullScreen && getFocus() != hWnd)))
            {
                MSG msg{};
                if (peekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                {
                    translateMessage(&msg);
                    dispatchMessage(&msg);
                }
                plat::sleep(50);
            }

            logDefault("try CreateDevice with D3DCREATE_HARDWARE_VERTEXPROCESSING");
            HRESULT hr = d3d->CreateDevice(adapter, devType, hWnd, extraFlags | D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                           &d3dpp, &device);
            if (hr < 0)
            {
                logDefault("CreateDevice with D3DCREATE_HARDWARE_VERTEXPROCESSING failed , try "
                           "D3DCREATE_HARDWARE_VERTEXPROCESSING",
                           LML_WARNING);
                hr = d3d->CreateDevice(adapter, devType, hWnd, extraFlags | D3DCREATE_HARDWARE_VERTEXPROCESSING, &d3dpp,
                                       &device);
            }
            if (hr < 0)
            {
                logDefault("try CreateDevice with D3DCREATE_MIXED_VERTEXPROCESSING");
                hr = d3d->CreateDevice(adapter, devType, hWnd, extraFlags | D3DCREATE_MIXED_VERTEXPROCESSING, &d3dpp,
                                       &device);
            }
            if (hr < 0)
            {
                logDefault("CreateDevice with D3DCREATE_MIXED_VERTEXPROCESSING failed , try "
                           "D3DCREATE_SOFTWARE_VERTEXPROCESSING",
                           LML_WARNING);
                hr = d3d->CreateDevice(adapter, devType, hWnd, extraFlags | D3DCREATE_SOFTWARE_VERTEXPROCESSING, &d3dpp,
                                       &device);
            }
            if (hr < 0)
            {
                std::ostringstream report;
                report << "adapterToUse:" << adapter << "\n"
                       << "devType:" << devType << "\n"
                       << "mHWnd:" << reinterpret_cast<uintptr_t>(hWnd) << "\n"
                       << "extraFlags:" << extraFlags << "\n"
                       << "md3dpp.BackBufferWidth:" << d3dpp.BackBufferWidth << "\n"
                       << "md3dpp.BackBufferHeight:" << d3dpp.BackBufferHeight << "\n"
                       << "md3dpp.BackBufferFormat:" << d3dpp.BackBufferFormat << "\n"
                       << "md3dpp.BackBufferCount:" << d3dpp.BackBufferCount << "\n"
                       << "md3dpp.MultiSampleType:" << d3dpp.MultiSampleType << "\n"
                       << "md3dpp.MultiSampleQuality:" << d3dpp.MultiSampleQuality << "\n"
                       << "md3dpp.SwapEffect:" << d3dpp.SwapEffect << "\n"
                       << "md3dpp.hDeviceWindow:" << reinterpret_cast<uintptr_t>(d3dpp.hDeviceWindow) << "\n"
                       << "md3dpp.Windowed:" << d3dpp.Windowed << "\n"
                       << "md3dpp.EnableAutoDepthStencil:" << d3dpp.EnableAutoDepthStencil << "\n"
                       << "md3dpp.AutoDepthStencilFormat:" << d3dpp.AutoDepthStencilFormat << "\n"
                       << "md3dpp.Flags:" << d3dpp.Flags << "\n"
                       << "md3dpp.FullScreen_RefreshRateInHz:" << d3dpp.FullScreen_RefreshRateInHz << "\n"
                       << "md3dpp.PresentationInterval:" << d3dpp.PresentationInterval << "\n";
                destroy();
                const String description =
                    "Failed to create Direct3D9 Device: " + (rs ? rs->getErrorDescription(hr) : String()) +
                    " CreateInfo(" + report.str() + ")";
                VELA_EXCEPT(Exception::ERR_CRASH_RENDER_WINDOW, description, "D3D9RenderWindow::createD3DResources");
            }
        }
        driver->setD3DDevice(device);
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &renderSurface);
        // The primary window keeps no depth surface: its viewports get a shared one.
        IDirect3DSurface9* depth = nullptr;
        if (device->GetDepthStencilSurface(&depth) >= 0 && depth)
            depth->Release();
        renderZBuffer = nullptr;
    }

    if (rs && rs->isGBufferEnabled())
        gBuffer.create(width, height, device);
}

void D3D9RenderWindow::destroyD3DResources()
{
    if (swapChainWindow)
    {
        if (renderZBuffer)
            renderZBuffer->Release();
        if (swapChain)
            swapChain->Release();
        swapChain = nullptr;
    }
    renderZBuffer = nullptr;
    if (renderSurface)
        renderSurface->Release();
    renderSurface = nullptr;
    gBuffer.release();
}

void D3D9RenderWindow::destroy()
{
    destroyD3DResources();
    if (hWnd && !externalHandle)
    {
        WindowEventUtilities::_removeRenderWindow(this);
        destroyWindow(hWnd);
    }
    hWnd = nullptr;
    active = false;
    closed = true;
}

void D3D9RenderWindow::swapBuffers(bool)
{
    if (skipNextPresent)
    {
        skipNextPresent = false;
        return;
    }
    D3D9RenderSystem* rs = renderSystem();
    IDirect3DDevice9* device = driver->getD3DDevice();
    if (!rs || rs->isDeviceLost() || !device)
        return;
    const HRESULT hr = swapChainWindow ? swapChain->Present(nullptr, nullptr, nullptr, nullptr, 0)
                                       : device->Present(nullptr, nullptr, nullptr, nullptr);
    if (hr == D3DERR_DEVICELOST)
        rs->_notifyDeviceLost();
    else if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Error Presenting surfaces : ", "D3D9RenderWindow::swapBuffers");
}

void D3D9RenderWindow::update(bool swap)
{
    D3D9RenderSystem* rs = renderSystem();
    IDirect3DDevice9* device = driver->getD3DDevice();
    if (rs && rs->isDeviceLost())
    {
        if (!device || device->TestCooperativeLevel() == D3DERR_DEVICELOST)
        {
            if (renderSurface)
                renderSurface->Release();
            renderSurface = nullptr;
            if (swapChainWindow && renderZBuffer)
                renderZBuffer->Release();
            renderZBuffer = nullptr;
            plat::sleep(50);
            return;
        }
        rs->_restoreLostDevice();
        if (rs->isDeviceLost())
        {
            plat::sleep(50);
            return;
        }
        device = driver->getD3DDevice();
        if (swapChainWindow)
        {
            _updateViewportDimensions();
        }
        else
        {
            if (renderSurface)
                renderSurface->Release();
            renderSurface = nullptr;
            device->GetRenderTarget(0, &renderSurface);
            IDirect3DSurface9* depth = nullptr;
            if (device->GetDepthStencilSurface(&depth) >= 0 && depth)
                depth->Release();
            renderZBuffer = nullptr;
        }
        rs->_updateAllRenderTargets(false);
        skipNextPresent = true;
        return;
    }
    RenderWindow::update(swap);
}

void D3D9RenderWindow::getCustomAttribute(const TVelaName& attribute, void* data)
{
    const d3d9::Names& n = d3d9::names();
    if (attribute == n.device)
        *static_cast<IDirect3DDevice9**>(data) = driver->getD3DDevice();
    else if (attribute == n.window)
        *static_cast<HWND*>(data) = hWnd;
    else if (gBuffer.getCustomAttribute(attribute, data))
        return;
    else if (attribute == n.isTexture)
        *static_cast<bool*>(data) = false;
    else if (attribute == n.zBuffer)
        *static_cast<IDirect3DSurface9**>(data) = renderZBuffer;
    else if (attribute == n.backBuffer || attribute == n.frontBuffer)
        *static_cast<IDirect3DSurface9**>(data) = renderSurface;
}

void D3D9RenderWindow::windowMovedOrResized()
{
    if (!hWnd || isIconic(hWnd))
        return;
    RECT rc{};
    getWindowRect(hWnd, &rc);
    left = int(rc.left);
    top = int(rc.top);
    getClientRect(hWnd, &rc);
    const uint32_t newWidth = uint32_t(rc.right - rc.left);
    const uint32_t newHeight = uint32_t(rc.bottom - rc.top);
    if (newWidth == width && newHeight == height)
        return;

    D3D9RenderSystem* rs = renderSystem();
    IDirect3DDevice9* device = driver->getD3DDevice();
    if (swapChainWindow)
    {
        D3DPRESENT_PARAMETERS params = d3dpp;
        params.BackBufferWidth = newWidth;
        params.BackBufferHeight = newHeight;
        // The old chain's surfaces go with it: nothing of the old size is kept.
        if (renderSurface)
            renderSurface->Release();
        renderSurface = nullptr;
        if (renderZBuffer)
            renderZBuffer->Release();
        renderZBuffer = nullptr;
        gBuffer.release();
        if (swapChain)
            swapChain->Release();
        swapChain = nullptr;
        HRESULT hr = device->CreateAdditionalSwapChain(&params, &swapChain);
        if (hr < 0)
        {
            logDefault("D3D9RenderWindow: failed to reset device to new dimensions << " + std::to_string(newWidth) +
                           " x " + std::to_string(newHeight) + ". Trying to recover.",
                       LML_ERROR);
            hr = device->CreateAdditionalSwapChain(&d3dpp, &swapChain);
            if (hr < 0)
                VELA_D3D9_EXCEPT(hr, "Reset window to last size failed", "D3D9RenderWindow::resize");
        }
        else
        {
            d3dpp = params;
            width = newWidth;
            height = newHeight;
        }
        // The surfaces of whichever chain stands now.
        swapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &renderSurface);
        if (depthBuffered)
            renderZBuffer = createSwapChainDepth("D3D9RenderWindow::resize",
                                                 "Failed to create depth stencil surface for Swap Chain");
        if (rs && rs->isGBufferEnabled())
            gBuffer.create(width, height, device);
    }
    else
    {
        width = newWidth;
        height = newHeight;
        d3dpp.BackBufferWidth = newWidth;
        d3dpp.BackBufferHeight = newHeight;
        if (rs)
            rs->_notifyDeviceLost();
    }
    _updateViewportDimensions();
}

void D3D9RenderWindow::resize(uint32_t w, uint32_t h)
{
    if (!hWnd || fullScreen)
        return;
    const DWORD style = DWORD(getWindowLong(hWnd, GWL_STYLE));
    RECT outer = outerRectFor(RECT{0, 0, LONG(w), LONG(h)}, style);
    LONG outerW = outer.right - outer.left, outerH = outer.bottom - outer.top;
    RECT area{};
    if (workArea(&area))
    {
        outerW = std::min(outerW, area.right - area.left);
        outerH = std::min(outerH, area.bottom - area.top);
    }
    setWindowPos(hWnd, nullptr, 0, 0, outerW, outerH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void D3D9RenderWindow::reposition(int newLeft, int newTop)
{
    if (hWnd && !fullScreen)
        setWindowPos(hWnd, nullptr, newLeft, newTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void D3D9RenderWindow::setFullscreen(bool full, uint32_t w, uint32_t h)
{
    if (full == fullScreen && w == width && h == height)
        return;
    D3D9RenderSystem* rs = renderSystem();
    const bool modeChange = full != fullScreen;
    if (modeChange)
        switchingFullscreen = true;
    const bool wasFullScreen = fullScreen;
    fullScreen = full;

    DWORD style = DWORD(getWindowLong(hWnd, GWL_STYLE));
    style &= ~(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_OVERLAPPEDWINDOW);
    if (full)
    {
        left = top = 0;
        width = w;
        height = h;
        if (!wasFullScreen)
            style |= WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        if (!wasFullScreen)
            setWindowLong(hWnd, GWL_STYLE, LONG(style));
        setWindowPos(hWnd, HWND_TOPMOST, 0, 0, int(w), int(h),
                     SWP_NOACTIVATE | (!wasFullScreen ? SWP_FRAMECHANGED : 0));
    }
    else
    {
        style |= WS_VISIBLE | WS_CLIPCHILDREN;
        style |= hasBorder ? WS_OVERLAPPEDWINDOW : WS_SYSMENU;
        RECT outer = outerRectFor(RECT{left, top, LONG(left + int(w)), LONG(top + int(h))}, style);
        LONG outerW = outer.right - outer.left, outerH = outer.bottom - outer.top;
        LONG posX = std::max<LONG>(outer.left, 0), posY = std::max<LONG>(outer.top, 0);
        RECT area{};
        if (workArea(&area))
        {
            const LONG areaW = area.right - area.left, areaH = area.bottom - area.top;
            outerW = std::min(outerW, areaW);
            outerH = std::min(outerH, areaH);
            posX = outerW < areaW ? (areaW - outerW) / 2 : 0;
            posY = outerH < areaH ? (areaH - outerH) / 2 : 0;
        }
        else
        {
            posX = posY = 0;
        }
        setWindowLong(hWnd, GWL_STYLE, LONG(style));
        setWindowPos(hWnd, HWND_NOTOPMOST, posX, posY, outerW, outerH, SWP_FRAMECHANGED | SWP_NOACTIVATE);
        left = int(posX);
        top = int(posY);
        RECT rc{};
        getClientRect(hWnd, &rc);
        width = uint32_t(rc.right);
        height = uint32_t(rc.bottom);
    }

    d3dpp.Windowed = !full;
    d3dpp.FullScreen_RefreshRateInHz = full ? displayFrequency : 0;
    d3dpp.BackBufferWidth = width;
    d3dpp.BackBufferHeight = height;

    if ((full && !modeChange) || externalHandle)
    {
        if (rs)
            rs->_notifyDeviceLost();
        _updateViewportDimensions();
    }
}

void D3D9RenderWindow::_finishSwitchingFullscreen()
{
    if (!fullScreen && hWnd)
    {
        const DWORD style = DWORD(getWindowLong(hWnd, GWL_STYLE));
        const RECT outer = outerRectFor(
            RECT{left, top, LONG(left + int(d3dpp.BackBufferWidth)), LONG(top + int(d3dpp.BackBufferHeight))}, style);
        setWindowPos(hWnd, HWND_NOTOPMOST, std::max<LONG>(outer.left, 0), std::max<LONG>(outer.top, 0),
                     outer.right - outer.left, outer.bottom - outer.top, SWP_FRAMECHANGED | SWP_NOACTIVATE);
    }
    switchingFullscreen = false;
}

bool D3D9RenderWindow::_checkMultiSampleQuality(D3DMULTISAMPLE_TYPE type, DWORD* outQuality, D3DFORMAT format,
                                                UINT adapterNum, D3DDEVTYPE deviceType, bool full)
{
    return driver->getD3D()->CheckDeviceMultiSampleType(adapterNum, deviceType, format, !full, type, outQuality) >= 0;
}

void D3D9RenderWindow::copyRenderTargrt(const TexturePtr& texture)
{
    IDirect3DDevice9* device = driver->getD3DDevice();
    auto* d3dTexture = static_cast<D3D9Texture*>(texture.get());
    IDirect3DSurface9* level = nullptr;
    const HRESULT hr =
        d3dTexture->getNormTexture() ? d3dTexture->getNormTexture()->GetSurfaceLevel(0, &level) : D3DERR_INVALIDCALL;
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, String("Couldn't blit : ") + DXGetErrorString(hr), "D3D9RenderWindow::copyRenderTargrt");
    device->StretchRect(renderSurface, nullptr, level, nullptr, D3DTEXF_NONE);
    level->Release();
}

void D3D9RenderWindow::writeContentsToFile(const String& fileName)
{
    IDirect3DDevice9* device = driver->getD3DDevice();
    D3DDISPLAYMODE mode{};
    HRESULT hr = device->GetDisplayMode(0, &mode);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Can't get display mode!", "D3D9RenderWindow::writeContentsToFile");
    IDirect3DSurface9* surface = nullptr;
    hr = device->CreateOffscreenPlainSurface(mode.Width, mode.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &surface,
                                             nullptr);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Cannot create offscreen buffer 1!", "D3D9RenderWindow::writeContentsToFile");
    struct SurfaceRelease
    {
        IDirect3DSurface9* s;
        ~SurfaceRelease() { s->Release(); }
    } release{surface};
    hr = device->GetFrontBufferData(0, surface);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Can't get front buffer!", "D3D9RenderWindow::writeContentsToFile");

    D3DLOCKED_RECT locked{};
    RECT rect{0, 0, LONG(mode.Width), LONG(mode.Height)};
    if (fullScreen)
    {
        hr = surface->LockRect(&locked, nullptr, D3DLOCK_READONLY | D3DLOCK_NOSYSLOCK);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "can't lock rect!", "D3D9RenderWindow::writeContentsToFile");
    }
    else
    {
        getClientRect(hWnd, &rect);
        POINT pt{0, 0};
        clientToScreen(hWnd, &pt);
        rect.left += pt.x;
        rect.right += pt.x;
        rect.top += pt.y;
        rect.bottom += pt.y;
        rect.left = std::max<LONG>(rect.left, 0);
        rect.top = std::max<LONG>(rect.top, 0);
        rect.right = std::min<LONG>(rect.right, LONG(mode.Width));
        rect.bottom = std::min<LONG>(rect.bottom, LONG(mode.Height));
        hr = surface->LockRect(&locked, &rect, D3DLOCK_READONLY | D3DLOCK_NOSYSLOCK);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "can't lock rect!", "D3D9RenderWindow::writeContentsToFile");
    }
    const uint32_t w = uint32_t(std::max<LONG>(rect.right - rect.left, 0));
    const uint32_t h = uint32_t(std::max<LONG>(rect.bottom - rect.top, 0));
    const size_t bytes = size_t(w) * h * 3;
    auto* pixels = static_cast<unsigned char*>(getMalloc()->malloc(bytes ? bytes : 1));
    for (uint32_t y = 0; y < h; ++y)
    {
        const auto* src = static_cast<const unsigned char*>(locked.pBits) + size_t(y) * locked.Pitch;
        unsigned char* dst = pixels + size_t(y) * w * 3;
        for (uint32_t x = 0; x < w; ++x)
        {
            dst[x * 3 + 0] = src[x * 4 + 2];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 0];
        }
    }
    surface->UnlockRect();
    Image image;
    image.loadDynamicImage(pixels, w, h, PF_B8G8R8, true);
    checkImageExtension(fileName, "D3D9RenderWindow::writeContentsToFile");
    image.save(fileName);
}

} // namespace Vela
