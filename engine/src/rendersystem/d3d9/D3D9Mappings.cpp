#include "vela/D3D9Mappings.h"

namespace Vela
{

using namespace plat;

namespace
{

// Engine formats with a Direct3D equal; the reverse mapping reads the same table.
struct FormatPair
{
    PixelFormat engine;
    D3DFORMAT d3d;
};

constexpr FormatPair kFormats[] = {
    {PF_L8, D3DFMT_L8},
    {PF_L16, D3DFMT_L16},
    {PF_A8, D3DFMT_A8},
    {PF_A4L4, D3DFMT_A4L4},
    {PF_BYTE_LA, D3DFMT_A8L8},
    {PF_R5G6B5, D3DFMT_R5G6B5},
    {PF_A4R4G4B4, D3DFMT_A4R4G4B4},
    {PF_A1R5G5B5, D3DFMT_A1R5G5B5},
    {PF_R8G8B8, D3DFMT_R8G8B8},
    {PF_A8R8G8B8, D3DFMT_A8R8G8B8},
    {PF_A8B8G8R8, D3DFMT_A8B8G8R8},
    {PF_A2R10G10B10, D3DFMT_A2R10G10B10},
    {PF_A2B10G10R10, D3DFMT_A2B10G10R10},
    {PF_DXT1, D3DFMT_DXT1},
    {PF_DXT2, D3DFMT_DXT2},
    {PF_DXT3, D3DFMT_DXT3},
    {PF_DXT4, D3DFMT_DXT4},
    {PF_DXT5, D3DFMT_DXT5},
    {PF_FLOAT16_RGBA, D3DFMT_A16B16G16R16F},
    {PF_FLOAT32_RGBA, D3DFMT_A32B32G32R32F},
    {PF_X8R8G8B8, D3DFMT_X8R8G8B8},
    {PF_X8B8G8R8, D3DFMT_X8B8G8R8},
    {PF_SHORT_RGBA, D3DFMT_A16B16G16R16},
    {PF_R3G3B2, D3DFMT_R3G3B2},
    {PF_FLOAT16_R, D3DFMT_R16F},
    {PF_FLOAT32_R, D3DFMT_R32F},
    {PF_SHORT_GR, D3DFMT_G16R16},
    {PF_FLOAT16_GR, D3DFMT_G16R16F},
    {PF_FLOAT32_GR, D3DFMT_G32R32F},
};

constexpr DWORD kNoValue = 0x7fffffff;

bool dynamicDiscardable(HardwareBuffer::Usage usage)
{
    return (usage & HardwareBuffer::HBU_DYNAMIC) && (usage & HardwareBuffer::HBU_DISCARDABLE);
}

} // namespace

D3DFORMAT D3D9Mappings::_getPF(PixelFormat format)
{
    for (const FormatPair& pair : kFormats)
        if (pair.engine == format)
            return pair.d3d;
    return D3DFMT_UNKNOWN;
}

PixelFormat D3D9Mappings::_getPF(D3DFORMAT format)
{
    for (const FormatPair& pair : kFormats)
        if (pair.d3d == format)
            return pair.engine;
    return PF_UNKNOWN;
}

PixelFormat D3D9Mappings::_getClosestSupportedPF(PixelFormat format)
{
    if (_getPF(format) != D3DFMT_UNKNOWN)
        return format;
    switch (format)
    {
    case PF_B5G6R5:
        return PF_R5G6B5;
    case PF_B8G8R8:
        return PF_R8G8B8;
    case PF_FLOAT16_RGB:
        return PF_FLOAT16_RGBA;
    case PF_FLOAT32_RGB:
        return PF_FLOAT32_RGBA;
    case PF_SHORT_RGB:
        return PF_SHORT_RGBA;
    default:
        return PF_A8R8G8B8;
    }
}

D3DDECLTYPE D3D9Mappings::get(VertexElementType type)
{
    switch (type)
    {
    case VET_FLOAT1:
        return D3DDECLTYPE_FLOAT1;
    case VET_FLOAT2:
        return D3DDECLTYPE_FLOAT2;
    case VET_FLOAT3:
        return D3DDECLTYPE_FLOAT3;
    case VET_FLOAT4:
        return D3DDECLTYPE_FLOAT4;
    case VET_COLOUR:
    case VET_COLOUR_ARGB:
    case VET_COLOUR_ABGR:
        return D3DDECLTYPE_D3DCOLOR;
    case VET_SHORT2:
        return D3DDECLTYPE_SHORT2;
    case VET_SHORT4:
        return D3DDECLTYPE_SHORT4;
    case VET_UBYTE4:
        return D3DDECLTYPE_UBYTE4;
    default:
        return D3DDECLTYPE_FLOAT3;
    }
}

D3DDECLUSAGE D3D9Mappings::get(VertexElementSemantic semantic)
{
    switch (semantic)
    {
    case VES_BLEND_WEIGHTS:
        return D3DDECLUSAGE_BLENDWEIGHT;
    case VES_BLEND_INDICES:
        return D3DDECLUSAGE_BLENDINDICES;
    case VES_NORMAL:
        return D3DDECLUSAGE_NORMAL;
    case VES_DIFFUSE:
    case VES_SPECULAR:
        return D3DDECLUSAGE_COLOR;
    case VES_TEXTURE_COORDINATES:
        return D3DDECLUSAGE_TEXCOORD;
    case VES_BINORMAL:
        return D3DDECLUSAGE_BINORMAL;
    case VES_TANGENT:
        return D3DDECLUSAGE_TANGENT;
    default:
        return D3DDECLUSAGE_POSITION;
    }
}

D3DLIGHTTYPE D3D9Mappings::get(Light::LightTypes type)
{
    switch (type)
    {
    case Light::LT_POINT:
        return D3DLIGHT_POINT;
    case Light::LT_DIRECTIONAL:
        return D3DLIGHT_DIRECTIONAL;
    case Light::LT_SPOTLIGHT:
        return D3DLIGHT_SPOT;
    default:
        return D3DLIGHTTYPE(0x7fffffff);
    }
}

DWORD D3D9Mappings::get(HardwareBuffer::Usage usage)
{
    DWORD result = 0;
    if (dynamicDiscardable(usage))
        result |= D3DUSAGE_DYNAMIC;
    if (usage & HardwareBuffer::HBU_WRITE_ONLY)
        result |= D3DUSAGE_WRITEONLY;
    return result;
}

DWORD D3D9Mappings::get(HardwareBuffer::LockOptions options, HardwareBuffer::Usage usage)
{
    const auto low = HardwareBuffer::Usage(usage & 0xFF);
    switch (options)
    {
    case HardwareBuffer::HBL_DISCARD:
        return dynamicDiscardable(low) ? D3DLOCK_DISCARD : 0;
    case HardwareBuffer::HBL_READ_ONLY:
        return (low & HardwareBuffer::HBU_WRITE_ONLY) ? 0 : D3DLOCK_READONLY;
    case HardwareBuffer::HBL_NO_OVERWRITE:
        return dynamicDiscardable(low) ? D3DLOCK_NOOVERWRITE : 0;
    default:
        return 0;
    }
}

D3DFORMAT D3D9Mappings::get(HardwareIndexBuffer::IndexType type)
{
    return type == HardwareIndexBuffer::IT_32BIT ? D3DFMT_INDEX32 : D3DFMT_INDEX16;
}

D3D9Mappings::eD3DTexType D3D9Mappings::get(TextureType type)
{
    switch (type)
    {
    case TEX_TYPE_1D:
    case TEX_TYPE_2D:
        return D3D_TEX_TYPE_NORMAL;
    case TEX_TYPE_3D:
        return D3D_TEX_TYPE_VOLUME;
    case TEX_TYPE_CUBE_MAP:
        return D3D_TEX_TYPE_CUBE;
    default:
        return D3D_TEX_TYPE_NONE;
    }
}

D3DSAMPLERSTATETYPE D3D9Mappings::get(FilterType type)
{
    switch (type)
    {
    case FT_MAG:
        return D3DSAMP_MAGFILTER;
    case FT_MIP:
        return D3DSAMP_MIPFILTER;
    default:
        return D3DSAMP_MINFILTER;
    }
}

DWORD D3D9Mappings::get(FilterType type, FilterOptions options, const D3DCAPS9& caps, eD3DTexType texType)
{
    DWORD capsWord;
    switch (texType)
    {
    case D3D_TEX_TYPE_CUBE:
        capsWord = caps.CubeTextureFilterCaps;
        break;
    case D3D_TEX_TYPE_VOLUME:
        capsWord = caps.VolumeTextureFilterCaps;
        break;
    default:
        capsWord = caps.TextureFilterCaps;
        break;
    }
    if (options > FO_ANISOTROPIC)
        return 0;
    switch (type)
    {
    case FT_MIN:
    case FT_MAG:
    {
        const bool min = type == FT_MIN;
        const DWORD anisotropic = min ? D3DPTFILTERCAPS_MINFANISOTROPIC : D3DPTFILTERCAPS_MAGFANISOTROPIC;
        const DWORD linear = min ? D3DPTFILTERCAPS_MINFLINEAR : D3DPTFILTERCAPS_MAGFLINEAR;
        if (options == FO_ANISOTROPIC && (capsWord & anisotropic))
            return D3DTEXF_ANISOTROPIC;
        if ((options == FO_ANISOTROPIC || options == FO_LINEAR) && (capsWord & linear))
            return D3DTEXF_LINEAR;
        return D3DTEXF_POINT;
    }
    case FT_MIP:
        if ((options == FO_ANISOTROPIC || options == FO_LINEAR) && (capsWord & D3DPTFILTERCAPS_MIPFLINEAR))
            return D3DTEXF_LINEAR;
        if (options != FO_NONE && (capsWord & D3DPTFILTERCAPS_MIPFPOINT))
            return D3DTEXF_POINT;
        return D3DTEXF_NONE;
    default:
        return 0;
    }
}

DWORD D3D9Mappings::get(CompareFunction function)
{
    switch (function)
    {
    case CMPF_ALWAYS_FAIL:
        return D3DCMP_NEVER;
    case CMPF_ALWAYS_PASS:
        return D3DCMP_ALWAYS;
    case CMPF_LESS:
        return D3DCMP_LESS;
    case CMPF_LESS_EQUAL:
        return D3DCMP_LESSEQUAL;
    case CMPF_EQUAL:
        return D3DCMP_EQUAL;
    case CMPF_NOT_EQUAL:
        return D3DCMP_NOTEQUAL;
    case CMPF_GREATER_EQUAL:
        return D3DCMP_GREATEREQUAL;
    case CMPF_GREATER:
        return D3DCMP_GREATER;
    default:
        return 0;
    }
}

DWORD D3D9Mappings::get(StencilOperation op, bool invert)
{
    switch (op)
    {
    case SOP_KEEP:
        return D3DSTENCILOP_KEEP;
    case SOP_ZERO:
        return D3DSTENCILOP_ZERO;
    case SOP_REPLACE:
        return D3DSTENCILOP_REPLACE;
    case SOP_INCREMENT:
        return invert ? D3DSTENCILOP_DECRSAT : D3DSTENCILOP_INCRSAT;
    case SOP_DECREMENT:
        return invert ? D3DSTENCILOP_INCRSAT : D3DSTENCILOP_DECRSAT;
    case SOP_INCREMENT_WRAP:
        return invert ? D3DSTENCILOP_DECR : D3DSTENCILOP_INCR;
    case SOP_DECREMENT_WRAP:
        return invert ? D3DSTENCILOP_INCR : D3DSTENCILOP_DECR;
    case SOP_INVERT:
        return D3DSTENCILOP_INVERT;
    default:
        return 0;
    }
}

DWORD D3D9Mappings::get(CullingMode mode, bool flip)
{
    switch (mode)
    {
    case CULL_NONE:
        return D3DCULL_NONE;
    case CULL_CLOCKWISE:
        return flip ? D3DCULL_CCW : D3DCULL_CW;
    case CULL_ANTICLOCKWISE:
        return flip ? D3DCULL_CW : D3DCULL_CCW;
    default:
        return 0;
    }
}

DWORD D3D9Mappings::get(FogMode mode)
{
    switch (mode)
    {
    case FOG_EXP:
        return D3DFOG_EXP;
    case FOG_EXP2:
        return D3DFOG_EXP2;
    case FOG_LINEAR:
        return D3DFOG_LINEAR;
    default:
        return kNoValue;
    }
}

DWORD D3D9Mappings::get(PolygonMode mode)
{
    switch (mode)
    {
    case PM_POINTS:
        return D3DFILL_POINT;
    case PM_WIREFRAME:
        return D3DFILL_WIREFRAME;
    case PM_SOLID:
        return D3DFILL_SOLID;
    default:
        return kNoValue;
    }
}

DWORD D3D9Mappings::get(ShadeOptions option)
{
    switch (option)
    {
    case SO_FLAT:
        return D3DSHADE_FLAT;
    case SO_GOURAUD:
        return D3DSHADE_GOURAUD;
    case SO_PHONG:
        return D3DSHADE_PHONG;
    default:
        return 0;
    }
}

DWORD D3D9Mappings::get(SceneBlendFactor factor)
{
    switch (factor)
    {
    case SBF_ONE:
        return D3DBLEND_ONE;
    case SBF_ZERO:
        return D3DBLEND_ZERO;
    case SBF_DEST_COLOUR:
        return D3DBLEND_DESTCOLOR;
    case SBF_SOURCE_COLOUR:
        return D3DBLEND_SRCCOLOR;
    case SBF_ONE_MINUS_DEST_COLOUR:
        return D3DBLEND_INVDESTCOLOR;
    case SBF_ONE_MINUS_SOURCE_COLOUR:
        return D3DBLEND_INVSRCCOLOR;
    case SBF_DEST_ALPHA:
        return D3DBLEND_DESTALPHA;
    case SBF_SOURCE_ALPHA:
        return D3DBLEND_SRCALPHA;
    case SBF_ONE_MINUS_DEST_ALPHA:
        return D3DBLEND_INVDESTALPHA;
    case SBF_ONE_MINUS_SOURCE_ALPHA:
        return D3DBLEND_INVSRCALPHA;
    default:
        return kNoValue;
    }
}

DWORD D3D9Mappings::get(TextureAddressingMode mode, const D3DCAPS9& caps)
{
    switch (mode)
    {
    case TAM_WRAP:
        return D3DTADDRESS_WRAP;
    case TAM_MIRROR:
        return D3DTADDRESS_MIRROR;
    case TAM_CLAMP:
        return D3DTADDRESS_CLAMP;
    case TAM_BORDER:
        return (caps.TextureAddressCaps & D3DPTADDRESSCAPS_BORDER) ? D3DTADDRESS_BORDER : D3DTADDRESS_CLAMP;
    default:
        return kNoValue;
    }
}

DWORD D3D9Mappings::get(TexCoordCalcMethod method, const D3DCAPS9& caps)
{
    const bool sphereMap = (caps.VertexProcessingCaps & D3DVTXPCAPS_TEXGEN_SPHEREMAP) != 0;
    switch (method)
    {
    case TEXCALC_NONE:
        return D3DTSS_TCI_PASSTHRU;
    case TEXCALC_ENVIRONMENT_MAP:
        return sphereMap ? D3DTSS_TCI_SPHEREMAP : D3DTSS_TCI_CAMERASPACENORMAL;
    case TEXCALC_ENVIRONMENT_MAP_PLANAR:
        return sphereMap ? D3DTSS_TCI_SPHEREMAP : D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR;
    case TEXCALC_ENVIRONMENT_MAP_REFLECTION:
        return D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR;
    case TEXCALC_ENVIRONMENT_MAP_NORMAL:
        return D3DTSS_TCI_CAMERASPACENORMAL;
    case TEXCALC_PROJECTIVE_TEXTURE:
        return D3DTSS_TCI_CAMERASPACEPOSITION;
    default:
        return 0;
    }
}

D3DTEXTURESTAGESTATETYPE D3D9Mappings::get(LayerBlendType type)
{
    switch (type)
    {
    case LBT_COLOUR:
        return D3DTSS_COLOROP;
    case LBT_ALPHA:
        return D3DTSS_ALPHAOP;
    default:
        return D3DTEXTURESTAGESTATETYPE(kNoValue);
    }
}

DWORD D3D9Mappings::get(LayerBlendOperationEx op, const D3DCAPS9& caps)
{
    switch (op)
    {
    case LBX_SOURCE1:
        return D3DTOP_SELECTARG1;
    case LBX_SOURCE2:
        return D3DTOP_SELECTARG2;
    case LBX_MODULATE:
        return D3DTOP_MODULATE;
    case LBX_MODULATE_X2:
        return D3DTOP_MODULATE2X;
    case LBX_MODULATE_X4:
        return D3DTOP_MODULATE4X;
    case LBX_ADD:
        return D3DTOP_ADD;
    case LBX_ADD_SIGNED:
        return D3DTOP_ADDSIGNED;
    case LBX_ADD_SMOOTH:
        return D3DTOP_ADDSMOOTH;
    case LBX_SUBTRACT:
        return D3DTOP_SUBTRACT;
    case LBX_BLEND_DIFFUSE_ALPHA:
        return D3DTOP_BLENDDIFFUSEALPHA;
    case LBX_BLEND_TEXTURE_ALPHA:
        return D3DTOP_BLENDTEXTUREALPHA;
    case LBX_BLEND_CURRENT_ALPHA:
        return D3DTOP_BLENDCURRENTALPHA;
    case LBX_BLEND_MANUAL:
        return D3DTOP_BLENDFACTORALPHA;
    case LBX_DOTPRODUCT:
        return (caps.TextureOpCaps & D3DTEXOPCAPS_DOTPRODUCT3) ? D3DTOP_DOTPRODUCT3 : D3DTOP_MODULATE;
    case LBX_BLEND_DIFFUSE_COLOUR:
        return (caps.TextureOpCaps & D3DTEXOPCAPS_LERP) ? D3DTOP_LERP : D3DTOP_MODULATE;
    default:
        return 0;
    }
}

DWORD D3D9Mappings::get(LayerBlendSource source, bool perStageConstants)
{
    switch (source)
    {
    case LBS_CURRENT:
        return D3DTA_CURRENT;
    case LBS_TEXTURE:
        return D3DTA_TEXTURE;
    case LBS_DIFFUSE:
        return D3DTA_DIFFUSE;
    case LBS_SPECULAR:
        return D3DTA_SPECULAR;
    case LBS_MANUAL:
        return perStageConstants ? D3DTA_CONSTANT : D3DTA_TFACTOR;
    default:
        return 0;
    }
}

D3DXMATRIX D3D9Mappings::makeD3DXMatrix(const Matrix4& m)
{
    D3DXMATRIX d;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            d.m[c][r] = m[r][c];
    return d;
}

Matrix4 D3D9Mappings::convertD3DXMatrix(const D3DXMATRIX& d)
{
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = d.m[c][r];
    return m;
}

} // namespace Vela
