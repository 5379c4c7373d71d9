// Render, sampler and texture-stage states, transforms, material and lights, and the small operations:
// projections, point sprites, clip planes, the hardware cursor. Every state is read first and written only when
// it differs; a failed call throws by the failure rule.
#include "vela/D3D9RenderSystem.h"

#include "vela/D3D9RenderWindow.h"
#include "vela/D3D9Texture.h"
#include "vela/Exception.h"
#include "vela/Light.h"
#include "vela/Math.h"
#include "vela/TextureManager.h"

#include "rendersystem/d3d9/D3D9Names.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vela
{

using namespace plat;

namespace
{

DWORD floatBits(float f)
{
    DWORD d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

// ARGB with each component clamped to [0, 1] and rounded.
D3DCOLOR roundedColour(const ColourValue& c)
{
    auto byte = [](float v) { return DWORD(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

D3DCOLORVALUE colourValue(const ColourValue& c)
{
    D3DCOLORVALUE v;
    v.r = c.r;
    v.g = c.g;
    v.b = c.b;
    v.a = c.a;
    return v;
}

} // namespace

// The state write rule.

HRESULT D3D9RenderSystem::__SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    DWORD old = 0;
    const HRESULT hr = device->GetRenderState(state, &old);
    if (hr < 0)
        return hr;
    return old == value ? D3D_OK : device->SetRenderState(state, value);
}

HRESULT D3D9RenderSystem::__SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    DWORD old = 0;
    const HRESULT hr = device->GetSamplerState(sampler, type, &old);
    if (hr < 0)
        return hr;
    return old == value ? D3D_OK : device->SetSamplerState(sampler, type, value);
}

HRESULT D3D9RenderSystem::__SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    DWORD old = 0;
    const HRESULT hr = device->GetTextureStageState(stage, type, &old);
    if (hr < 0)
        return hr;
    return old == value ? D3D_OK : device->SetTextureStageState(stage, type, value);
}

void D3D9RenderSystem::setRenderStateOrThrow(D3DRENDERSTATETYPE state, DWORD value, const char* text,
                                             const char* source)
{
    const HRESULT hr = __SetRenderState(state, value);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, text, source);
}

// Render states.

void D3D9RenderSystem::setStencilBufferParams(CompareFunction func, uint32_t refValue, uint32_t mask,
                                              StencilOperation stencilFailOp, StencilOperation depthFailOp,
                                              StencilOperation passOp, bool twoSidedOperation, uint32_t writeMask)
{
    const char* source = "D3D9RenderSystem::setStencilBufferParams";
    auto set = [this, source](D3DRENDERSTATETYPE state, DWORD value, const char* text)
    { setRenderStateOrThrow(state, value, text, source); };
    bool flip;
    if (twoSidedOperation)
    {
        if (!capabilities->hasCapability(RSC_TWO_SIDED_STENCIL))
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "2-sided stencils are not supported", source);
        set(D3DRS_TWOSIDEDSTENCILMODE, TRUE, "Error setting 2-sided stencil mode.");
        const bool flipping = activeRenderTarget && activeRenderTarget->requiresTextureFlipping();
        flip = (invertVertexWinding && flipping) || (!invertVertexWinding && !flipping);
        set(D3DRS_CCW_STENCILFAIL, D3D9Mappings::get(stencilFailOp, !flip),
            "Error setting stencil fail operation (2-sided).");
        set(D3DRS_CCW_STENCILZFAIL, D3D9Mappings::get(depthFailOp, !flip),
            "Error setting stencil depth fail operation (2-sided).");
        set(D3DRS_CCW_STENCILPASS, D3D9Mappings::get(passOp, !flip), "Error setting stencil pass operation (2-sided).");
    }
    else
    {
        set(D3DRS_TWOSIDEDSTENCILMODE, FALSE, "Error setting 1-sided stencil mode.");
        flip = false;
    }
    set(D3DRS_STENCILFUNC, D3D9Mappings::get(func), "Error setting stencil buffer test function.");
    set(D3DRS_STENCILREF, refValue, "Error setting stencil buffer reference value.");
    set(D3DRS_STENCILMASK, mask, "Error setting stencil buffer mask.");
    set(D3DRS_STENCILFAIL, D3D9Mappings::get(stencilFailOp, flip), "Error setting stencil fail operation.");
    set(D3DRS_STENCILZFAIL, D3D9Mappings::get(depthFailOp, flip), "Error setting stencil depth fail operation.");
    set(D3DRS_STENCILPASS, D3D9Mappings::get(passOp, flip), "Error setting stencil pass operation.");
    set(D3DRS_STENCILWRITEMASK, writeMask, "Error setting stencil write mask operation.");
}

void D3D9RenderSystem::setStencilCheckEnabled(bool enabled)
{
    setRenderStateOrThrow(D3DRS_STENCILENABLE, enabled, "Error enabling / disabling stencilling.",
                          "D3D9RenderSystem::setStencilCheckEnabled");
}

