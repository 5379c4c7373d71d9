// The Direct3D object: one adapter (the GL implementation), its display modes, its capabilities and the
// format questions, all answered from the format table and the GL probe.
#pragma once

#include "core/Object.h"

#include <vector>

namespace plat::d3d9
{

struct FormatInfo;

class Direct3D9 final : public IDirect3D9, public Object
{
public:
    Direct3D9();

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }

    HRESULT RegisterSoftwareDevice(void* pInitializeFunction) override;
    UINT GetAdapterCount() override;
    HRESULT GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) override;
    UINT GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) override;
    HRESULT EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) override;
    HRESULT GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override;
    HRESULT CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat, D3DFORMAT BackBufferFormat,
                            BOOL bWindowed) override;
    HRESULT CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                              D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
    HRESULT CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat, BOOL Windowed,
                                       D3DMULTISAMPLE_TYPE MultiSampleType, DWORD* pQualityLevels) override;
    HRESULT CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                   D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) override;
    HRESULT CheckDeviceFormatConversion(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat,
                                        D3DFORMAT TargetFormat) override;
    HRESULT GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override;
    void* GetAdapterMonitor(UINT Adapter) override;
    HRESULT CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                         D3DPRESENT_PARAMETERS* pPresentationParameters,
                         IDirect3DDevice9** ppReturnedDeviceInterface) override;

    // Modes of the format (display formats only), ascending by width, height and refresh rate.
    std::vector<D3DDISPLAYMODE> modes(D3DFORMAT format) const;
    D3DDISPLAYMODE desktopMode() const;
};

// The capability record of the adapter.
void fillCaps(D3DCAPS9* caps);

// Whether a format may be used as a surface of the given usage and resource type (the rules of
// CheckDeviceFormat, without the adapter format).
HRESULT checkFormat(DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format);

// Samples of a multisample type and quality; 0 when the adapter does not offer it for the format.
int multisampleCount(const FormatInfo& format, D3DMULTISAMPLE_TYPE type, DWORD quality);

bool validDeviceType(D3DDEVTYPE type);

} // namespace plat::d3d9
