// Everything the device remembers between calls: a full copy of every render, sampler and texture-stage state,
// transforms, lights, material, clip planes, bindings and shader constants. Every Get answers from here.
#pragma once

#include "core/Object.h"

#include <array>
#include <unordered_map>

namespace plat::d3d9
{

class Image;
class SurfaceBase;
class BufferCore;
class VertexDeclaration;
class Shader;

inline constexpr unsigned kStages = 8;    // fixed-function texture stages
inline constexpr unsigned kSamplers = 21; // 16 pixel, the displacement map, 4 vertex samplers
inline constexpr unsigned kPixelSamplers = 16;
inline constexpr unsigned kStreams = 16;
inline constexpr unsigned kRenderTargets = 4;
inline constexpr unsigned kClipPlanes = 6;
inline constexpr unsigned kVertexFloats = 256;
inline constexpr unsigned kPixelFloats = 224;
inline constexpr unsigned kIntConstants = 16;
inline constexpr unsigned kBoolConstants = 16;
inline constexpr unsigned kMaxActiveLights = 8;

// Sampler slot of a Direct3D sampler number; -1 when there is none.
inline int samplerSlot(DWORD sampler)
{
    if (sampler < kPixelSamplers)
        return int(sampler);
    if (sampler >= D3DDMAPSAMPLER && sampler <= D3DVERTEXTEXTURESAMPLER3)
        return int(kPixelSamplers + (sampler - D3DDMAPSAMPLER));
    return -1;
}

struct LightSlot
{
    D3DLIGHT9 light;
    bool enabled = false;
};

struct StreamSource
{
    Held<BufferCore> buffer;
    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    UINT offset = 0;
    UINT stride = 0;
    UINT frequency = 1;
};

struct BoundSurface
{
    Held<Image> owner; // the image (or texture) that keeps the surface alive
    SurfaceBase* surface = nullptr;
    void reset(SurfaceBase* s);
};

struct State
{
    std::array<DWORD, D3D_RENDERSTATE_COUNT> renderStates{};
    std::array<std::array<DWORD, D3D_TEXTURESTAGESTATE_COUNT>, kStages> stageStates{};
    std::array<std::array<DWORD, D3D_SAMPLERSTATE_COUNT>, kSamplers> samplerStates{};
    D3DMATRIX view{}, projection{};
    std::array<D3DMATRIX, 8> textureMatrices{};
    std::array<D3DMATRIX, 256> world{};
    D3DMATERIAL9 material{};
    std::unordered_map<DWORD, LightSlot> lights;
    std::array<DWORD, kMaxActiveLights> activeLights{};
    unsigned activeLightCount = 0;
    float clipPlanes[kClipPlanes][4] = {};
    D3DVIEWPORT9 viewport{};
    RECT scissor{};
    std::array<Held<Image>, kSamplers> textures;
    std::array<IDirect3DBaseTexture9*, kSamplers> textureInterfaces{};
    std::array<StreamSource, kStreams> streams;
    Held<BufferCore> indices;
    IDirect3DIndexBuffer9* indexBuffer = nullptr;
    Held<VertexDeclaration> declaration;
    DWORD fvf = 0;
    Held<Shader> vertexShader, pixelShader;
    IDirect3DVertexShader9* vertexShaderInterface = nullptr;
    IDirect3DPixelShader9* pixelShaderInterface = nullptr;
    float vsFloat[kVertexFloats][4] = {};
    int vsInt[kIntConstants][4] = {};
    BOOL vsBool[kBoolConstants] = {};
    float psFloat[kPixelFloats][4] = {};
    int psInt[kIntConstants][4] = {};
    BOOL psBool[kBoolConstants] = {};
    std::array<BoundSurface, kRenderTargets> renderTargets;
    BoundSurface depthStencil;
    D3DCLIPSTATUS9 clipStatus{};
    UINT currentPalette = 0xFFFF;
    float nPatchSegments = 0;
    BOOL softwareVertexProcessing = FALSE;
};

// Sets every state to its Direct3D 9 default (zEnable: whether there is an automatic depth-stencil surface) and
// releases every binding.
void resetState(State& state, bool zEnable);

float asFloat(DWORD v);
DWORD asDword(float f);

} // namespace plat::d3d9
