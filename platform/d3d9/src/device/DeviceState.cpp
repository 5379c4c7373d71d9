// The state calls of the device: every Set stores the value (marking what the next draw must apply) and every Get
// answers from the stored copy.
#include "device/Device.h"

#include "core/Formats.h"
#include "resource/Buffer.h"
#include "resource/Image.h"
#include "resource/Shader.h"
#include "resource/Surface.h"
#include "resource/VertexDeclaration.h"

#include <array>
#include <cmath>
#include <cstring>

namespace plat::d3d9
{

namespace
{

// What a render state affects.
std::array<uint32_t, D3D_RENDERSTATE_COUNT> buildRenderStateGroups(uint32_t depth, uint32_t raster, uint32_t blend,
                                                                   uint32_t stencil, uint32_t mask, uint32_t scissor,
                                                                   uint32_t vkey, uint32_t fkey, uint32_t lighting,
                                                                   uint32_t fragment, uint32_t device)
{
    std::array<uint32_t, D3D_RENDERSTATE_COUNT> g{};
    for (DWORD s : {D3DRS_ZENABLE, D3DRS_ZWRITEENABLE, D3DRS_ZFUNC})
        g[s] = depth;
    for (DWORD s : {D3DRS_FILLMODE, D3DRS_CULLMODE, D3DRS_DEPTHBIAS, D3DRS_SLOPESCALEDEPTHBIAS,
                    D3DRS_MULTISAMPLEANTIALIAS, D3DRS_MULTISAMPLEMASK})
        g[s] = raster;
    g[D3DRS_CLIPPLANEENABLE] = raster | vkey;
    g[D3DRS_CLIPPING] = raster;
    for (DWORD s :
         {D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ALPHABLENDENABLE, D3DRS_BLENDOP, D3DRS_SEPARATEALPHABLENDENABLE,
          D3DRS_SRCBLENDALPHA, D3DRS_DESTBLENDALPHA, D3DRS_BLENDOPALPHA, D3DRS_BLENDFACTOR})
        g[s] = blend;
    for (DWORD s = D3DRS_STENCILENABLE; s <= D3DRS_STENCILWRITEMASK; ++s)
        g[s] = stencil;
    for (DWORD s = D3DRS_TWOSIDEDSTENCILMODE; s <= D3DRS_CCW_STENCILFUNC; ++s)
        g[s] = stencil;
    for (DWORD s : {D3DRS_COLORWRITEENABLE, D3DRS_COLORWRITEENABLE1, D3DRS_COLORWRITEENABLE2, D3DRS_COLORWRITEENABLE3})
        g[s] = mask;
    g[D3DRS_SCISSORTESTENABLE] = scissor;
    g[D3DRS_SHADEMODE] = fkey;
    g[D3DRS_ALPHATESTENABLE] = fkey | device;
    g[D3DRS_ALPHAFUNC] = fkey | device;
    g[D3DRS_ALPHAREF] = fragment | device;
    for (DWORD s : {D3DRS_FOGENABLE, D3DRS_FOGTABLEMODE, D3DRS_FOGVERTEXMODE, D3DRS_RANGEFOGENABLE})
        g[s] = vkey | fkey | fragment;
    g[D3DRS_FOGCOLOR] = fragment;
    for (DWORD s : {D3DRS_FOGSTART, D3DRS_FOGEND, D3DRS_FOGDENSITY})
        g[s] = lighting | fragment;
    g[D3DRS_SPECULARENABLE] = vkey | fkey;
    g[D3DRS_TEXTUREFACTOR] = fragment;
    for (DWORD s : {D3DRS_LIGHTING, D3DRS_COLORVERTEX, D3DRS_LOCALVIEWER, D3DRS_NORMALIZENORMALS,
                    D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_SPECULARMATERIALSOURCE, D3DRS_AMBIENTMATERIALSOURCE,
                    D3DRS_EMISSIVEMATERIALSOURCE, D3DRS_POINTSCALEENABLE})
        g[s] = vkey;
    g[D3DRS_AMBIENT] = lighting;
    for (DWORD s : {D3DRS_POINTSIZE, D3DRS_POINTSIZE_MIN, D3DRS_POINTSIZE_MAX, D3DRS_POINTSCALE_A, D3DRS_POINTSCALE_B,
                    D3DRS_POINTSCALE_C})
        g[s] = lighting;
    g[D3DRS_POINTSPRITEENABLE] = fkey;
    return g;
}

bool validLight(const D3DLIGHT9& l)
{
    if (l.Type < D3DLIGHT_POINT || l.Type > D3DLIGHT_DIRECTIONAL)
        return false;
    if (l.Type != D3DLIGHT_DIRECTIONAL && (l.Range < 0 || !std::isfinite(l.Range)))
        return false;
    if (l.Type == D3DLIGHT_SPOT && (l.Theta < 0 || l.Phi < 0 || l.Theta > l.Phi || l.Phi > 3.14159266f))
        return false;
    if (l.Type != D3DLIGHT_POINT && l.Direction.x == 0 && l.Direction.y == 0 && l.Direction.z == 0)
        return false;
    return true;
}

} // namespace

void Device::renderStateChanged(DWORD state)
{
    static const std::array<uint32_t, D3D_RENDERSTATE_COUNT> groups =
        buildRenderStateGroups(DirtyDepth, DirtyRaster, DirtyBlend, DirtyStencil, DirtyColourMask, DirtyScissor,
                               DirtyVertexKey, DirtyFragmentKey, DirtyLighting, DirtyFragmentBlock, DirtyDeviceBlock);
    dirty_ |= groups[state];
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value)
{
    if (DWORD(State) >= D3D_RENDERSTATE_COUNT)
        return D3DERR_INVALIDCALL;
    DWORD& v = state_.renderStates[State];
    if (v == Value)
        return D3D_OK;
    v = Value;
    renderStateChanged(State);
    return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue)
{
    if (!pValue || DWORD(State) >= D3D_RENDERSTATE_COUNT)
        return D3DERR_INVALIDCALL;
    *pValue = state_.renderStates[State];
    return D3D_OK;
}

HRESULT Device::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value)
{
    if (Stage >= kStages || Type == 0 || DWORD(Type) >= D3D_TEXTURESTAGESTATE_COUNT)
        return D3DERR_INVALIDCALL;
    DWORD& v = state_.stageStates[Stage][Type];
    if (v == Value)
        return D3D_OK;
    v = Value;
    switch (Type)
    {
    case D3DTSS_CONSTANT:
    case D3DTSS_BUMPENVMAT00:
    case D3DTSS_BUMPENVMAT01:
    case D3DTSS_BUMPENVMAT10:
    case D3DTSS_BUMPENVMAT11:
    case D3DTSS_BUMPENVLSCALE:
    case D3DTSS_BUMPENVLOFFSET:
        dirty_ |= DirtyFragmentBlock;
        break;
    case D3DTSS_TEXCOORDINDEX:
        dirty_ |= DirtyVertexKey;
        break;
    case D3DTSS_TEXTURETRANSFORMFLAGS:
    case D3DTSS_COLOROP:
        dirty_ |= DirtyVertexKey | DirtyFragmentKey;
        break;
    default:
        dirty_ |= DirtyFragmentKey;
        break;
    }
    return D3D_OK;
}