void D3D9RenderSystem::setPolygonMode(PolygonMode level)
{
    setRenderStateOrThrow(D3DRS_FILLMODE, D3D9Mappings::get(level), "Error setting polygon mode.",
                          "D3D9RenderSystem::setPolygonMode");
}

void D3D9RenderSystem::_setFog(FogMode mode, const ColourValue& colour, Real density, Real start, Real end)
{
    D3DRENDERSTATETYPE fogType, fogTypeNot;
    if (caps.RasterCaps & D3DPRASTERCAPS_FOGTABLE)
    {
        fogType = D3DRS_FOGTABLEMODE;
        fogTypeNot = D3DRS_FOGVERTEXMODE;
    }
    else
    {
        fogType = D3DRS_FOGVERTEXMODE;
        fogTypeNot = D3DRS_FOGTABLEMODE;
    }
    HRESULT hr;
    if (mode == FOG_NONE)
    {
        __SetRenderState(fogType, D3DFOG_NONE);
        hr = __SetRenderState(D3DRS_FOGENABLE, FALSE);
    }
    else
    {
        __SetRenderState(D3DRS_FOGENABLE, TRUE);
        __SetRenderState(fogTypeNot, D3DFOG_NONE);
        __SetRenderState(fogType, D3D9Mappings::get(mode));
        __SetRenderState(D3DRS_FOGCOLOR, colour.getAsARGB());
        __SetRenderState(D3DRS_FOGSTART, floatBits(start));
        __SetRenderState(D3DRS_FOGEND, floatBits(end));
        hr = __SetRenderState(D3DRS_FOGDENSITY, floatBits(density));
    }
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Error setting render state", "D3D9RenderSystem::_setFog");
}

void D3D9RenderSystem::_setColourBufferWriteEnabled(bool red, bool green, bool blue, bool alpha)
{
    const DWORD value = (red ? 1 : 0) | (green ? 2 : 0) | (blue ? 4 : 0) | (alpha ? 8 : 0);
    setRenderStateOrThrow(D3DRS_COLORWRITEENABLE, value, "Error setting colour write enable flags",
                          "D3D9RenderSystem::_setColourBufferWriteEnabled");
}

void D3D9RenderSystem::_setDepthBias(float constantBias, float slopeScaleBias)
{
    if (caps.RasterCaps & D3DPRASTERCAPS_DEPTHBIAS)
    {
        setRenderStateOrThrow(D3DRS_DEPTHBIAS, floatBits(float(-double(constantBias) / 250000.0)),
                              "Error setting constant depth bias", "D3D9RenderSystem::_setDepthBias");
    }
    if (caps.RasterCaps & D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS)
    {
        setRenderStateOrThrow(D3DRS_SLOPESCALEDEPTHBIAS, floatBits(-slopeScaleBias),
                              "Error setting slope scale depth bias", "D3D9RenderSystem::_setDepthBias");
    }
}

void D3D9RenderSystem::_setDepthBufferFunction(CompareFunction func)
{
    setRenderStateOrThrow(D3DRS_ZFUNC, D3D9Mappings::get(func), "Error setting depth buffer test function",
                          "D3D9RenderSystem::_setDepthBufferFunction");
}

void D3D9RenderSystem::_setDepthBufferWriteEnabled(bool enabled)
{
    setRenderStateOrThrow(D3DRS_ZWRITEENABLE, enabled, "Error setting depth buffer write state",
                          "D3D9RenderSystem::_setDepthBufferWriteEnabled");
}

void D3D9RenderSystem::_setDepthBufferCheckEnabled(bool enabled)
{
    DWORD value = D3DZB_FALSE;
    if (enabled)
        value = wBuffer && (caps.RasterCaps & D3DPRASTERCAPS_WBUFFER) ? D3DZB_USEW : D3DZB_TRUE;
    setRenderStateOrThrow(D3DRS_ZENABLE, value, "Error setting depth buffer test state",
                          "D3D9RenderSystem::_setDepthBufferCheckEnabled");
}

void D3D9RenderSystem::_setDepthBufferParams(bool depthTest, bool depthWrite, CompareFunction depthFunction)
{
    _setDepthBufferCheckEnabled(depthTest);
    _setDepthBufferWriteEnabled(depthWrite);
    _setDepthBufferFunction(depthFunction);
}

void D3D9RenderSystem::_setCullingMode(CullingMode mode)
{
    const bool flipping = activeRenderTarget && activeRenderTarget->requiresTextureFlipping();
    const bool flip = (flipping && !invertVertexWinding) || (!flipping && invertVertexWinding);
    setRenderStateOrThrow(D3DRS_CULLMODE, D3D9Mappings::get(mode, flip), "Failed to set culling mode",
                          "D3D9RenderSystem::_setCullingMode");
}

