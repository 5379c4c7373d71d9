// One table of every format the layer knows: its memory layout, what the device supports it for, how GL stores
// it and how the CPU reads and writes its pixels. CheckDeviceFormat, the resources, D3DX and the uploads all read
// it.
#pragma once

#include "plat/d3d9.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace plat::d3d9
{

// What a format is.
enum FormatFlag : uint32_t
{
    FmtColor = 1u << 0,
    FmtDepth = 1u << 1,
    FmtStencil = 1u << 2,
    FmtCompressed = 1u << 3, // 4x4 blocks
    FmtFloat = 1u << 4,
    FmtAlpha = 1u << 5,  // has an alpha channel
    FmtXAlpha = 1u << 6, // has unused bits where alpha would be: reads as 1, written as 1
    FmtLuminance = 1u << 7,
    FmtIndex = 1u << 8,
    FmtDisplay = 1u << 9, // usable as a display mode and windowed back buffer
};

// What the device supports a format for.
enum FormatSupport : uint32_t
{
    SupTexture = 1u << 0,
    SupCube = 1u << 1,
    SupVolume = 1u << 2,
    SupRenderTarget = 1u << 3,
    SupDepthStencil = 1u << 4,
    SupFilter = 1u << 5,
    SupAutoGen = 1u << 6,
    SupVertexTexture = 1u << 7,
    SupBlend = 1u << 8,   // post-pixel-shader blending on a render target
    SupSurface = 1u << 9, // off-screen plain surfaces
};

// How the CPU decodes one pixel: packed integer channels (shift, bits) in a little-endian word of `bytes`
// bytes, or floats.
enum class PixelLayout : uint8_t
{
    None,
    Packed, // integer channels in one word of up to 8 bytes
    Half,   // 16-bit floats, r g b a order
    Float,  // 32-bit floats, r g b a order
    Dxt1,
    Dxt3,
    Dxt5,
};

// How uploads reach GL.
enum class UploadKind : uint8_t
{
    Direct,
    A4L4ToRG8,
    A8R3G3B2ToRGBA8,
};

struct Channel
{
    uint8_t shift = 0;
    uint8_t bits = 0;
};

struct FormatInfo
{
    D3DFORMAT format = D3DFMT_UNKNOWN;
    const char* name = "";
    uint8_t bytes = 0; // per pixel, or per 4x4 block when compressed
    uint32_t flags = 0;
    uint32_t support = 0;
    PixelLayout layout = PixelLayout::None;
    uint8_t channels = 0; // float formats: number of channels stored
    Channel r, g, b, a;   // packed layouts (luminance in r)
    GLenum glInternal = 0;
    GLenum glFormat = 0;
    GLenum glType = 0;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    UploadKind upload = UploadKind::Direct;
    uint8_t depthBits = 0;
    uint8_t stencilBits = 0;

    bool compressed() const { return (flags & FmtCompressed) != 0; }
    bool isDepth() const { return (flags & FmtDepth) != 0; }
};

// The entry of a format, or null when the layer does not know it.
const FormatInfo* formatInfo(D3DFORMAT format);

// Bytes of one row (one row of blocks for compressed formats) and the number of such rows.
size_t formatRowPitch(const FormatInfo& info, UINT width);
UINT formatRowCount(const FormatInfo& info, UINT height);
// Bytes of width x height x depth pixels, 0 when the size does not fit in 64 bits.
uint64_t formatImageSize(const FormatInfo& info, UINT width, UINT height, UINT depth);

// Display formats the adapter offers modes in, in enumeration order.
bool isAdapterFormat(D3DFORMAT format);
bool isBackBufferFormat(D3DFORMAT format, bool windowed);

} // namespace plat::d3d9