HRESULT Device::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue)
{
    if (!pValue || Stage >= kStages || Type == 0 || DWORD(Type) >= D3D_TEXTURESTAGESTATE_COUNT)
        return D3DERR_INVALIDCALL;
    *pValue = state_.stageStates[Stage][Type];
    return D3D_OK;
}

HRESULT Device::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value)
{
    const int slot = samplerSlot(Sampler);
    if (slot < 0 || Type == 0 || DWORD(Type) >= D3D_SAMPLERSTATE_COUNT)
        return D3DERR_INVALIDCALL;
    DWORD& v = state_.samplerStates[slot][Type];
    if (v == Value)
        return D3D_OK;
    v = Value;
    dirtySamplers_ |= 1u << slot;
    return D3D_OK;
}

HRESULT Device::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue)
{
    const int slot = samplerSlot(Sampler);
    if (!pValue || slot < 0 || Type == 0 || DWORD(Type) >= D3D_SAMPLERSTATE_COUNT)
        return D3DERR_INVALIDCALL;
    *pValue = state_.samplerStates[slot][Type];
    return D3D_OK;
}

HRESULT Device::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture)
{
    const int slot = samplerSlot(Stage);
    if (slot < 0)
        return D3DERR_INVALIDCALL;
    Image* image = nullptr;
    if (pTexture)
    {
        image = internal<Image>(pTexture, kIidImage);
        if (!image || image->device() != this || image->kind() == Image::Kind::Surface)
            return D3DERR_INVALIDCALL;
        if (image->pool() != D3DPOOL_DEFAULT && image->pool() != D3DPOOL_MANAGED)
            return D3DERR_INVALIDCALL;
    }
    Image* old = state_.textures[slot].get();
    if (old == image)
        return D3D_OK;
    if (!old || !image || old->kind() != image->kind())
        dirty_ |= DirtyFragmentKey;
    state_.textures[slot].reset(image);
    state_.textureInterfaces[slot] = pTexture;
    dirtyTextures_ |= 1u << slot;
    return D3D_OK;
}

