// The render-state vocabulary that materials name and render systems apply: blending, comparisons, culling,
// shading, fog, filtering, texture addressing and the texture layer blend modes. The numbers are stored in
// material streams and scripts, so they never change.
#pragma once

#include "vela/ColourValue.h"

#include <cstdint>

namespace Vela
{

enum SceneBlendType
{
    SBT_TRANSPARENT_ALPHA = 0,
    SBT_TRANSPARENT_COLOUR = 1,
    SBT_ADD = 2,
    SBT_MODULATE = 3,
    SBT_REPLACE = 4
};

enum SceneBlendFactor
{
    SBF_ONE = 0,
    SBF_ZERO = 1,
    SBF_DEST_COLOUR = 2,
    SBF_SOURCE_COLOUR = 3,
    SBF_ONE_MINUS_DEST_COLOUR = 4,
    SBF_ONE_MINUS_SOURCE_COLOUR = 5,
    SBF_DEST_ALPHA = 6,
    SBF_SOURCE_ALPHA = 7,
    SBF_ONE_MINUS_DEST_ALPHA = 8,
    SBF_ONE_MINUS_SOURCE_ALPHA = 9
};

enum CompareFunction
{
    CMPF_ALWAYS_FAIL = 0,
    CMPF_ALWAYS_PASS = 1,
    CMPF_LESS = 2,
    CMPF_LESS_EQUAL = 3,
    CMPF_EQUAL = 4,
    CMPF_NOT_EQUAL = 5,
    CMPF_GREATER_EQUAL = 6,
    CMPF_GREATER = 7
};

// Hardware culling by vertex winding.
enum CullingMode
{
    CULL_NONE = 1,
    CULL_CLOCKWISE = 2,
    CULL_ANTICLOCKWISE = 3
};

// Culling done by the engine before the hardware sees the geometry.
enum ManualCullingMode
{
    MANUAL_CULL_NONE = 1,
    MANUAL_CULL_BACK = 2,
    MANUAL_CULL_FRONT = 3
};

enum ShadeOptions
{
    SO_FLAT = 0,
    SO_GOURAUD = 1,
    SO_PHONG = 2
};

enum PolygonMode
{
    PM_POINTS = 1,
    PM_WIREFRAME = 2,
    PM_SOLID = 3
};

enum FogMode
{
    FOG_NONE = 0,
    FOG_EXP = 1,
    FOG_EXP2 = 2,
    FOG_LINEAR = 3
};

// Which surface colours follow the vertex colour.
enum TrackVertexColourEnum : uint32_t
{
    TVC_NONE = 0,
    TVC_AMBIENT = 1,
    TVC_DIFFUSE = 2,
    TVC_SPECULAR = 4,
    TVC_EMISSIVE = 8
};

enum StencilOperation
{
    SOP_KEEP = 0,
    SOP_ZERO = 1,
    SOP_REPLACE = 2,
    SOP_INCREMENT = 3,
    SOP_DECREMENT = 4,
    SOP_INCREMENT_WRAP = 5,
    SOP_DECREMENT_WRAP = 6,
    SOP_INVERT = 7
};

enum FrameBufferType : uint32_t
{
    FBT_COLOUR = 1,
    FBT_DEPTH = 2,
    FBT_STENCIL = 4
};

// Which of the three texture filters.
enum FilterType
{
    FT_MIN = 0,
    FT_MAG = 1,
    FT_MIP = 2
};

enum FilterOptions
{
    FO_NONE = 0,
    FO_POINT = 1,
    FO_LINEAR = 2,
    FO_ANISOTROPIC = 3
};

// The filtering presets: (min, mag, mip) = (point, point, none), (linear, linear, point), (linear, linear,
// linear), (anisotropic, anisotropic, linear).
enum TextureFilterOptions
{
    TFO_NONE = 0,
    TFO_BILINEAR = 1,
    TFO_TRILINEAR = 2,
    TFO_ANISOTROPIC = 3
};

enum TextureAddressingMode
{
    TAM_WRAP = 0,
    TAM_MIRROR = 1,
    TAM_CLAMP = 2,
    TAM_BORDER = 3
};

struct UVWAddressingMode
{
    TextureAddressingMode u = TAM_WRAP;
    TextureAddressingMode v = TAM_WRAP;
    TextureAddressingMode w = TAM_WRAP;
};

// Generated texture coordinates.
enum TexCoordCalcMethod
{
    TEXCALC_NONE = 0,
    TEXCALC_ENVIRONMENT_MAP = 1,
    TEXCALC_ENVIRONMENT_MAP_PLANAR = 2,
    TEXCALC_ENVIRONMENT_MAP_REFLECTION = 3,
    TEXCALC_ENVIRONMENT_MAP_NORMAL = 4,
    TEXCALC_PROJECTIVE_TEXTURE = 5
};

enum LayerBlendType
{
    LBT_COLOUR = 0,
    LBT_ALPHA = 1
};

// The simple colour operations of a texture layer.
enum LayerBlendOperation
{
    LBO_REPLACE = 0,
    LBO_ADD = 1,
    LBO_MODULATE = 2,
    LBO_ALPHA_BLEND = 3
};

enum LayerBlendOperationEx
{
    LBX_SOURCE1 = 0,
    LBX_SOURCE2 = 1,
    LBX_MODULATE = 2,
    LBX_MODULATE_X2 = 3,
    LBX_MODULATE_X4 = 4,
    LBX_ADD = 5,
    LBX_ADD_SIGNED = 6,
    LBX_ADD_SMOOTH = 7,
    LBX_SUBTRACT = 8,
    LBX_BLEND_DIFFUSE_ALPHA = 9,
    LBX_BLEND_TEXTURE_ALPHA = 10,
    LBX_BLEND_CURRENT_ALPHA = 11,
    LBX_BLEND_MANUAL = 12,
    LBX_DOTPRODUCT = 13,
    LBX_BLEND_DIFFUSE_COLOUR = 14
};

enum LayerBlendSource
{
    LBS_CURRENT = 0,
    LBS_TEXTURE = 1,
    LBS_DIFFUSE = 2,
    LBS_SPECULAR = 3,
    LBS_MANUAL = 4
};

// One colour or alpha combination of a texture layer.
struct LayerBlendModeEx
{
    LayerBlendType blendType = LBT_COLOUR;
    LayerBlendOperationEx operation = LBX_MODULATE;
    LayerBlendSource source1 = LBS_TEXTURE;
    LayerBlendSource source2 = LBS_CURRENT;
    ColourValue colourArg1{1.0f, 1.0f, 1.0f, 1.0f};
    ColourValue colourArg2{1.0f, 1.0f, 1.0f, 1.0f};
    float alphaArg1 = 1.0f;
    float alphaArg2 = 1.0f;
    float factor = 0.0f;

    bool operator==(const LayerBlendModeEx& o) const
    {
        if (blendType != o.blendType)
            return false;
        if (operation != o.operation || source1 != o.source1 || source2 != o.source2 || factor != o.factor)
            return false;
        if (blendType == LBT_COLOUR)
            return colourArg1 == o.colourArg1 && colourArg2 == o.colourArg2;
        return alphaArg1 == o.alphaArg1 && alphaArg2 == o.alphaArg2;
    }
    bool operator!=(const LayerBlendModeEx& o) const { return !(*this == o); }
};

enum GpuProgramType
{
    GPT_VERTEX_PROGRAM = 0,
    GPT_FRAGMENT_PROGRAM = 1
};

} // namespace Vela