void D3D9RenderSystem::_setAlphaRejectSettings(CompareFunction func, unsigned char value)
{
    const char* source = "D3D9RenderSystem::_setAlphaRejectSettings";
    const bool enable = func != CMPF_ALWAYS_PASS;
    HRESULT hr = __SetRenderState(D3DRS_ALPHATESTENABLE, enable);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, enable ? "Failed to enable alpha testing" : "Failed to disable alpha testing", source);
    hr = __SetRenderState(D3DRS_ALPHAFUNC, D3D9Mappings::get(func));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set alpha reject function", source);
    hr = __SetRenderState(D3DRS_ALPHAREF, value);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set render state D3DRS_ALPHAREF", source);
}

void D3D9RenderSystem::_setSceneBlending(SceneBlendFactor sourceFactor, SceneBlendFactor destFactor)
{
    const char* source = "D3D9RenderSystem::_setSceneBlending";
    if (sourceFactor == SBF_ONE && destFactor == SBF_ZERO)
    {
        setRenderStateOrThrow(D3DRS_ALPHABLENDENABLE, FALSE, "Failed to set alpha blending option", source);
        return;
    }
    HRESULT hr = __SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set alpha blending option", source);
    hr = __SetRenderState(D3DRS_SRCBLEND, D3D9Mappings::get(sourceFactor));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set source blend", source);
    hr = __SetRenderState(D3DRS_DESTBLEND, D3D9Mappings::get(destFactor));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set destination blend", source);
}

void D3D9RenderSystem::_setSurfaceParams(const ColourValue& ambient, const ColourValue& diffuse,
                                         const ColourValue& specular, const ColourValue& emissive, Real shininess,
                                         uint32_t tracking)
{
    D3DMATERIAL9 material;
    material.Diffuse = colourValue(diffuse);
    material.Ambient = colourValue(ambient);
    material.Specular = colourValue(specular);
    material.Emissive = colourValue(emissive);
    material.Power = shininess;
    const HRESULT hr = device->SetMaterial(&material);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Error setting D3D material", "D3D9RenderSystem::_setSurfaceParams");
    if (tracking != TVC_NONE)
    {
        __SetRenderState(D3DRS_COLORVERTEX, TRUE);
        __SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, (tracking & TVC_AMBIENT) ? D3DMCS_COLOR1 : D3DMCS_MATERIAL);
        __SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, (tracking & TVC_DIFFUSE) ? D3DMCS_COLOR1 : D3DMCS_MATERIAL);
        __SetRenderState(D3DRS_SPECULARMATERIALSOURCE, (tracking & TVC_SPECULAR) ? D3DMCS_COLOR1 : D3DMCS_MATERIAL);
        __SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, (tracking & TVC_EMISSIVE) ? D3DMCS_COLOR1 : D3DMCS_MATERIAL);
    }
    else
    {
        __SetRenderState(D3DRS_COLORVERTEX, FALSE);
    }
}

void D3D9RenderSystem::_setWorldMatrix(const Matrix4& m)
{
    const D3DXMATRIX d = D3D9Mappings::makeD3DXMatrix(m);
    const HRESULT hr = device->SetTransform(D3DTS_WORLD, &d);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Cannot set D3D9 world matrix", "D3D9RenderSystem::_setWorldMatrix");
}

void D3D9RenderSystem::_setViewMatrix(const Matrix4& m)
{
    viewMatrix = m;
    for (int c = 0; c < 4; ++c)
        viewMatrix[2][c] = -viewMatrix[2][c];
    const D3DXMATRIX d = D3D9Mappings::makeD3DXMatrix(viewMatrix);
    const HRESULT hr = device->SetTransform(D3DTS_VIEW, &d);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Cannot set D3D9 view matrix", "D3D9RenderSystem::_setViewMatrix");
}

void D3D9RenderSystem::_setProjectionMatrix(const Matrix4& m)
{
    D3DXMATRIX d = D3D9Mappings::makeD3DXMatrix(m);
    if (activeRenderTarget && activeRenderTarget->requiresTextureFlipping())
    {
        d._12 = -d._12;
        d._22 = -d._22;
        d._32 = -d._32;
        d._42 = -d._42;
    }
    const HRESULT hr = device->SetTransform(D3DTS_PROJECTION, &d);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Cannot set D3D9 projection matrix", "D3D9RenderSystem::_setProjectionMatrix");
}