HRESULT Device::GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture)
{
    const int slot = samplerSlot(Stage);
    if (!ppTexture || slot < 0)
        return D3DERR_INVALIDCALL;
    *ppTexture = state_.textureInterfaces[slot];
    if (*ppTexture)
        (*ppTexture)->AddRef();
    return D3D_OK;
}

HRESULT Device::setStateMatrix(D3DTRANSFORMSTATETYPE state, const D3DMATRIX& m)
{
    if (state == D3DTS_VIEW)
    {
        state_.view = m;
        dirty_ |= DirtyTransform | DirtyLighting;
    }
    else if (state == D3DTS_PROJECTION)
    {
        state_.projection = m;
        dirty_ |= DirtyTransform | DirtyFragmentBlock;
    }
    else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
    {
        state_.textureMatrices[state - D3DTS_TEXTURE0] = m;
        dirty_ |= DirtyTexMatrices;
    }
    else if (state >= D3DTS_WORLD && DWORD(state) < DWORD(D3DTS_WORLD) + 256)
    {
        state_.world[state - D3DTS_WORLD] = m;
        if (state == D3DTS_WORLD)
            dirty_ |= DirtyTransform;
    }
    else
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix)
{
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    return setStateMatrix(State, *pMatrix);
}

HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix)
{
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    if (State == D3DTS_VIEW)
        *pMatrix = state_.view;
    else if (State == D3DTS_PROJECTION)
        *pMatrix = state_.projection;
    else if (State >= D3DTS_TEXTURE0 && State <= D3DTS_TEXTURE7)
        *pMatrix = state_.textureMatrices[State - D3DTS_TEXTURE0];
    else if (State >= D3DTS_WORLD && DWORD(State) < DWORD(D3DTS_WORLD) + 256)
        *pMatrix = state_.world[State - D3DTS_WORLD];
    else
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT Device::MultiplyTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix)
{
    D3DMATRIX current;
    if (!pMatrix || FAILED(GetTransform(State, &current)))
        return D3DERR_INVALIDCALL;
    // Direct3D multiplies the given matrix on the left of the current one.
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += pMatrix->m[i][k] * current.m[k][j];
            r.m[i][j] = sum;
        }
    return setStateMatrix(State, r);
}

HRESULT Device::SetViewport(const D3DVIEWPORT9* pViewport)
{
    if (!pViewport)
        return D3DERR_INVALIDCALL;
    const D3DVIEWPORT9& v = *pViewport;
    SurfaceBase* rt = state_.renderTargets[0].surface;
    if (v.Width == 0 || v.Height == 0 || !(v.MinZ >= 0.0f && v.MinZ <= 1.0f) || !(v.MaxZ >= 0.0f && v.MaxZ <= 1.0f))
        return D3DERR_INVALIDCALL;
    if (rt && (uint64_t(v.X) + v.Width > rt->width() || uint64_t(v.Y) + v.Height > rt->height()))
        return D3DERR_INVALIDCALL;
    state_.viewport = v;
    dirty_ |= DirtyViewport | DirtyDeviceBlock | DirtyLighting | DirtyScissor;
    return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT9* pViewport)
{
    if (!pViewport)
        return D3DERR_INVALIDCALL;
    *pViewport = state_.viewport;
    return D3D_OK;
}

