// The one place where the engine's rendering enumerations, pixel formats and matrices become Direct3D 9 values
// and back. Every mapping is total: a value outside the known ones gives a fixed default and never fails. A few
// consult the device's capabilities and fall back to a weaker value the device has.
#pragma once

#include "vela/HardwareBuffer.h"
#include "vela/Light.h"
#include "vela/Matrix4.h"
#include "vela/PixelFormat.h"
#include "vela/RenderStateTypes.h"
#include "vela/Texture.h"
#include "vela/VertexIndexData.h"

#include "plat/d3d9.h"
#include "plat/d3dx9.h"

namespace Vela
{

class D3D9Mappings
{
public:
    // The kind of texture bound to a sampler stage, as filters and texture matrices need it.
    enum eD3DTexType
    {
        D3D_TEX_TYPE_NORMAL = 0, // one- and two-dimensional
        D3D_TEX_TYPE_CUBE = 1,
        D3D_TEX_TYPE_VOLUME = 2,
        D3D_TEX_TYPE_NONE = 3
    };

    // D3DFMT_UNKNOWN when Direct3D 9 has no equal.
    static plat::D3DFORMAT _getPF(PixelFormat format);
    // PF_UNKNOWN when the engine has no equal.
    static PixelFormat _getPF(plat::D3DFORMAT format);
    // A format that _getPF maps.
    static PixelFormat _getClosestSupportedPF(PixelFormat format);

    static plat::D3DDECLTYPE get(VertexElementType type);
    static plat::D3DDECLUSAGE get(VertexElementSemantic semantic);
    static plat::D3DLIGHTTYPE get(Light::LightTypes type);
    static plat::DWORD get(HardwareBuffer::Usage usage);
    static plat::DWORD get(HardwareBuffer::LockOptions options, HardwareBuffer::Usage usage);
    static plat::D3DFORMAT get(HardwareIndexBuffer::IndexType type);
    static eD3DTexType get(TextureType type);
    static plat::D3DSAMPLERSTATETYPE get(FilterType type);
    static plat::DWORD get(FilterType type, FilterOptions options, const plat::D3DCAPS9& caps, eD3DTexType texType);
    static plat::DWORD get(CompareFunction function);
    static plat::DWORD get(StencilOperation op, bool invert = false);
    static plat::DWORD get(CullingMode mode, bool flip);
    static plat::DWORD get(FogMode mode);
    static plat::DWORD get(PolygonMode mode);
    static plat::DWORD get(ShadeOptions option);
    static plat::DWORD get(SceneBlendFactor factor);
    static plat::DWORD get(TextureAddressingMode mode, const plat::D3DCAPS9& caps);
    static plat::DWORD get(TexCoordCalcMethod method, const plat::D3DCAPS9& caps);
    static plat::D3DTEXTURESTAGESTATETYPE get(LayerBlendType type);
    static plat::DWORD get(LayerBlendOperationEx op, const plat::D3DCAPS9& caps);
    static plat::DWORD get(LayerBlendSource source, bool perStageConstants);

    // The transpose: Direct3D multiplies row vectors.
    static plat::D3DXMATRIX makeD3DXMatrix(const Matrix4& m);
    static Matrix4 convertD3DXMatrix(const plat::D3DXMATRIX& m);
};

} // namespace Vela
