// Pixels of every format of the table to and from RGBA floats, block-compressed formats included (through
// libsquish). Channels a format lacks read as Direct3D 9 reads them: 1, or 0 for the colour of an alpha-only
// format.
#pragma once

#include "core/Formats.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::d3d9
{

// width x height pixels at src (rows pitch bytes apart; rows of 4x4 blocks for compressed formats) into
// width * height * 4 floats, top row first. False for a format without a CPU layout.
bool decodePixels(const FormatInfo& f, const uint8_t* src, size_t pitch, UINT width, UINT height, float* rgba);
// The opposite; compressed formats are encoded in whole blocks, the pixels past the image edge not counting.
bool encodePixels(const FormatInfo& f, const float* rgba, UINT width, UINT height, uint8_t* dst, size_t pitch);

float halfToFloat(uint16_t h);
uint16_t floatToHalf(float f);

} // namespace plat::d3d9