HRESULT Device::SetScissorRect(const RECT* pRect)
{
    if (!pRect)
        return D3DERR_INVALIDCALL;
    state_.scissor = *pRect;
    dirty_ |= DirtyScissor;
    return D3D_OK;
}

HRESULT Device::GetScissorRect(RECT* pRect)
{
    if (!pRect)
        return D3DERR_INVALIDCALL;
    *pRect = state_.scissor;
    return D3D_OK;
}

HRESULT Device::SetMaterial(const D3DMATERIAL9* pMaterial)
{
    if (!pMaterial)
        return D3DERR_INVALIDCALL;
    state_.material = *pMaterial;
    dirty_ |= DirtyLighting;
    return D3D_OK;
}

HRESULT Device::GetMaterial(D3DMATERIAL9* pMaterial)
{
    if (!pMaterial)
        return D3DERR_INVALIDCALL;
    *pMaterial = state_.material;
    return D3D_OK;
}

HRESULT Device::SetLight(DWORD Index, const D3DLIGHT9* pLight)
{
    if (!pLight || !validLight(*pLight))
        return D3DERR_INVALIDCALL;
    LightSlot& slot = state_.lights[Index];
    const bool typeChanged = slot.light.Type != pLight->Type;
    slot.light = *pLight;
    dirty_ |= DirtyLighting;
    if (slot.enabled && typeChanged)
        dirty_ |= DirtyVertexKey;
    return D3D_OK;
}

HRESULT Device::GetLight(DWORD Index, D3DLIGHT9* pLight)
{
    auto it = state_.lights.find(Index);
    if (!pLight || it == state_.lights.end())
        return D3DERR_INVALIDCALL;
    *pLight = it->second.light;
    return D3D_OK;
}

HRESULT Device::LightEnable(DWORD Index, BOOL Enable)
{
    auto it = state_.lights.find(Index);
    if (it == state_.lights.end())
    {
        if (!Enable)
            return D3D_OK;
        // Enabling a light never set gives it the default: white, directional, along +z.
        LightSlot slot;
        slot.light.Type = D3DLIGHT_DIRECTIONAL;
        slot.light.Diffuse = {1, 1, 1, 0};
        slot.light.Direction = {0, 0, 1};
        it = state_.lights.emplace(Index, slot).first;
    }
    LightSlot& slot = it->second;
    const bool enable = Enable != FALSE;
    if (slot.enabled == enable)
        return D3D_OK;
    if (enable)
    {
        if (state_.activeLightCount >= kMaxActiveLights)
            return D3DERR_INVALIDCALL;
        state_.activeLights[state_.activeLightCount++] = Index;
    }
    else
    {
        for (unsigned i = 0; i < state_.activeLightCount; ++i)
            if (state_.activeLights[i] == Index)
            {
                for (unsigned j = i + 1; j < state_.activeLightCount; ++j)
                    state_.activeLights[j - 1] = state_.activeLights[j];
                --state_.activeLightCount;
                break;
            }
    }
    slot.enabled = enable;
    dirty_ |= DirtyLighting | DirtyVertexKey;
    return D3D_OK;
}

HRESULT Device::GetLightEnable(DWORD Index, BOOL* pEnable)
{
    auto it = state_.lights.find(Index);
    if (!pEnable || it == state_.lights.end())
        return D3DERR_INVALIDCALL;
    *pEnable = it->second.enabled ? 128 : FALSE; // Direct3D answers a non-zero value, not TRUE
    return D3D_OK;
}

