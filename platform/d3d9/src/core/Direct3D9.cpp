#include "core/Direct3D9.h"

#include "core/Formats.h"
#include "device/Device.h"
#include "gl/GlContext.h"

#include <algorithm>
#include <cstring>

namespace plat
{

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return new d3d9::Direct3D9;
}

namespace d3d9
{

namespace
{

// Modes offered when the window layer knows no desktop.
constexpr struct
{
    UINT w, h;
} kBuiltInModes[] = {{640, 480},  {800, 600},   {1024, 768},  {1152, 864},  {1280, 720}, {1280, 768},
                     {1280, 800}, {1280, 960},  {1280, 1024}, {1360, 768},  {1366, 768}, {1440, 900},
                     {1600, 900}, {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}};
constexpr D3DDISPLAYMODE kBuiltInDesktop{1920, 1080, 60, D3DFMT_X8R8G8B8};

struct DesktopModes
{
    std::vector<D3DDISPLAYMODE> modes; // sizes and rates, format left unknown
    D3DDISPLAYMODE current;
};

DesktopModes desktopModes()
{
    DesktopModes d;
    if (currentGlWindowHooks().displayModes(&d.modes, &d.current) && !d.modes.empty())
    {
        if (!isAdapterFormat(d.current.Format))
            d.current.Format = D3DFMT_X8R8G8B8;
        return d;
    }
    d.modes.clear();
    for (auto m : kBuiltInModes)
        d.modes.push_back({m.w, m.h, 60, D3DFMT_UNKNOWN});
    d.current = kBuiltInDesktop;
    return d;
}

bool validAdapter(UINT adapter)
{
    return adapter == 0;
}

} // namespace

bool validDeviceType(D3DDEVTYPE type)
{
    return type == D3DDEVTYPE_HAL || type == D3DDEVTYPE_REF;
}

Direct3D9::Direct3D9() : Object(nullptr) {}

HRESULT Direct3D9::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDirect3D9)
    {
        *ppvObj = static_cast<IDirect3D9*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObj = nullptr;
    return E_NOINTERFACE;
}

HRESULT Direct3D9::RegisterSoftwareDevice(void*)
{
    return D3DERR_NOTAVAILABLE;
}

UINT Direct3D9::GetAdapterCount()
{
    return 1;
}

HRESULT Direct3D9::GetAdapterIdentifier(UINT Adapter, DWORD, D3DADAPTER_IDENTIFIER9* pIdentifier)
{
    if (!validAdapter(Adapter) || !pIdentifier)
        return D3DERR_INVALIDCALL;
    *pIdentifier = D3DADAPTER_IDENTIFIER9{};
    // A stable description: it is stored in the settings and compared on the next start.
    std::strncpy(pIdentifier->Driver, "opengl", sizeof pIdentifier->Driver - 1);
    std::strncpy(pIdentifier->Description, "OpenGL 4.5 Core Display Adapter", sizeof pIdentifier->Description - 1);
    std::strncpy(pIdentifier->DeviceName, "\\\\.\\DISPLAY1", sizeof pIdentifier->DeviceName - 1);
    pIdentifier->DriverVersion.QuadPart = (LONGLONG(4) << 48) | (LONGLONG(5) << 32);
    pIdentifier->DeviceIdentifier = {0x6f70656e, 0x676c, 0x0405, {'c', 'o', 'r', 'e', 0, 0, 0, 1}};
    pIdentifier->WHQLLevel = 1;
    return D3D_OK;
}

std::vector<D3DDISPLAYMODE> Direct3D9::modes(D3DFORMAT format) const
{
    std::vector<D3DDISPLAYMODE> out;
    if (!isAdapterFormat(format))
        return out;
    for (D3DDISPLAYMODE m : desktopModes().modes)
    {
        m.Format = format;
        out.push_back(m);
    }
    std::sort(out.begin(), out.end(),
              [](const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b)
              {
                  if (a.Width != b.Width)
                      return a.Width < b.Width;
                  if (a.Height != b.Height)
                      return a.Height < b.Height;
                  return a.RefreshRate < b.RefreshRate;
              });
    return out;
}

