// The device's capabilities read once into the engine's record, and the format probes asked later.
#include "vela/D3D9RenderSystem.h"

#include "vela/D3D9Driver.h"
#include "vela/D3D9GpuProgramManager.h"
#include "vela/D3D9RenderWindow.h"
#include "vela/LogManager.h"

#include "base/EngineInternal.h"
#include "rendersystem/d3d9/D3D9Names.h"

namespace Vela
{

using detail::logDefault;
using namespace plat;

D3DFORMAT D3D9RenderSystem::backBufferFormat()
{
    IDirect3DSurface9* surface = nullptr;
    if (primaryWindow)
        primaryWindow->getCustomAttribute(d3d9::names().backBuffer, &surface);
    D3DSURFACE_DESC desc{};
    if (!surface || surface->GetDesc(&desc) < 0)
        return D3DFMT_UNKNOWN;
    return desc.Format;
}

void D3D9RenderSystem::initCapabilities()
{
    device->GetDeviceCaps(&caps);

    IDirect3DSurface9* depth = nullptr;
    if (device->GetDepthStencilSurface(&depth) >= 0 && depth)
    {
        D3DSURFACE_DESC desc{};
        depth->GetDesc(&desc);
        depth->Release();
        if (desc.Format == D3DFMT_D24S8 || desc.Format == D3DFMT_D24X8)
        {
            capabilities->setCapability(RSC_HWSTENCIL);
            capabilities->setStencilBufferBitDepth(8);
        }
    }
    capabilities->setNumTextureUnits(uint16_t(caps.MaxSimultaneousTextures));
    if (caps.MaxAnisotropy > 1)
        capabilities->setCapability(RSC_ANISOTROPY);
    if (caps.Caps2 & D3DCAPS2_CANAUTOGENMIPMAP)
        capabilities->setCapability(RSC_AUTOMIPMAP);
    capabilities->setCapability(RSC_BLENDING);
    if (caps.TextureOpCaps & D3DTEXOPCAPS_DOTPRODUCT3)
        capabilities->setCapability(RSC_DOT3);
    if (caps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP)
        capabilities->setCapability(RSC_CUBEMAPPING);
    capabilities->setCapability(RSC_TEXTURE_COMPRESSION);
    capabilities->setCapability(RSC_TEXTURE_COMPRESSION_DXT);
    capabilities->setCapability(RSC_VBO);
    if (caps.RasterCaps & D3DPRASTERCAPS_SCISSORTEST)
        capabilities->setCapability(RSC_SCISSOR_TEST);
    if (caps.StencilCaps & D3DSTENCILCAPS_TWOSIDED)
        capabilities->setCapability(RSC_TWO_SIDED_STENCIL);
    if ((caps.StencilCaps & D3DSTENCILCAPS_INCR) && (caps.StencilCaps & D3DSTENCILCAPS_DECR))
        capabilities->setCapability(RSC_STENCIL_WRAP);
    if (device->CreateQuery(D3DQUERYTYPE_OCCLUSION, nullptr) == D3D_OK)
        capabilities->setCapability(RSC_HWOCCLUSION);
    convertVertexShaderCaps();
    convertPixelShaderCaps();
    if (caps.MaxUserClipPlanes != 0)
        capabilities->setCapability(RSC_USER_CLIP_PLANES);
    if (caps.DeclTypes & D3DDTCAPS_UBYTE4)
        capabilities->setCapability(RSC_VERTEX_FORMAT_UBYTE4);
    if (capabilities->hasCapability(RSC_VERTEX_PROGRAM))
    {
        const D3DADAPTER_IDENTIFIER9& id = activeD3DDriver->getAdapterIdentifier();
        const DWORD d = id.DeviceId;
        const bool brokenFarPlane =
            id.VendorId == 0x10DE && ((d >= 0x200 && d <= 0x20F) || (d >= 0x250 && d <= 0x25F) ||
                                      (d >= 0x280 && d <= 0x28F) || (d >= 0x170 && d <= 0x18F));
        if (!brokenFarPlane)
            capabilities->setCapability(RSC_INFINITE_FAR_PLANE);
    }
    if (caps.TextureCaps & D3DPTEXTURECAPS_VOLUMEMAP)
        capabilities->setCapability(RSC_TEXTURE_3D);
    if (!(caps.TextureCaps & D3DPTEXTURECAPS_POW2))
    {
        capabilities->setCapability(RSC_NON_POWER_OF_2_TEXTURES);
    }
    else if (caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL)
    {
        capabilities->setCapability(RSC_NON_POWER_OF_2_TEXTURES);
        capabilities->setNonPOW2TexturesLimited(true);
    }
    capabilities->setCapability(RSC_HWRENDER_TO_TEXTURE);

    const D3DFORMAT bbFormat = backBufferFormat();
    for (D3DFORMAT f :
         {D3DFMT_R16F, D3DFMT_G16R16F, D3DFMT_A16B16G16R16F, D3DFMT_R32F, D3DFMT_G32R32F, D3DFMT_A32B32G32R32F})
    {
        if (d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, bbFormat, 0, D3DRTYPE_TEXTURE, f) >= 0)
        {
            capabilities->setCapability(RSC_TEXTURE_FLOAT);
            break;
        }
    }
    capabilities->setNumMultiRenderTargets(uint16_t(std::min<DWORD>(caps.NumSimultaneousRTs, 8)));
    if (caps.PrimitiveMiscCaps & D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS)
    {
        logDefault("Multiple render targets with independent bit depths supported");
        capabilities->setCapability(RSC_MRT_DIFFERENT_BIT_DEPTHS);
    }
    if (caps.MaxPointSize > 1.0f)
    {
        capabilities->setCapability(RSC_POINT_SPRITES);
        capabilities->setCapability(RSC_POINT_EXTENDED_PARAMETERS);
        capabilities->setMaxPointSize(caps.MaxPointSize);
    }
    if (gpuProgramManager && gpuProgramManager->isSyntaxSupported(TVelaName("vs_3_0")) && checkVertexTextureFormats())
    {
        capabilities->setCapability(RSC_VERTEX_TEXTURE_FETCH);
        capabilities->setNumVertexTextureUnits(4);
        capabilities->setVertexTextureUnitsShared(false);
    }
    if (caps.RasterCaps & D3DPRASTERCAPS_MIPMAPLODBIAS)
        capabilities->setCapability(RSC_MIPMAP_LOD_BIAS);
    capabilities->setMaxVertexIndex(caps.MaxVertexIndex);
    if (caps.MaxVertexIndex > 0xFFFF)
        capabilities->setCapability(RSC_32BIT_INDEX);
    if (LogManager* logs = LogManager::getSingletonPtr())
        if (Log* log = logs->getDefaultLog())
            capabilities->log(log);
    perStageConstantSupport = (caps.PrimitiveMiscCaps & D3DPMISCCAPS_PERSTAGECONSTANT) != 0;
}