HRESULT Device::SetClipPlane(DWORD Index, const float* pPlane)
{
    if (!pPlane || Index >= kClipPlanes)
        return D3DERR_INVALIDCALL;
    std::memcpy(state_.clipPlanes[Index], pPlane, 4 * sizeof(float));
    dirty_ |= DirtyDeviceBlock;
    return D3D_OK;
}

HRESULT Device::GetClipPlane(DWORD Index, float* pPlane)
{
    if (!pPlane || Index >= kClipPlanes)
        return D3DERR_INVALIDCALL;
    std::memcpy(pPlane, state_.clipPlanes[Index], 4 * sizeof(float));
    return D3D_OK;
}

HRESULT Device::SetClipStatus(const D3DCLIPSTATUS9* pClipStatus)
{
    if (!pClipStatus)
        return D3DERR_INVALIDCALL;
    state_.clipStatus = *pClipStatus;
    return D3D_OK;
}

HRESULT Device::GetClipStatus(D3DCLIPSTATUS9* pClipStatus)
{
    if (!pClipStatus)
        return D3DERR_INVALIDCALL;
    *pClipStatus = state_.clipStatus;
    return D3D_OK;
}

HRESULT Device::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes, UINT Stride)
{
    if (StreamNumber >= kStreams || Stride > caps_.MaxStreamStride || (OffsetInBytes & 3))
        return D3DERR_INVALIDCALL;
    BufferCore* buffer = nullptr;
    if (pStreamData)
    {
        buffer = internal<BufferCore>(pStreamData, kIidBuffer);
        if (!buffer || buffer->device() != this || buffer->resourceType() != D3DRTYPE_VERTEXBUFFER)
            return D3DERR_INVALIDCALL;
    }
    StreamSource& s = state_.streams[StreamNumber];
    s.buffer.reset(buffer);
    s.vertexBuffer = pStreamData;
    s.offset = OffsetInBytes;
    s.stride = Stride;
    dirty_ |= DirtyInput;
    return D3D_OK;
}

HRESULT Device::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* pOffsetInBytes,
                                UINT* pStride)
{
    if (StreamNumber >= kStreams || !ppStreamData || !pOffsetInBytes || !pStride)
        return D3DERR_INVALIDCALL;
    const StreamSource& s = state_.streams[StreamNumber];
    *ppStreamData = s.vertexBuffer;
    if (*ppStreamData)
        (*ppStreamData)->AddRef();
    *pOffsetInBytes = s.offset;
    *pStride = s.stride;
    return D3D_OK;
}

HRESULT Device::SetStreamSourceFreq(UINT StreamNumber, UINT Setting)
{
    if (StreamNumber >= kStreams)
        return D3DERR_INVALIDCALL;
    const UINT kind = Setting & (D3DSTREAMSOURCE_INDEXEDDATA | D3DSTREAMSOURCE_INSTANCEDATA);
    if (kind == (D3DSTREAMSOURCE_INDEXEDDATA | D3DSTREAMSOURCE_INSTANCEDATA) ||
        (StreamNumber == 0 && (kind & D3DSTREAMSOURCE_INSTANCEDATA)) || (Setting & 0x3FFFFFFF) == 0)
        return D3DERR_INVALIDCALL;
    state_.streams[StreamNumber].frequency = Setting;
    dirty_ |= DirtyInput;
    return D3D_OK;
}

HRESULT Device::GetStreamSourceFreq(UINT StreamNumber, UINT* pSetting)
{
    if (StreamNumber >= kStreams || !pSetting)
        return D3DERR_INVALIDCALL;
    *pSetting = state_.streams[StreamNumber].frequency;
    return D3D_OK;
}

HRESULT Device::SetIndices(IDirect3DIndexBuffer9* pIndexData)
{
    BufferCore* buffer = nullptr;
    if (pIndexData)
    {
        buffer = internal<BufferCore>(pIndexData, kIidBuffer);
        if (!buffer || buffer->device() != this || buffer->resourceType() != D3DRTYPE_INDEXBUFFER)
            return D3DERR_INVALIDCALL;
    }
    state_.indices.reset(buffer);
    state_.indexBuffer = pIndexData;
    dirty_ |= DirtyInput;
    return D3D_OK;
}