D3DDISPLAYMODE Direct3D9::desktopMode() const
{
    return desktopModes().current;
}

UINT Direct3D9::GetAdapterModeCount(UINT Adapter, D3DFORMAT Format)
{
    if (!validAdapter(Adapter))
        return 0;
    return static_cast<UINT>(modes(Format).size());
}

HRESULT Direct3D9::EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode)
{
    if (!validAdapter(Adapter) || !pMode)
        return D3DERR_INVALIDCALL;
    std::vector<D3DDISPLAYMODE> list = modes(Format);
    if (list.empty())
        return D3DERR_NOTAVAILABLE;
    if (Mode >= list.size())
        return D3DERR_INVALIDCALL;
    *pMode = list[Mode];
    return D3D_OK;
}

HRESULT Direct3D9::GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode)
{
    if (!validAdapter(Adapter) || !pMode)
        return D3DERR_INVALIDCALL;
    *pMode = desktopMode();
    return D3D_OK;
}

HRESULT Direct3D9::CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat,
                                   D3DFORMAT BackBufferFormat, BOOL bWindowed)
{
    if (!validAdapter(Adapter) || !validDeviceType(DevType))
        return D3DERR_INVALIDCALL;
    if (!isAdapterFormat(AdapterFormat))
        return D3DERR_NOTAVAILABLE;
    if (BackBufferFormat == D3DFMT_UNKNOWN && bWindowed)
        return D3D_OK;
    return isBackBufferFormat(BackBufferFormat, bWindowed) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT checkFormat(DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format)
{
    const FormatInfo* f = formatInfo(format);
    if (!f || (f->flags & FmtIndex))
        return D3DERR_NOTAVAILABLE;
    const uint32_t s = f->support;
    bool ok = false;
    switch (type)
    {
    case D3DRTYPE_SURFACE:
        if (usage & D3DUSAGE_DEPTHSTENCIL)
            ok = (s & SupDepthStencil) != 0;
        else if (usage & D3DUSAGE_RENDERTARGET)
            ok = (s & SupRenderTarget) != 0;
        else
            ok = (s & (SupSurface | SupDepthStencil)) != 0;
        break;
    case D3DRTYPE_TEXTURE:
        ok = (s & SupTexture) != 0;
        break;
    case D3DRTYPE_CUBETEXTURE:
        ok = (s & SupCube) != 0;
        break;
    case D3DRTYPE_VOLUMETEXTURE:
    case D3DRTYPE_VOLUME:
        ok = (s & SupVolume) != 0;
        break;
    default:
        return D3DERR_INVALIDCALL;
    }
    if (!ok)
        return D3DERR_NOTAVAILABLE;
    if (type != D3DRTYPE_SURFACE)
    {
        if ((usage & D3DUSAGE_RENDERTARGET) && (!(s & SupRenderTarget) || type == D3DRTYPE_VOLUMETEXTURE))
            return D3DERR_NOTAVAILABLE;
        if (usage & D3DUSAGE_DEPTHSTENCIL)
            return D3DERR_NOTAVAILABLE; // no depth textures
    }
    if ((usage & D3DUSAGE_QUERY_FILTER) && !(s & SupFilter))
        return D3DERR_NOTAVAILABLE;
    if ((usage & D3DUSAGE_QUERY_VERTEXTEXTURE) && !(s & SupVertexTexture))
        return D3DERR_NOTAVAILABLE;
    if ((usage & D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING) && !(s & SupBlend))
        return D3DERR_NOTAVAILABLE;
    if ((usage & D3DUSAGE_QUERY_WRAPANDMIP) && !(s & SupTexture))
        return D3DERR_NOTAVAILABLE;
    if (usage & (D3DUSAGE_QUERY_SRGBREAD | D3DUSAGE_QUERY_SRGBWRITE | D3DUSAGE_QUERY_LEGACYBUMPMAP | D3DUSAGE_DMAP))
        return D3DERR_NOTAVAILABLE;
    if ((usage & D3DUSAGE_AUTOGENMIPMAP) && !(s & SupAutoGen))
        return D3DOK_NOAUTOGEN;
    return D3D_OK;
}

HRESULT Direct3D9::CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                     D3DRESOURCETYPE RType, D3DFORMAT CheckFormat)
{
    if (!validAdapter(Adapter) || !validDeviceType(DeviceType))
        return D3DERR_INVALIDCALL;
    if (!isAdapterFormat(AdapterFormat))
        return D3DERR_NOTAVAILABLE;
    return checkFormat(Usage, RType, CheckFormat);
}