void D3D9RenderSystem::convertVertexShaderCaps()
{
    const DWORD major = (caps.VertexShaderVersion >> 8) & 0xFF;
    bool vs2x = false, vs2a = false;
    if (major >= 2)
    {
        const bool base = (caps.VS20Caps.Caps & D3DVS20CAPS_PREDICATION) && caps.VS20Caps.DynamicFlowControlDepth > 0;
        vs2x = base && caps.VS20Caps.NumTemps >= 12;
        vs2a = base && caps.VS20Caps.NumTemps >= 13;
    }
    switch (major)
    {
    case 1:
        capabilities->setMaxVertexProgramVersion("vs_1_1");
        capabilities->setVertexProgramConstantBoolCount(0);
        capabilities->setVertexProgramConstantIntCount(0);
        capabilities->setVertexProgramConstantFloatCount(uint16_t(caps.MaxVertexShaderConst));
        break;
    case 2:
        capabilities->setMaxVertexProgramVersion(vs2a ? "vs_2_a" : vs2x ? "vs_2_x" : "vs_2_0");
        capabilities->setVertexProgramConstantBoolCount(16);
        capabilities->setVertexProgramConstantIntCount(16);
        capabilities->setVertexProgramConstantFloatCount(uint16_t(caps.MaxVertexShaderConst));
        break;
    case 3:
        capabilities->setMaxVertexProgramVersion("vs_3_0");
        capabilities->setVertexProgramConstantBoolCount(16);
        capabilities->setVertexProgramConstantIntCount(16);
        capabilities->setVertexProgramConstantFloatCount(uint16_t(caps.MaxVertexShaderConst));
        break;
    default:
        capabilities->setMaxVertexProgramVersion("");
        break;
    }
    if (gpuProgramManager)
    {
        if (major == 3)
            gpuProgramManager->_pushSyntaxCode(TVelaName("vs_3_0"));
        if (major == 2 || major == 3)
        {
            if (vs2x)
                gpuProgramManager->_pushSyntaxCode(TVelaName("vs_2_x"));
            if (vs2a)
                gpuProgramManager->_pushSyntaxCode(TVelaName("vs_2_a"));
            gpuProgramManager->_pushSyntaxCode(TVelaName("vs_2_0"));
        }
    }
    if (major >= 1 && major <= 3)
    {
        if (gpuProgramManager)
            gpuProgramManager->_pushSyntaxCode(TVelaName("vs_1_1"));
        capabilities->setCapability(RSC_VERTEX_PROGRAM);
    }
    if (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT)
        capabilities->setCapability(RSC_HWTRANSFORM_LIGHT);
}