HRESULT Device::GetIndices(IDirect3DIndexBuffer9** ppIndexData)
{
    if (!ppIndexData)
        return D3DERR_INVALIDCALL;
    *ppIndexData = state_.indexBuffer;
    if (*ppIndexData)
        (*ppIndexData)->AddRef();
    return D3D_OK;
}

HRESULT Device::CreateVertexDeclaration(const D3DVERTEXELEMENT9* pVertexElements, IDirect3DVertexDeclaration9** ppDecl)
{
    if (!ppDecl)
        return D3DERR_INVALIDCALL;
    *ppDecl = VertexDeclaration::create(this, pVertexElements);
    return *ppDecl ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device::SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl)
{
    VertexDeclaration* decl = nullptr;
    if (pDecl)
    {
        decl = internal<VertexDeclaration>(pDecl, kIidDeclaration);
        if (!decl)
            return D3DERR_INVALIDCALL;
    }
    if (state_.declaration.reset(decl))
        dirty_ |= DirtyInput | DirtyVertexKey;
    state_.fvf = decl ? decl->fvf() : 0;
    return D3D_OK;
}

HRESULT Device::GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl)
{
    if (!ppDecl)
        return D3DERR_INVALIDCALL;
    *ppDecl = state_.declaration.get();
    if (*ppDecl)
        (*ppDecl)->AddRef();
    return D3D_OK;
}

HRESULT Device::SetFVF(DWORD FVF)
{
    if (FVF == 0)
    {
        state_.fvf = 0;
        return D3D_OK;
    }
    auto it = fvfDeclarations_.find(FVF);
    if (it == fvfDeclarations_.end())
    {
        std::vector<D3DVERTEXELEMENT9> elements;
        if (!VertexDeclaration::elementsFromFvf(FVF, &elements))
            return D3DERR_INVALIDCALL;
        elements.push_back(D3DDECL_END());
        VertexDeclaration* decl = VertexDeclaration::create(this, elements.data(), FVF, true);
        if (!decl)
            return D3DERR_INVALIDCALL;
        it = fvfDeclarations_.emplace(FVF, decl).first;
    }
    if (state_.declaration.reset(it->second))
        dirty_ |= DirtyInput | DirtyVertexKey;
    state_.fvf = FVF;
    return D3D_OK;
}

HRESULT Device::GetFVF(DWORD* pFVF)
{
    if (!pFVF)
        return D3DERR_INVALIDCALL;
    *pFVF = state_.fvf;
    return D3D_OK;
}

HRESULT Device::CreateVertexShader(const DWORD* pFunction, IDirect3DVertexShader9** ppShader)
{
    if (!ppShader)
        return D3DERR_INVALIDCALL;
    *ppShader = nullptr;
    std::vector<DWORD> tokens;
    GlslShaderSource source;
    HRESULT hr = Shader::parse(pFunction, false, &tokens, &source);
    if (FAILED(hr))
        return hr;
    *ppShader = new VertexShader(this, false, std::move(tokens), std::move(source));
    return D3D_OK;
}

HRESULT Device::SetVertexShader(IDirect3DVertexShader9* pShader)
{
    Shader* s = nullptr;
    if (pShader)
    {
        s = internal<Shader>(pShader, kIidShader);
        if (!s || s->pixel())
            return D3DERR_INVALIDCALL;
    }
    if (state_.vertexShader.reset(s))
        dirty_ |= DirtyInput | DirtyVertexKey;
    state_.vertexShaderInterface = pShader;
    return D3D_OK;
}

HRESULT Device::GetVertexShader(IDirect3DVertexShader9** ppShader)
{
    if (!ppShader)
        return D3DERR_INVALIDCALL;
    *ppShader = state_.vertexShaderInterface;
    if (*ppShader)
        (*ppShader)->AddRef();
    return D3D_OK;
}