void D3D9RenderSystem::setD3D9Light(size_t index, Light* light)
{
    const char* source = "D3D9RenderSystem::setD3D9Light";
    if (!light)
    {
        const HRESULT hr = device->LightEnable(DWORD(index), FALSE);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to disable light", source);
        return;
    }
    D3DLIGHT9 d3dLight{};
    d3dLight.Type = D3D9Mappings::get(light->getType());
    if (light->getType() == Light::LT_SPOTLIGHT)
    {
        d3dLight.Falloff = light->getSpotlightFalloff();
        d3dLight.Theta = light->getSpotlightInnerAngle().valueRadians();
        d3dLight.Phi = light->getSpotlightOuterAngle().valueRadians();
    }
    d3dLight.Diffuse = colourValue(light->getDiffuseColour());
    d3dLight.Specular = colourValue(light->getSpecularColour());
    d3dLight.Ambient = D3DCOLORVALUE{0, 0, 0, 0};
    if (light->getType() != Light::LT_DIRECTIONAL)
    {
        const Vector3& p = light->getDerivedPosition();
        d3dLight.Position = D3DVECTOR{p.x, p.y, p.z};
    }
    if (light->getType() != Light::LT_POINT)
    {
        const Vector3& d = light->getDerivedDirection();
        d3dLight.Direction = D3DVECTOR{d.x, d.y, d.z};
    }
    d3dLight.Range = light->getAttenuationRange();
    d3dLight.Attenuation0 = light->getAttenuationConstant();
    d3dLight.Attenuation1 = light->getAttenuationLinear();
    d3dLight.Attenuation2 = light->getAttenuationQuadric();
    HRESULT hr = device->SetLight(DWORD(index), &d3dLight);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to set light details", source);
    hr = device->LightEnable(DWORD(index), TRUE);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to enable light", source);
}

void D3D9RenderSystem::_useLights(const LightList& lightList, uint16_t limit)
{
    // The device lights eight at most: a larger limit would write slots it never uses.
    limit = std::min<uint16_t>(limit, uint16_t(MAX_LIGHTS));
    size_t i = 0;
    for (; i < limit && i < lightList.size(); ++i)
        setD3D9Light(i, lightList[i]);
    for (; i < currentLights; ++i)
        setD3D9Light(i, nullptr);
    currentLights = uint16_t(std::min<size_t>(limit, lightList.size()));
}

void D3D9RenderSystem::setLightingEnabled(bool enabled)
{
    setRenderStateOrThrow(D3DRS_LIGHTING, enabled, "Failed to set render state D3DRS_LIGHTING",
                          "D3D9RenderSystem::setLightingEnabled");
}

void D3D9RenderSystem::setShadingType(ShadeOptions so)
{
    setRenderStateOrThrow(D3DRS_SHADEMODE, D3D9Mappings::get(so), "Failed to set render stat D3DRS_SHADEMODE",
                          "D3D9RenderSystem::setShadingType");
}

void D3D9RenderSystem::setAmbientLight(float r, float g, float b)
{
    // Each component times 255 with only its low byte kept: no clamping.
    auto byte = [](float v) { return DWORD(uint32_t(int32_t(v * 255.0f)) & 0xFF); };
    const DWORD value = 0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(b);
    setRenderStateOrThrow(D3DRS_AMBIENT, value, "Failed to set render stat D3DRS_AMBIENT",
                          "D3D9RenderSystem::setAmbientLight");
}

// Texture units.

void D3D9RenderSystem::_setTexture(size_t unit, bool enabled, const TVelaName& textureName)
{
    TexturePtr texture = textureManager ? textureManager->getTexture(textureName) : TexturePtr();
    if (!texture && activeRenderTarget)
    {
        IDirect3DBaseTexture9* targetTexture = nullptr;
        activeRenderTarget->getCustomAttribute(textureName, &targetTexture);
        if (targetTexture)
        {
            const HRESULT hr = device->SetTexture(DWORD(unit), targetTexture);
            if (hr != D3D_OK)
                VELA_D3D9_EXCEPT(hr, "Unable to set texture 'MRT0X' in D3D9", "D3D9RenderSystem::_setTexture");
            texStageDesc[unit].pTex = targetTexture;
            texStageDesc[unit].texType = D3D9Mappings::D3D_TEX_TYPE_NORMAL;
            return;
        }
    }
    _setTexture(unit, enabled, texture);
}

void D3D9RenderSystem::_setTexture(size_t unit, bool enabled, const TexturePtr& tex)
{
    const char* source = "D3D9RenderSystem::_setTexture";
    sD3DTextureStageDesc& stage = texStageDesc[unit];
    if (enabled && tex)
    {
        auto* texture = static_cast<D3D9Texture*>(tex.get());
        if (!texture->isDDSLinkReady())
            skipNextRender = true;
        IDirect3DBaseTexture9* d3dTexture = texture->getTexture();
        if (d3dTexture != stage.pTex)
        {
            const HRESULT hr = device->SetTexture(DWORD(unit), d3dTexture);
            if (hr != D3D_OK)
                VELA_D3D9_EXCEPT(hr, "Unable to set texture '" + tex->getName().toString() + "' in D3D9", source);
            stage.pTex = d3dTexture;
            stage.texType = D3D9Mappings::get(tex->getTextureType());
        }
        return;
    }
    const String text = "Unable to disable texture '" + std::to_string(unit) + "' in D3D9";
    if (stage.pTex)
    {
        const HRESULT hr = device->SetTexture(DWORD(unit), nullptr);
        if (hr != D3D_OK)
            VELA_D3D9_EXCEPT(hr, text, source);
    }
    const HRESULT hr = __SetTextureStageState(DWORD(unit), D3DTSS_COLOROP, D3DTOP_DISABLE);
    if (hr != D3D_OK)
        VELA_D3D9_EXCEPT(hr, text, source);
    stage.pTex = nullptr;
    stage.autoTexCoordType = TEXCALC_NONE;
    stage.coordIndex = 0;
    stage.texType = D3D9Mappings::D3D_TEX_TYPE_NORMAL;
}

