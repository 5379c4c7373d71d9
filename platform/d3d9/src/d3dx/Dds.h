// DDS files read from memory: the header checked against the data, every face and level located.
#pragma once

#include "plat/d3d9.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::d3d9
{

struct DdsImage
{
    D3DFORMAT format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE type = D3DRTYPE_TEXTURE; // TEXTURE, CUBETEXTURE or VOLUMETEXTURE
    UINT width = 0, height = 0, depth = 1;
    UINT levels = 1;
    UINT faces = 1;
    struct Sub
    {
        const uint8_t* data = nullptr;
        UINT width = 0, height = 0, depth = 0;
        size_t rowPitch = 0, slicePitch = 0;
    };
    std::vector<Sub> subs; // face-major: face * levels + level

    const Sub& sub(UINT face, UINT level) const { return subs[size_t(face) * levels + level]; }
};

// D3D_OK, or D3DXERR_INVALIDDATA for data that is not a DDS file this layer reads (it never reads past size).
HRESULT parseDds(const void* data, size_t size, DdsImage* out);

} // namespace plat::d3d9
