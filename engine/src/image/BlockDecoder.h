// Decoding of DXT1 to DXT5 blocks (4 x 4 texels) into 32-bit A8R8G8B8 pixels.
#pragma once

#include "vela/PixelFormat.h"

#include <cstddef>
#include <cstdint>

namespace Vela
{
namespace BlockDecoder
{

// Bytes of one block: 8 for DXT1, 16 for the others.
size_t blockBytes(PixelFormat format);

// One block of the format into 16 texels 0xAARRGGBB, row by row. DXT2 decodes as DXT3 and DXT4 as DXT5
// (premultiplied colours are left as stored).
void decodeBlock(PixelFormat format, const uint8_t* block, uint32_t texels[16]);

// A surface of width x height texels whose blocks lie row by row in `blocks` (whole blocks, the last ones
// partly outside) into `dest`, rowPitch pixels apart. Texels outside the surface are not written.
void decodeSurface(PixelFormat format, const uint8_t* blocks, uint32_t width, uint32_t height, uint32_t* dest,
                   size_t rowPitch);

} // namespace BlockDecoder
} // namespace Vela