void D3D9RenderSystem::_setVertexTexture(size_t unit, const TexturePtr& tex)
{
    const char* source = "D3D9RenderSystem::_setVertexTexture";
    sD3DTextureStageDesc& stage = texStageDesc[unit];
    const DWORD sampler = D3DVERTEXTEXTURESAMPLER0 + DWORD(unit);
    if (tex)
    {
        IDirect3DBaseTexture9* d3dTexture = static_cast<D3D9Texture*>(tex.get())->getTexture();
        if (d3dTexture != stage.pVertexTex)
        {
            const HRESULT hr = device->SetTexture(sampler, d3dTexture);
            if (hr != D3D_OK)
                VELA_D3D9_EXCEPT(hr, "Unable to set vertex texture '" + tex->getName().toString() + "' in D3D9",
                                 source);
            stage.pVertexTex = d3dTexture;
        }
        return;
    }
    if (stage.pVertexTex)
    {
        const HRESULT hr = device->SetTexture(sampler, nullptr);
        if (hr != D3D_OK)
            VELA_D3D9_EXCEPT(hr, "Unable to disable vertex texture '" + std::to_string(unit) + "' in D3D9", source);
    }
    stage.pVertexTex = nullptr;
}

void D3D9RenderSystem::_disableTextureUnit(size_t unit)
{
    _setTexture(unit, false, TexturePtr());
    _setVertexTexture(unit, TexturePtr());
}

void D3D9RenderSystem::_setTextureCoordSet(size_t unit, size_t index)
{
    sD3DTextureStageDesc& stage = texStageDesc[unit];
    if (vertexProgramBound)
        index = unit;
    else
        index = std::min<size_t>(index, 7); // eight coordinate sets: a higher one would run into the flags
    stage.coordIndex = index;
    const DWORD value =
        vertexProgramBound ? DWORD(unit) : D3D9Mappings::get(stage.autoTexCoordType, caps) | DWORD(index);
    const HRESULT hr = __SetTextureStageState(DWORD(unit), D3DTSS_TEXCOORDINDEX, value);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to set texture coord. set index", "D3D9RenderSystem::_setTextureCoordSet");
}

void D3D9RenderSystem::_setTextureCoordCalculation(size_t unit, TexCoordCalcMethod method, const Frustum* frustum)
{
    sD3DTextureStageDesc& stage = texStageDesc[unit];
    stage.autoTexCoordType = method;
    stage.frustum = frustum;
    const DWORD value = vertexProgramBound ? DWORD(unit) : D3D9Mappings::get(method, caps) | DWORD(stage.coordIndex);
    const HRESULT hr = __SetTextureStageState(DWORD(unit), D3DTSS_TEXCOORDINDEX, value);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to set texture auto tex.coord. generation mode",
                         "D3D9RenderSystem::_setTextureCoordCalculation");
}

