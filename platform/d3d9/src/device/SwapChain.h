// A swap chain: its window, back buffer and the copy of the last presented image (the front buffer). Present
// puts the image into the window through the window layer's GL hooks when it has a native form, flipped once
// since GL's rows run bottom-up.
#pragma once

#include "core/Interfaces.h"
#include "core/Object.h"

#include <epoxy/gl.h>

namespace plat::d3d9
{

class Device;
class Direct3D9;
class PlainSurface;
class SurfaceBase;

class SwapChain final : public IDirect3DSwapChain9, public Object
{
public:
    // Completes and checks presentation parameters (sizes from the window, the desktop format).
    static HRESULT normalise(Direct3D9& d3d, D3DPRESENT_PARAMETERS& params, HWND focusWindow);

    SwapChain(Device* device, const D3DPRESENT_PARAMETERS& params, bool implicit);
    ~SwapChain() override;
    HRESULT createBuffers();

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride, const void* pDirtyRegion,
                    DWORD dwFlags) override;
    HRESULT GetFrontBufferData(IDirect3DSurface9* pDestSurface) override;
    HRESULT GetBackBuffer(UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer) override;
    HRESULT GetRasterStatus(D3DRASTER_STATUS* pRasterStatus) override;
    HRESULT GetDisplayMode(D3DDISPLAYMODE* pMode) override;
    HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
    HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* pPresentationParameters) override;

    PlainSurface* backBuffer() const { return back_; }
    const D3DPRESENT_PARAMETERS& params() const { return params_; }
    HWND window() const { return params_.hDeviceWindow; }

protected:
    void onReferenced() override;
    void onUnreferenced() override;

private:
    void updateFront();

    Device* device_;
    D3DPRESENT_PARAMETERS params_;
    bool implicit_;
    PlainSurface* back_ = nullptr;
    GLuint front_ = 0;
    bool presented_ = false;
};

} // namespace plat::d3d9