int multisampleCount(const FormatInfo& format, D3DMULTISAMPLE_TYPE type, DWORD quality)
{
    if (type == D3DMULTISAMPLE_NONE)
        return quality == 0 ? 1 : 0;
    if (!(format.support & (SupBlend | SupDepthStencil)))
        return 0;
    std::vector<int> counts;
    for (int c : glInfo().sampleCounts)
        if (c >= 2)
            counts.push_back(c);
    if (type == D3DMULTISAMPLE_NONMASKABLE)
        return quality < counts.size() ? counts[quality] : 0;
    if (type > D3DMULTISAMPLE_16_SAMPLES || quality != 0)
        return 0;
    return std::find(counts.begin(), counts.end(), int(type)) != counts.end() ? int(type) : 0;
}

HRESULT Direct3D9::CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat, BOOL,
                                              D3DMULTISAMPLE_TYPE MultiSampleType, DWORD* pQualityLevels)
{
    if (!validAdapter(Adapter) || !validDeviceType(DeviceType))
        return D3DERR_INVALIDCALL;
    const FormatInfo* f = formatInfo(SurfaceFormat);
    if (!f || !(f->support & (SupRenderTarget | SupDepthStencil)))
        return D3DERR_NOTAVAILABLE;
    DWORD levels = 0;
    if (MultiSampleType == D3DMULTISAMPLE_NONMASKABLE)
    {
        while (multisampleCount(*f, MultiSampleType, levels))
            ++levels;
    }
    else if (multisampleCount(*f, MultiSampleType, 0))
        levels = 1;
    if (pQualityLevels)
        *pQualityLevels = levels;
    return levels ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                          D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat)
{
    if (!validAdapter(Adapter) || !validDeviceType(DeviceType))
        return D3DERR_INVALIDCALL;
    if (!isAdapterFormat(AdapterFormat))
        return D3DERR_NOTAVAILABLE;
    const FormatInfo* rt = formatInfo(RenderTargetFormat);
    const FormatInfo* ds = formatInfo(DepthStencilFormat);
    if (!rt || !ds || !(rt->support & SupRenderTarget) || !(ds->support & SupDepthStencil))
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT Direct3D9::CheckDeviceFormatConversion(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat,
                                               D3DFORMAT TargetFormat)
{
    if (!validAdapter(Adapter) || !validDeviceType(DeviceType))
        return D3DERR_INVALIDCALL;
    const FormatInfo* src = formatInfo(SourceFormat);
    const FormatInfo* dst = formatInfo(TargetFormat);
    if (!src || !dst || !(src->flags & FmtColor) || !(dst->support & SupRenderTarget))
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

void fillCaps(D3DCAPS9* c)
{
    const GlInfo& gl = glInfo();
    std::memset(c, 0, sizeof *c);
    c->DeviceType = D3DDEVTYPE_HAL;
    c->AdapterOrdinal = 0;
    c->Caps = D3DCAPS_READ_SCANLINE;
    c->Caps2 = D3DCAPS2_CANAUTOGENMIPMAP | D3DCAPS2_DYNAMICTEXTURES | D3DCAPS2_FULLSCREENGAMMA;
    c->Caps3 = D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD | D3DCAPS3_COPY_TO_VIDMEM | D3DCAPS3_COPY_TO_SYSTEMMEM;
    c->PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    c->CursorCaps = D3DCURSORCAPS_COLOR;
    c->DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_EXECUTEVIDEOMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY |
                 D3DDEVCAPS_TLVERTEXVIDEOMEMORY | D3DDEVCAPS_TEXTURESYSTEMMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                 D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_TEXTURENONLOCALVIDMEM |
                 D3DDEVCAPS_DRAWPRIMITIVES2 | D3DDEVCAPS_DRAWPRIMITIVES2EX | D3DDEVCAPS_HWTRANSFORMANDLIGHT |
                 D3DDEVCAPS_CANBLTSYSTONONLOCAL | D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_PUREDEVICE;
    c->PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                           D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_CLIPPLANESCALEDPOINTS |
                           D3DPMISCCAPS_TSSARGTEMP | D3DPMISCCAPS_BLENDOP | D3DPMISCCAPS_INDEPENDENTWRITEMASKS |
                           D3DPMISCCAPS_PERSTAGECONSTANT | D3DPMISCCAPS_FOGANDSPECULARALPHA |
                           D3DPMISCCAPS_SEPARATEALPHABLEND | D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS |
                           D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING | D3DPMISCCAPS_FOGVERTEXCLAMPED;
    c->RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE |
                    D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_FOGRANGE | D3DPRASTERCAPS_ANISOTROPY |
                    D3DPRASTERCAPS_WFOG | D3DPRASTERCAPS_ZFOG | D3DPRASTERCAPS_COLORPERSPECTIVE |
                    D3DPRASTERCAPS_SCISSORTEST | D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS | D3DPRASTERCAPS_DEPTHBIAS |
                    D3DPRASTERCAPS_MULTISAMPLE_TOGGLE;
    const DWORD allCmp = 0xFF;
    c->ZCmpCaps = allCmp;
    c->AlphaCmpCaps = allCmp;
    c->SrcBlendCaps = 0x3FFF;
    c->DestBlendCaps = 0x3FFF;
    c->ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_SPECULARGOURAUDRGB | D3DPSHADECAPS_ALPHAGOURAUDBLEND |
                   D3DPSHADECAPS_FOGGOURAUD;
    c->TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_TEXREPEATNOTSCALEDBYSIZE |
                     D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_VOLUMEMAP |
                     D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_MIPVOLUMEMAP | D3DPTEXTURECAPS_MIPCUBEMAP;
    const DWORD filters = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                          D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    const DWORD aniso = gl.maxAnisotropy > 1 ? D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC : 0;
    c->TextureFilterCaps = filters | aniso;
    c->CubeTextureFilterCaps = filters | aniso;
    c->VolumeTextureFilterCaps = filters;
    const DWORD address = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                          D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV | D3DPTADDRESSCAPS_MIRRORONCE;
    c->TextureAddressCaps = address;
    c->VolumeTextureAddressCaps = address;
    c->LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_ZTEST | D3DLINECAPS_BLEND | D3DLINECAPS_ALPHACMP | D3DLINECAPS_FOG;
    c->MaxTextureWidth = static_cast<DWORD>(std::min(gl.maxTextureSize, 8192));
    c->MaxTextureHeight = c->MaxTextureWidth;
    c->MaxVolumeExtent = static_cast<DWORD>(std::min(gl.max3DTextureSize, 2048));
    c->MaxTextureRepeat = 8192;
    c->MaxTextureAspectRatio = c->MaxTextureWidth;
    c->MaxAnisotropy = static_cast<DWORD>(std::max(1.0f, std::min(gl.maxAnisotropy, 16.0f)));
    c->MaxVertexW = 1e10f;
    c->GuardBandLeft = -1e8f;
    c->GuardBandTop = -1e8f;
    c->GuardBandRight = 1e8f;
    c->GuardBandBottom = 1e8f;
    c->ExtentsAdjust = 0;
    c->StencilCaps = 0x1FF;
    c->FVFCaps = 8 | D3DFVFCAPS_PSIZE;
    c->TextureOpCaps = 0x03FFFFFF;
    c->MaxTextureBlendStages = 8;
    c->MaxSimultaneousTextures = 8;
    c->VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                              D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER | D3DVTXPCAPS_TEXGEN_SPHEREMAP;
    c->MaxActiveLights = 8;
    c->MaxUserClipPlanes = 6;
    c->MaxVertexBlendMatrices = 0;
    c->MaxVertexBlendMatrixIndex = 0;
    c->MaxPointSize = std::min(gl.maxPointSize, 256.0f);
    c->MaxPrimitiveCount = 0x00FFFFFF;
    c->MaxVertexIndex = 0x00FFFFFF;
    c->MaxStreams = 16;
    c->MaxStreamStride = 255;
    c->VertexShaderVersion = D3DVS_VERSION(3, 0);
    c->MaxVertexShaderConst = 256;
    c->PixelShaderVersion = D3DPS_VERSION(3, 0);
    c->PixelShader1xMaxValue = 65504.0f;
    c->DevCaps2 = D3DDEVCAPS2_STREAMOFFSET | D3DDEVCAPS2_CAN_STRETCHRECT_FROM_TEXTURES |
                  D3DDEVCAPS2_VERTEXELEMENTSCANSHARESTREAMOFFSET;
    c->MasterAdapterOrdinal = 0;
    c->AdapterOrdinalInGroup = 0;
    c->NumberOfAdaptersInGroup = 1;
    c->DeclTypes = 0x3FF;
    c->NumSimultaneousRTs = 4;
    c->StretchRectFilterCaps =
        D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    c->VS20Caps = {D3DVS20CAPS_PREDICATION, D3DVS20_MAX_DYNAMICFLOWCONTROLDEPTH, D3DVS20_MAX_NUMTEMPS,
                   D3DVS20_MAX_STATICFLOWCONTROLDEPTH};
    c->PS20Caps = {D3DPS20CAPS_ARBITRARYSWIZZLE | D3DPS20CAPS_GRADIENTINSTRUCTIONS | D3DPS20CAPS_PREDICATION |
                       D3DPS20CAPS_NODEPENDENTREADLIMIT | D3DPS20CAPS_NOTEXINSTRUCTIONLIMIT,
                   D3DPS20_MAX_DYNAMICFLOWCONTROLDEPTH, D3DPS20_MAX_NUMTEMPS, D3DPS20_MAX_STATICFLOWCONTROLDEPTH,
                   D3DPS20_MAX_NUMINSTRUCTIONSLOTS};
    c->VertexTextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MAGFPOINT;
    c->MaxVShaderInstructionsExecuted = 65535;
    c->MaxPShaderInstructionsExecuted = 65535;
    c->MaxVertexShader30InstructionSlots = 512;
    c->MaxPixelShader30InstructionSlots = 512;
}

HRESULT Direct3D9::GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps)
{
    if (!validAdapter(Adapter) || !validDeviceType(DeviceType) || !pCaps)
        return D3DERR_INVALIDCALL;
    fillCaps(pCaps);
    pCaps->DeviceType = DeviceType;
    return D3D_OK;
}

void* Direct3D9::GetAdapterMonitor(UINT)
{
    return nullptr;
}

HRESULT Direct3D9::CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                                D3DPRESENT_PARAMETERS* pPresentationParameters,
                                IDirect3DDevice9** ppReturnedDeviceInterface)
{
    if (!ppReturnedDeviceInterface)
        return D3DERR_INVALIDCALL;
    *ppReturnedDeviceInterface = nullptr;
    if (!validAdapter(Adapter) || !validDeviceType(DeviceType) || !pPresentationParameters)
        return D3DERR_INVALIDCALL;
    return Device::create(this, DeviceType, hFocusWindow, BehaviorFlags, pPresentationParameters,
                          ppReturnedDeviceInterface);
}

} // namespace d3d9
} // namespace plat