void D3D9RenderSystem::_setTextureBlendMode(size_t unit, const LayerBlendModeEx& bm)
{
    const char* source = "D3D9RenderSystem::_setTextureBlendMode";
    const DWORD stage = DWORD(unit);
    if (bm.blendType != LBT_COLOUR && bm.blendType != LBT_ALPHA)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid blend type", source);
    const D3DTEXTURESTAGESTATETYPE opState = D3D9Mappings::get(bm.blendType);
    const bool colour = bm.blendType == LBT_COLOUR;

    HRESULT hr;
    if (bm.operation == LBX_BLEND_MANUAL)
    {
        hr = __SetRenderState(D3DRS_TEXTUREFACTOR, roundedColour(ColourValue(0, 0, 0, bm.factor)));
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Failed to set manual factor", source);
    }
    hr = __SetTextureStageState(stage, opState, D3D9Mappings::get(bm.operation, caps));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set operation", source);

    // One argument: its state, the manual colour it would read, its source.
    auto argument = [&](int which, LayerBlendSource src, const ColourValue& colourArg, float alphaArg)
    {
        D3DTEXTURESTAGESTATETYPE state;
        ColourValue manual;
        if (colour)
        {
            state = which == 0 ? D3DTSS_COLORARG1 : D3DTSS_COLORARG2;
            manual = colourArg;
            manualBlendColours[unit][which] = manual;
        }
        else
        {
            state = which == 0 ? D3DTSS_ALPHAARG1 : D3DTSS_ALPHAARG2;
            manual = manualBlendColours[unit][which];
            manual.a = alphaArg;
        }
        if (src == LBS_MANUAL)
        {
            hr = perStageConstantSupport ? __SetTextureStageState(stage, D3DTSS_CONSTANT, roundedColour(manual))
                                         : __SetRenderState(D3DRS_TEXTUREFACTOR, roundedColour(manual));
            if (hr < 0)
                VELA_D3D9_EXCEPT(hr, "Failed to set manual factor", source);
        }
        hr = __SetTextureStageState(stage, state, D3D9Mappings::get(src, perStageConstantSupport));
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, which == 0 ? "Failed to set source1" : "Failed to set source 2", source);
    };
    argument(0, bm.source1, bm.colourArg1, bm.alphaArg1);
    argument(1, bm.source2, bm.colourArg2, bm.alphaArg2);

    if (bm.operation == LBX_BLEND_DIFFUSE_COLOUR && (caps.TextureOpCaps & D3DTEXOPCAPS_LERP))
    {
        hr = __SetTextureStageState(stage, colour ? D3DTSS_COLORARG0 : D3DTSS_ALPHAARG0, D3DTA_DIFFUSE);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Failed to set lerp source 0", source);
    }
}

void D3D9RenderSystem::_setTextureUnitFiltering(size_t unit, FilterType ftype, FilterOptions filter)
{
    const HRESULT hr = __SetSamplerState(DWORD(unit), D3D9Mappings::get(ftype),
                                         D3D9Mappings::get(ftype, filter, caps, texStageDesc[unit].texType));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set texture filter ", "D3D9RenderSystem::_setTextureUnitFiltering");
}

void D3D9RenderSystem::_setTextureLayerAnisotropy(size_t unit, unsigned int maxAnisotropy)
{
    if (maxAnisotropy > caps.MaxAnisotropy)
        maxAnisotropy = caps.MaxAnisotropy;
    __SetSamplerState(DWORD(unit), D3DSAMP_MAXANISOTROPY, maxAnisotropy);
}

void D3D9RenderSystem::_setTextureAddressingMode(size_t unit, const UVWAddressingMode& uvw)
{
    const char* source = "D3D9RenderSystem::_setTextureAddressingMode";
    HRESULT hr = __SetSamplerState(DWORD(unit), D3DSAMP_ADDRESSU, D3D9Mappings::get(uvw.u, caps));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set texture addressing mode for U", source);
    hr = __SetSamplerState(DWORD(unit), D3DSAMP_ADDRESSV, D3D9Mappings::get(uvw.v, caps));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set texture addressing mode for V", source);
    hr = __SetSamplerState(DWORD(unit), D3DSAMP_ADDRESSW, D3D9Mappings::get(uvw.w, caps));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set texture addressing mode for W", source);
}

void D3D9RenderSystem::_setTextureBorderColour(size_t unit, const ColourValue& colour)
{
    const HRESULT hr = __SetSamplerState(DWORD(unit), D3DSAMP_BORDERCOLOR, colour.getAsARGB());
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Failed to set texture border colour", "D3D9RenderSystem::_setTextureBorderColour");
}

void D3D9RenderSystem::_setTextureMipmapBias(size_t unit, float bias)
{
    if (!capabilities->hasCapability(RSC_MIPMAP_LOD_BIAS))
        return;
    const HRESULT hr = __SetSamplerState(DWORD(unit), D3DSAMP_MIPMAPLODBIAS, floatBits(bias));
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to set texture mipmap bias", "D3D9RenderSystem::_setTextureMipmapBias");
}