HRESULT Device::CreatePixelShader(const DWORD* pFunction, IDirect3DPixelShader9** ppShader)
{
    if (!ppShader)
        return D3DERR_INVALIDCALL;
    *ppShader = nullptr;
    std::vector<DWORD> tokens;
    GlslShaderSource source;
    HRESULT hr = Shader::parse(pFunction, true, &tokens, &source);
    if (FAILED(hr))
        return hr;
    *ppShader = new PixelShader(this, true, std::move(tokens), std::move(source));
    return D3D_OK;
}

HRESULT Device::SetPixelShader(IDirect3DPixelShader9* pShader)
{
    Shader* s = nullptr;
    if (pShader)
    {
        s = internal<Shader>(pShader, kIidShader);
        if (!s || !s->pixel())
            return D3DERR_INVALIDCALL;
    }
    if (state_.pixelShader.reset(s))
        dirty_ |= DirtyFragmentKey;
    state_.pixelShaderInterface = pShader;
    return D3D_OK;
}

HRESULT Device::GetPixelShader(IDirect3DPixelShader9** ppShader)
{
    if (!ppShader)
        return D3DERR_INVALIDCALL;
    *ppShader = state_.pixelShaderInterface;
    if (*ppShader)
        (*ppShader)->AddRef();
    return D3D_OK;
}

namespace
{

// Copies count registers of width values each between the caller and a register file of size registers.
template <class T, size_t Width>
HRESULT copyRegisters(T (*file)[Width], UINT size, UINT start, T* data, UINT count, bool toFile)
{
    if (!data || uint64_t(start) + count > size)
        return D3DERR_INVALIDCALL;
    if (toFile)
        std::memcpy(file[start], data, size_t(count) * Width * sizeof(T));
    else
        std::memcpy(data, file[start], size_t(count) * Width * sizeof(T));
    return D3D_OK;
}

HRESULT copyBools(BOOL* file, UINT start, BOOL* data, UINT count, bool toFile)
{
    if (!data || uint64_t(start) + count > kBoolConstants)
        return D3DERR_INVALIDCALL;
    for (UINT i = 0; i < count; ++i)
    {
        if (toFile)
            file[start + i] = data[i] ? TRUE : FALSE;
        else
            data[i] = file[start + i];
    }
    return D3D_OK;
}

} // namespace

HRESULT Device::SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount)
{
    HRESULT hr = copyRegisters(state_.vsFloat, kVertexFloats, StartRegister, const_cast<float*>(pConstantData),
                               Vector4fCount, true);
    if (SUCCEEDED(hr))
        dirty_ |= DirtyVsConstants;
    return hr;
}

HRESULT Device::GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount)
{
    return copyRegisters(state_.vsFloat, kVertexFloats, StartRegister, pConstantData, Vector4fCount, false);
}

HRESULT Device::SetVertexShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount)
{
    HRESULT hr =
        copyRegisters(state_.vsInt, kIntConstants, StartRegister, const_cast<int*>(pConstantData), Vector4iCount, true);
    if (SUCCEEDED(hr))
        dirty_ |= DirtyVsConstants;
    return hr;
}

HRESULT Device::GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount)
{
    return copyRegisters(state_.vsInt, kIntConstants, StartRegister, pConstantData, Vector4iCount, false);
}

HRESULT Device::SetVertexShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount)
{
    HRESULT hr = copyBools(state_.vsBool, StartRegister, const_cast<BOOL*>(pConstantData), BoolCount, true);
    if (SUCCEEDED(hr))
        dirty_ |= DirtyVsConstants;
    return hr;
}

HRESULT Device::GetVertexShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount)
{
    return copyBools(state_.vsBool, StartRegister, pConstantData, BoolCount, false);
}

HRESULT Device::SetPixelShaderConstantF(UINT StartRegister, const float* pConstantData, UINT Vector4fCount)
{
    HRESULT hr = copyRegisters(state_.psFloat, kPixelFloats, StartRegister, const_cast<float*>(pConstantData),
                               Vector4fCount, true);
    if (SUCCEEDED(hr))
        dirty_ |= DirtyPsConstants;
    return hr;
}

HRESULT Device::GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount)
{
    return copyRegisters(state_.psFloat, kPixelFloats, StartRegister, pConstantData, Vector4fCount, false);
}