void D3D9RenderSystem::convertPixelShaderCaps()
{
    const DWORD major = (caps.PixelShaderVersion >> 8) & 0xFF;
    const DWORD minor = caps.PixelShaderVersion & 0xFF;
    bool ps2a = false, ps2b = false, ps2x = false;
    if (major >= 2)
    {
        const DWORD c = caps.PS20Caps.Caps;
        ps2b = (c & D3DPS20CAPS_NOTEXINSTRUCTIONLIMIT) && caps.PS20Caps.NumTemps >= 32;
        ps2a = (c & D3DPS20CAPS_NOTEXINSTRUCTIONLIMIT) && (c & D3DPS20CAPS_NODEPENDENTREADLIMIT) &&
               (c & D3DPS20CAPS_ARBITRARYSWIZZLE) && (c & D3DPS20CAPS_GRADIENTINSTRUCTIONS) &&
               (c & D3DPS20CAPS_PREDICATION) && caps.PS20Caps.NumTemps >= 22;
        ps2x = ps2a || ps2b;
    }
    switch (major)
    {
    case 1:
        if (minor >= 1 && minor <= 4)
            capabilities->setMaxFragmentProgramVersion("ps_1_" + std::to_string(minor));
        capabilities->setFragmentProgramConstantBoolCount(0);
        capabilities->setFragmentProgramConstantIntCount(0);
        capabilities->setFragmentProgramConstantFloatCount(8);
        break;
    case 2:
        capabilities->setMaxFragmentProgramVersion(ps2a ? "ps_2_a" : ps2b ? "ps_2_b" : ps2x ? "ps_2_x" : "ps_2_0");
        capabilities->setFragmentProgramConstantBoolCount(16);
        capabilities->setFragmentProgramConstantIntCount(16);
        capabilities->setFragmentProgramConstantFloatCount(32);
        break;
    case 3:
        capabilities->setMaxFragmentProgramVersion(minor > 0 ? "ps_3_x" : "ps_3_0");
        capabilities->setFragmentProgramConstantBoolCount(16);
        capabilities->setFragmentProgramConstantIntCount(16);
        capabilities->setFragmentProgramConstantFloatCount(224);
        break;
    default:
        capabilities->setMaxFragmentProgramVersion("");
        return;
    }
    if (gpuProgramManager)
    {
        auto push = [this](const char* syntax) { gpuProgramManager->_pushSyntaxCode(TVelaName(syntax)); };
        if (major == 3)
        {
            if (minor > 0)
                push("ps_3_x");
            push("ps_3_0");
        }
        if (major == 2 || major == 3)
        {
            if (ps2x)
                push("ps_2_x");
            if (ps2a)
                push("ps_2_a");
            if (ps2b)
                push("ps_2_b");
            push("ps_2_0");
        }
        if (major > 1 || minor > 3)
            push("ps_1_4");
        if (major > 1 || minor > 2)
            push("ps_1_3");
        if (major > 1 || minor > 1)
            push("ps_1_2");
        push("ps_1_1");
    }
    capabilities->setCapability(RSC_FRAGMENT_PROGRAM);
}