void D3D9RenderSystem::_setTextureMatrix(size_t unit, const Matrix4& xform)
{
    const char* source = "D3D9RenderSystem::_setTextureMatrix";
    const sD3DTextureStageDesc& stage = texStageDesc[unit];
    const TexCoordCalcMethod calc = stage.autoTexCoordType;
    // Clip space to image space.
    static const Matrix4 clipToImage(0.5f, 0, 0, 0.5f, 0, -0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);

    Matrix4 m = xform;
    if (calc == TEXCALC_ENVIRONMENT_MAP)
    {
        if (caps.VertexProcessingCaps & D3DVTXPCAPS_TEXGEN_SPHEREMAP)
        {
            Matrix4 flipY = Matrix4::IDENTITY;
            flipY[1][1] = -1;
            m = m * flipY;
        }
        else
        {
            m = m * clipToImage;
        }
    }
    else if (calc == TEXCALC_ENVIRONMENT_MAP_REFLECTION)
    {
        Matrix4 view = Matrix4::IDENTITY;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                view[i][j] = viewMatrix[j][i];
        m = m * view;
    }
    else if (calc == TEXCALC_PROJECTIVE_TEXTURE)
    {
        m = projectiveTextureMatrix(xform, clipToImage, stage.frustum);
    }
    if (calc != TEXCALC_NONE && calc != TEXCALC_PROJECTIVE_TEXTURE)
        for (int c = 0; c < 4; ++c)
            m[2][c] = -m[2][c];

    D3DXMATRIX d = D3D9Mappings::makeD3DXMatrix(m);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    HRESULT hr;
    if (d == identity)
    {
        hr = __SetTextureStageState(DWORD(unit), D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Unable to disable texture coordinate transform", source);
        return;
    }
    if (calc == TEXCALC_NONE && stage.texType == D3D9Mappings::D3D_TEX_TYPE_NORMAL)
    {
        std::swap(d._31, d._41);
        std::swap(d._32, d._42);
        std::swap(d._33, d._43);
        std::swap(d._34, d._44);
    }
    DWORD flags;
    const bool cubeOrVolume =
        stage.texType == D3D9Mappings::D3D_TEX_TYPE_CUBE || stage.texType == D3D9Mappings::D3D_TEX_TYPE_VOLUME;
    if (calc == TEXCALC_PROJECTIVE_TEXTURE)
    {
        if (stage.texType == D3D9Mappings::D3D_TEX_TYPE_NORMAL)
        {
            std::swap(d._13, d._14);
            std::swap(d._23, d._24);
            std::swap(d._33, d._34);
            std::swap(d._43, d._44);
            flags = D3DTTFF_PROJECTED | D3DTTFF_COUNT3;
        }
        else if (cubeOrVolume)
        {
            flags = D3DTTFF_PROJECTED | D3DTTFF_COUNT4;
        }
        else
        {
            flags = D3DTTFF_COUNT2;
        }
    }
    else
    {
        flags = cubeOrVolume ? D3DTTFF_COUNT3 : D3DTTFF_COUNT2;
    }
    hr = __SetTextureStageState(DWORD(unit), D3DTSS_TEXTURETRANSFORMFLAGS, flags);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to set texture coord. dimension", source);
    hr = device->SetTransform(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + unit), &d);
    if (hr < 0)
        VELA_D3D9_EXCEPT(hr, "Unable to set texture matrix", source);
}

// Small operations.

void D3D9RenderSystem::setHardwareCursorTexture(const TexturePtr& texture)
{
    auto buffer = texture->getBuffer(0, 0);
    auto* pixels = static_cast<D3D9HardwarePixelBuffer*>(buffer.get());
    device->SetCursorProperties(hardwareCursorHotSpotX, hardwareCursorHotSpotY, pixels->getSurface());
}

void D3D9RenderSystem::_setPointSpritesEnabled(bool enabled)
{
    __SetRenderState(D3DRS_POINTSPRITEENABLE, enabled);
}

void D3D9RenderSystem::_setPointParameters(Real size, bool attenuationEnabled, Real constant, Real linear,
                                           Real quadratic, Real minSize, Real maxSize)
{
    if (attenuationEnabled)
    {
        __SetRenderState(D3DRS_POINTSCALEENABLE, TRUE);
        __SetRenderState(D3DRS_POINTSCALE_A, floatBits(constant));
        __SetRenderState(D3DRS_POINTSCALE_B, floatBits(linear));
        __SetRenderState(D3DRS_POINTSCALE_C, floatBits(quadratic));
    }
    else
    {
        __SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
    }
    __SetRenderState(D3DRS_POINTSIZE, floatBits(size));
    __SetRenderState(D3DRS_POINTSIZE_MIN, floatBits(minSize));
    if (maxSize == 0.0f)
        maxSize = capabilities->getMaxPointSize();
    __SetRenderState(D3DRS_POINTSIZE_MAX, floatBits(maxSize));
}

void D3D9RenderSystem::setNormaliseNormals(bool normalise)
{
    __SetRenderState(D3DRS_NORMALIZENORMALS, normalise);
}

long D3D9RenderSystem::setClipPlane(uint16_t index, Real A, Real B, Real C, Real D)
{
    const float plane[4] = {A, B, C, D};
    return device->SetClipPlane(index, plane);
}

void D3D9RenderSystem::enableClipPlane(uint16_t index, bool enable)
{
    DWORD planes = 0;
    device->GetRenderState(D3DRS_CLIPPLANEENABLE, &planes);
    __SetRenderState(D3DRS_CLIPPLANEENABLE, enable ? planes | (1u << index) : planes & ~(1u << index));
}