HRESULT Device::SetPixelShaderConstantI(UINT StartRegister, const int* pConstantData, UINT Vector4iCount)
{
    HRESULT hr =
        copyRegisters(state_.psInt, kIntConstants, StartRegister, const_cast<int*>(pConstantData), Vector4iCount, true);
    if (SUCCEEDED(hr))
        dirty_ |= DirtyPsConstants;
    return hr;
}

HRESULT Device::GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount)
{
    return copyRegisters(state_.psInt, kIntConstants, StartRegister, pConstantData, Vector4iCount, false);
}

HRESULT Device::SetPixelShaderConstantB(UINT StartRegister, const BOOL* pConstantData, UINT BoolCount)
{
    HRESULT hr = copyBools(state_.psBool, StartRegister, const_cast<BOOL*>(pConstantData), BoolCount, true);
    if (SUCCEEDED(hr))
        dirty_ |= DirtyPsConstants;
    return hr;
}

HRESULT Device::GetPixelShaderConstantB(UINT StartRegister, BOOL* pConstantData, UINT BoolCount)
{
    return copyBools(state_.psBool, StartRegister, pConstantData, BoolCount, false);
}

void Device::targetChanged(unsigned index)
{
    dirty_ |= DirtyFramebuffer;
    if (index != 0)
        return;
    // A new first render target resets the viewport and the scissor rectangle to its size.
    SurfaceBase* rt = state_.renderTargets[0].surface;
    if (!rt)
        return;
    state_.viewport = {0, 0, rt->width(), rt->height(), 0.0f, 1.0f};
    state_.scissor = {0, 0, LONG(rt->width()), LONG(rt->height())};
    dirty_ |= DirtyViewport | DirtyScissor | DirtyDeviceBlock | DirtyLighting;
}

HRESULT Device::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget)
{
    if (RenderTargetIndex >= caps_.NumSimultaneousRTs || (RenderTargetIndex == 0 && !pRenderTarget))
        return D3DERR_INVALIDCALL;
    SurfaceBase* s = nullptr;
    if (pRenderTarget)
    {
        s = internal<SurfaceBase>(pRenderTarget, kIidSurface);
        if (!s || s->image()->device() != this || !(s->image()->usage() & D3DUSAGE_RENDERTARGET))
            return D3DERR_INVALIDCALL;
    }
    state_.renderTargets[RenderTargetIndex].reset(s);
    targetChanged(RenderTargetIndex);
    return D3D_OK;
}

HRESULT Device::GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget)
{
    if (!ppRenderTarget || RenderTargetIndex >= caps_.NumSimultaneousRTs)
        return D3DERR_INVALIDCALL;
    *ppRenderTarget = state_.renderTargets[RenderTargetIndex].surface;
    if (!*ppRenderTarget)
        return D3DERR_NOTFOUND;
    (*ppRenderTarget)->AddRef();
    return D3D_OK;
}

HRESULT Device::SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil)
{
    SurfaceBase* s = nullptr;
    if (pNewZStencil)
    {
        s = internal<SurfaceBase>(pNewZStencil, kIidSurface);
        if (!s || s->image()->device() != this || !(s->image()->usage() & D3DUSAGE_DEPTHSTENCIL))
            return D3DERR_INVALIDCALL;
    }
    state_.depthStencil.reset(s);
    dirty_ |= DirtyFramebuffer | DirtyDepth | DirtyStencil | DirtyRaster;
    return D3D_OK;
}

HRESULT Device::GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface)
{
    if (!ppZStencilSurface)
        return D3DERR_INVALIDCALL;
    *ppZStencilSurface = state_.depthStencil.surface;
    if (!*ppZStencilSurface)
        return D3DERR_NOTFOUND;
    (*ppZStencilSurface)->AddRef();
    return D3D_OK;
}

HRESULT Device::BeginScene()
{
    if (inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device::EndScene()
{
    if (!inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = false;
    if (onDeviceThread() && makeCurrent())
        glFlush();
    return D3D_OK;
}

} // namespace plat::d3d9
