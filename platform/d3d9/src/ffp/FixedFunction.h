// The fixed-function pipeline as generated GLSL: the device reduces its state to a vertex key and a fragment key
// (everything that changes the program), and one program is generated per distinct key; the rest of the state
// goes to uniform blocks (Blocks.h).
#pragma once

#include "plat/d3d9ext.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace plat::d3d9
{

// Keys are plain bytes, compared and hashed as such; fields that do not matter are zero.
struct VertexKey
{
    uint8_t positionT = 0; // pre-transformed positions
    uint8_t normal = 0;
    uint8_t colour[2] = {};
    uint8_t pointSize = 0; // per-vertex point size
    uint8_t lighting = 0;
    uint8_t specular = 0;
    uint8_t localViewer = 0;
    uint8_t normalize = 0;
    uint8_t materialSource[4] = {}; // diffuse, ambient, specular, emissive: D3DMCS_*
    uint8_t lightType[8] = {};      // D3DLIGHTTYPE of the active lights, 0 past the last
    uint8_t fog = 0;                // 0 none, 1 from specular alpha, 2 exp, 3 exp2, 4 linear (per vertex), 5 table
    uint8_t rangeFog = 0;
    uint8_t pointScale = 0;
    uint8_t texInputDims[8] = {}; // components of each input coordinate set (0: absent)
    uint8_t stages = 0;           // coordinate outputs written
    struct Stage
    {
        uint8_t source = 0; // coordinate set
        uint8_t gen = 0;    // D3DTSS_TCI_* >> 16
        uint8_t count = 0;  // transform count (0: no transform)
        uint8_t projected = 0;
    } stage[8];
    uint8_t clipping = 0; // user clip planes in use
};

struct FragmentKey
{
    struct Stage
    {
        uint8_t colourOp = 0; // D3DTOP_*, 0 past the last stage
        uint8_t colourArg[3] = {};
        uint8_t alphaOp = 0;
        uint8_t alphaArg[3] = {};
        uint8_t resultTemp = 0;
        uint8_t texture = 0;       // SamplerKind of the bound texture
        uint8_t projectDivide = 0; // component (1..4) to divide by, 0 for none
        uint8_t pad = 0;
    } stage[8];
    uint8_t alphaFunc = 0; // D3DCMPFUNC, 0 when the test is off
    uint8_t fog = 0;       // 0 none, 1 interpolated factor, 2 table exp, 3 table exp2, 4 table linear
    uint8_t specular = 0;
    uint8_t flat = 0;
    uint8_t pointSprite = 0;
    uint8_t pad[3] = {};
};

template <class Key>
bool keyEqual(const Key& a, const Key& b)
{
    return std::memcmp(&a, &b, sizeof(Key)) == 0;
}

template <class Key>
size_t keyHash(const Key& k)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&k);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(Key); ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return static_cast<size_t>(h);
}

template <class Key>
struct KeyHash
{
    size_t operator()(const Key& k) const { return keyHash(k); }
};
template <class Key>
struct KeyEqual
{
    bool operator()(const Key& a, const Key& b) const { return keyEqual(a, b); }
};

// GLSL 4.50 of the programs; inputs receives the usage of each vertex input location.
std::string generateVertexProgram(const VertexKey& key, std::vector<ShaderInput>* inputs);
std::string generateFragmentProgram(const FragmentKey& key);

// Preludes of the programs handed in through the GLSL form (plat/d3d9ext.h).
std::string vertexShaderPrelude();
std::string pixelShaderPrelude(const std::vector<SamplerKind>& samplers);

// The shared epilogue function d3dPosition and the device block.
std::string positionEpilogue(bool fixedFunction);

} // namespace plat::d3d9