bool D3D9RenderSystem::checkVertexTextureFormats()
{
    const D3DFORMAT bbFormat = backBufferFormat();
    bool any = false;
    for (int pf = 1; pf <= int(PF_SHORT_RGB); ++pf)
    {
        const auto format = PixelFormat(pf);
        D3DFORMAT d3dFormat = D3D9Mappings::_getPF(format);
        if (d3dFormat == D3DFMT_UNKNOWN)
            d3dFormat = D3D9Mappings::_getPF(D3D9Mappings::_getClosestSupportedPF(format));
        if (d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, bbFormat, D3DUSAGE_QUERY_VERTEXTEXTURE,
                                   D3DRTYPE_TEXTURE, d3dFormat) >= 0)
        {
            logDefault("D3D9: Vertex texture format supported - " + PixelUtil::getFormatName(format));
            any = true;
        }
    }
    return any;
}

bool D3D9RenderSystem::_checkTextureFilteringSupported(TextureType type, PixelFormat format, uint32_t usage)
{
    const D3DFORMAT d3dFormat = D3D9Mappings::_getPF(format);
    if (d3dFormat == D3DFMT_UNKNOWN)
        return false;
    const D3DFORMAT surfaceFormat = backBufferFormat();
    if (surfaceFormat == D3DFMT_UNKNOWN)
        return false;
    DWORD queryUsage = D3DUSAGE_QUERY_FILTER;
    if (usage & TU_RENDERTARGET)
        queryUsage |= D3DUSAGE_RENDERTARGET;
    if (usage & TU_DYNAMIC)
        queryUsage |= D3DUSAGE_DYNAMIC;
    D3DRESOURCETYPE resourceType;
    switch (type)
    {
    case TEX_TYPE_1D:
    case TEX_TYPE_2D:
        resourceType = D3DRTYPE_TEXTURE;
        break;
    case TEX_TYPE_3D:
        resourceType = D3DRTYPE_VOLUMETEXTURE;
        break;
    case TEX_TYPE_CUBE_MAP:
        resourceType = D3DRTYPE_CUBETEXTURE;
        break;
    default:
        return false;
    }
    return d3d->CheckDeviceFormat(activeD3DDriver->getAdapterNumber(), D3DDEVTYPE_HAL, surfaceFormat, queryUsage,
                                  resourceType, d3dFormat) >= 0;
}

D3DFORMAT D3D9RenderSystem::_getDepthStencilFormatFor(D3DFORMAT format)
{
    auto cached = depthStencilHash.find(format);
    if (cached != depthStencilHash.end())
        return cached->second;
    D3DFORMAT result = D3DFMT_UNKNOWN;
    const D3DFORMAT surfaceFormat = backBufferFormat();
    if (surfaceFormat != D3DFMT_UNKNOWN)
    {
        const UINT adapter = activeD3DDriver->getAdapterNumber();
        for (D3DFORMAT candidate :
             {D3DFMT_D24FS8, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D24X8, D3DFMT_D15S1, D3DFMT_D16, D3DFMT_D32})
        {
            if (d3d->CheckDeviceFormat(adapter, D3DDEVTYPE_HAL, surfaceFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                       candidate) == D3D_OK &&
                d3d->CheckDepthStencilMatch(adapter, D3DDEVTYPE_HAL, surfaceFormat, format, candidate) == D3D_OK)
            {
                result = candidate;
                break;
            }
        }
    }
    depthStencilHash[format] = result;
    return result;
}

} // namespace Vela
