// Resizing float RGBA images (width x height x depth, 4 floats a pixel) with the D3DX filters.
#pragma once

#include "plat/d3d9types.h"

#include <vector>

namespace plat::d3d9
{

// filter: a D3DX_FILTER_* value (kind in the low byte, mirror flags above); D3DX_FILTER_NONE copies without
// scaling and leaves what the source does not cover transparent black.
std::vector<float> resample(const std::vector<float>& src, UINT sw, UINT sh, UINT sd, UINT dw, UINT dh, UINT dd,
                            DWORD filter);

} // namespace plat::d3d9
