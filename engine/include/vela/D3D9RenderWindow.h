// The window a Direct3D 9 device draws into. The first window creates the device; later ones draw through
// additional swap chains of it. It follows moves and resizes, switches between windowed and full screen, takes
// screenshots and survives device loss with the render system.
#pragma once

#include "vela/D3D9GBuffer.h"
#include "vela/RenderTarget.h"

#include "plat/d3d9.h"
#include "plat/window.h"

#include <cstdint>

namespace Vela
{

class D3D9Driver;

class D3D9RenderWindow : public RenderWindow
{
public:
    // A device makes the window a swap chain of it; only its presence matters.
    D3D9RenderWindow(plat::HINSTANCE instance, D3D9Driver* driver, plat::IDirect3DDevice9* deviceIfSwapChain = nullptr);
    ~D3D9RenderWindow() override;

    void create(const String& name, uint32_t width, uint32_t height, bool fullScreen,
                const NameValuePairList* miscParams) override;
    void setFullscreen(bool fullScreen, uint32_t width, uint32_t height) override;
    void destroy() override;
    bool isVisible() const override { return hWnd != nullptr; }
    bool isClosed() const override { return closed; }
    void reposition(int left, int top) override;
    void resize(uint32_t width, uint32_t height) override;
    void swapBuffers(bool waitForVSync = true) override;
    // Unknown names leave the data untouched.
    void getCustomAttribute(const TVelaName& name, void* data) override;
    void writeContentsToFile(const String& fileName) override;
    bool requiresTextureFlipping() const override { return false; }
    void windowMovedOrResized() override;
    void update(bool swapBuffers = true) override;
    // Copies the back buffer onto the texture's top level.
    void copyRenderTargrt(const TexturePtr& texture) override;

    // The device's objects of this window, made and released around a device reset.
    void createD3DResources();
    void destroyD3DResources();
    void _finishSwitchingFullscreen();
    bool _checkMultiSampleQuality(plat::D3DMULTISAMPLE_TYPE type, plat::DWORD* outQuality, plat::D3DFORMAT format,
                                  plat::UINT adapterNum, plat::D3DDEVTYPE deviceType, bool fullScreen);

    plat::HWND getWindowHandle() const { return hWnd; }
    bool isSwitchingFullscreen() const { return switchingFullscreen; }
    plat::D3DPRESENT_PARAMETERS* getPresentationParameters() { return &d3dpp; }
    bool isSwapChain() const { return swapChainWindow; }
    D3D9GBuffer& getGBuffer() { return gBuffer; }

private:
    // Screen-size clamping and border style of a windowed window.
    plat::DWORD windowedStyle() const;
    plat::IDirect3DSurface9* createSwapChainDepth(const char* source, const char* text);

    D3D9GBuffer gBuffer;
    plat::HINSTANCE instance;
    D3D9Driver* driver;
    plat::HWND hWnd = nullptr;
    bool externalHandle = false;
    bool closed = false;
    bool swapChainWindow;
    bool switchingFullscreen = false;
    bool hasBorder = true;
    String borderType;
    bool skipNextPresent = false;
    plat::IDirect3DSwapChain9* swapChain = nullptr;
    plat::D3DPRESENT_PARAMETERS d3dpp{};
    plat::IDirect3DSurface9* renderSurface = nullptr;
    plat::IDirect3DSurface9* renderZBuffer = nullptr;
    plat::D3DMULTISAMPLE_TYPE fsaaType = plat::D3DMULTISAMPLE_NONE;
    plat::DWORD fsaaQuality = 0;
    uint32_t displayFrequency = 0;
    bool vsync = false;
    bool softwareRendering = false;
};

} // namespace Vela
