// DDS files for tests and fuzzing seeds.
#pragma once

#include "plat/d3d9types.h"

#include <cstdint>
#include <vector>

namespace d3d9test
{

enum class DdsKind
{
    Flat,
    Cube,
    Volume
};

// A DDS file of a format the header can name (FourCC for compressed and float formats, masks for the others)
// with the given pixel bytes appended as they are.
std::vector<uint8_t> makeDds(plat::D3DFORMAT format, plat::UINT width, plat::UINT height, plat::UINT depth,
                             plat::UINT levels, DdsKind kind, const std::vector<uint8_t>& pixels);

} // namespace d3d9test