bool D3D9RenderSystem::isMultiSampleAntiAliasEnabled()
{
    if (!primaryWindow || primaryWindow->getPresentationParameters()->MultiSampleType == D3DMULTISAMPLE_NONE)
        return false;
    DWORD value = 0;
    return device->GetRenderState(D3DRS_MULTISAMPLEANTIALIAS, &value) >= 0 && value == TRUE;
}

void D3D9RenderSystem::setMultiSampleAntiAlias(bool enabled)
{
    if (primaryWindow && primaryWindow->getPresentationParameters()->MultiSampleType != D3DMULTISAMPLE_NONE)
        __SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, enabled);
}

void D3D9RenderSystem::showHardwareCursor(bool show)
{
    device->ShowCursor(show);
}

void D3D9RenderSystem::setHardwareCursorPosition(int x, int y)
{
    device->SetCursorPosition(x, y, D3DCURSOR_IMMEDIATE_UPDATE);
}

size_t D3D9RenderSystem::getAvailableTextureMemory()
{
    return device ? device->GetAvailableTextureMem() : 0;
}

// Projections: depth 0 to 1 and left-handed for fixed function; GPU programs keep the right-handed form.

void D3D9RenderSystem::_convertProjectionMatrix(const Matrix4& matrix, Matrix4& dest, bool forGpuProgram)
{
    dest = matrix;
    for (int c = 0; c < 4; ++c)
        dest[2][c] = (dest[2][c] + dest[3][c]) / 2;
    if (!forGpuProgram)
        for (int r = 0; r < 4; ++r)
            dest[r][2] = -dest[r][2];
}

namespace
{

void farPlaneTerms(Real nearPlane, Real farPlane, Matrix4& dest, bool forGpuProgram)
{
    Real q, qn;
    if (farPlane == 0)
    {
        q = 1 - 0.00001f;
        qn = nearPlane * -(1 - 0.00001f);
    }
    else
    {
        q = farPlane / (farPlane - nearPlane);
        qn = -q * nearPlane;
    }
    if (forGpuProgram)
    {
        dest[2][2] = -q;
        dest[3][2] = -1.0f;
    }
    else
    {
        dest[2][2] = q;
        dest[3][2] = 1.0f;
    }
    dest[2][3] = qn;
}

Real signOf(Real v)
{
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

} // namespace

void D3D9RenderSystem::_makeProjectionMatrix(Real left, Real right, Real bottom, Real top, Real nearPlane,
                                             Real farPlane, Matrix4& dest, bool forGpuProgram)
{
    if (!forGpuProgram)
    {
        const Real offsetX = left + right;
        const Real offsetY = top + bottom;
        left -= offsetX;
        right -= offsetX;
        top -= offsetY;
        bottom -= offsetY;
    }
    const Real width = right - left;
    const Real height = top - bottom;
    dest = Matrix4::ZERO;
    dest[0][0] = 2 * nearPlane / width;
    dest[0][2] = (right + left) / width;
    dest[1][1] = 2 * nearPlane / height;
    dest[1][2] = (top + bottom) / height;
    farPlaneTerms(nearPlane, farPlane, dest, forGpuProgram);
}

void D3D9RenderSystem::_makeProjectionMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                                             bool forGpuProgram)
{
    const Real h = 1 / std::tan(fovy / 2);
    const Real w = h / aspect;
    dest = Matrix4::ZERO;
    dest[0][0] = w;
    dest[1][1] = h;
    farPlaneTerms(nearPlane, farPlane, dest, forGpuProgram);
}

void D3D9RenderSystem::_makeOrthoMatrix(Real fovy, Real aspect, Real nearPlane, Real farPlane, Matrix4& dest,
                                        bool forGpuProgram)
{
    const Real t = std::tan(fovy / 2);
    dest = Matrix4::ZERO;
    dest[0][0] = 1 / (t * aspect * nearPlane);
    dest[1][1] = 1 / (t * nearPlane);
    Real q = farPlane == 0 ? 0 : 1 / (farPlane - nearPlane);
    dest[2][2] = forGpuProgram ? -q : q;
    dest[2][3] = -nearPlane / (farPlane - nearPlane);
    dest[3][3] = 1;
}

void D3D9RenderSystem::_applyObliqueDepthProjection(Matrix4& matrix, const Plane& plane, bool forGpuProgram)
{
    const Real x = plane.normal.x, y = plane.normal.y, z = plane.normal.z, d = plane.d;
    const Real qx = signOf(x) / matrix[0][0];
    const Real qy = signOf(y) / matrix[1][1];
    const Real qw = forGpuProgram ? (1 - matrix[2][2]) / matrix[2][3] : (1 + matrix[2][2]) / matrix[2][3];
    const Real s = 1 / (x * qx + y * qy + z + d * qw);
    matrix[2][0] = x * s;
    matrix[2][1] = y * s;
    matrix[2][2] = forGpuProgram ? z * s : -z * s;
    matrix[2][3] = d * s;
}

} // namespace Vela
