#include "core/Formats.h"

#include <array>

namespace plat::d3d9
{

namespace
{

// Formats with unused alpha bits are stored without alpha, so that GL reads (and blends with) their alpha as 1
// as Direct3D 9 does.
constexpr uint32_t kColourTex = SupTexture | SupCube | SupVolume | SupFilter | SupAutoGen | SupSurface;
constexpr uint32_t kRenderable = SupRenderTarget | SupBlend;

FormatInfo packed(D3DFORMAT f, const char* name, uint8_t bytes, uint32_t flags, uint32_t support, Channel r, Channel g,
                  Channel b, Channel a, GLenum internal, GLenum format, GLenum type)
{
    FormatInfo i;
    i.format = f;
    i.name = name;
    i.bytes = bytes;
    i.flags = flags | FmtColor;
    i.support = support;
    i.layout = PixelLayout::Packed;
    i.r = r;
    i.g = g;
    i.b = b;
    i.a = a;
    if (a.bits)
        i.flags |= FmtAlpha;
    i.glInternal = internal;
    i.glFormat = format;
    i.glType = type;
    return i;
}

FormatInfo withSwizzle(FormatInfo i, GLint r, GLint g, GLint b, GLint a)
{
    i.swizzle[0] = r;
    i.swizzle[1] = g;
    i.swizzle[2] = b;
    i.swizzle[3] = a;
    return i;
}

FormatInfo floating(D3DFORMAT f, const char* name, PixelLayout layout, uint8_t channels, uint32_t support,
                    GLenum internal, GLenum format)
{
    FormatInfo i;
    i.format = f;
    i.name = name;
    i.layout = layout;
    i.channels = channels;
    i.bytes = static_cast<uint8_t>(channels * (layout == PixelLayout::Half ? 2 : 4));
    i.flags = FmtColor | FmtFloat | (channels == 4 ? uint32_t(FmtAlpha) : 0u);
    i.support = support;
    i.glInternal = internal;
    i.glFormat = format;
    i.glType = layout == PixelLayout::Half ? GL_HALF_FLOAT : GL_FLOAT;
    // Direct3D 9 reads the channels a format lacks as 1.
    if (channels == 1)
        return withSwizzle(i, GL_RED, GL_ONE, GL_ONE, GL_ONE);
    if (channels == 2)
        return withSwizzle(i, GL_RED, GL_GREEN, GL_ONE, GL_ONE);
    return i;
}

FormatInfo dxt(D3DFORMAT f, const char* name, PixelLayout layout, uint8_t bytes, GLenum internal)
{
    FormatInfo i;
    i.format = f;
    i.name = name;
    i.bytes = bytes;
    i.flags = FmtColor | FmtCompressed | FmtAlpha;
    i.support = SupTexture | SupCube | SupVolume | SupFilter | SupSurface;
    i.layout = layout;
    i.glInternal = internal;
    return i;
}

FormatInfo depth(D3DFORMAT f, const char* name, uint8_t bytes, uint8_t depthBits, uint8_t stencilBits, GLenum internal)
{
    FormatInfo i;
    i.format = f;
    i.name = name;
    i.bytes = bytes;
    i.flags = FmtDepth | (stencilBits ? uint32_t(FmtStencil) : 0u);
    i.support = SupDepthStencil;
    i.glInternal = internal;
    i.depthBits = depthBits;
    i.stencilBits = stencilBits;
    return i;
}

FormatInfo indexFormat(D3DFORMAT f, const char* name, uint8_t bytes)
{
    FormatInfo i;
    i.format = f;
    i.name = name;
    i.bytes = bytes;
    i.flags = FmtIndex;
    return i;
}

std::array<FormatInfo, 44> buildTable()
{
    const Channel none{};
    const uint32_t display = FmtDisplay;
    std::array<FormatInfo, 44> t = {
        packed(D3DFMT_A8R8G8B8, "D3DFMT_A8R8G8B8", 4, display, kColourTex | kRenderable, {16, 8}, {8, 8}, {0, 8},
               {24, 8}, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE),
        withSwizzle(packed(D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8", 4, display | FmtXAlpha, kColourTex | kRenderable,
                           {16, 8}, {8, 8}, {0, 8}, none, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE),
                    GL_RED, GL_GREEN, GL_BLUE, GL_ONE),
        packed(D3DFMT_A8B8G8R8, "D3DFMT_A8B8G8R8", 4, 0, kColourTex, {0, 8}, {8, 8}, {16, 8}, {24, 8}, GL_RGBA8,
               GL_RGBA, GL_UNSIGNED_BYTE),
        withSwizzle(packed(D3DFMT_X8B8G8R8, "D3DFMT_X8B8G8R8", 4, FmtXAlpha, kColourTex, {0, 8}, {8, 8}, {16, 8}, none,
                           GL_RGB8, GL_RGBA, GL_UNSIGNED_BYTE),
                    GL_RED, GL_GREEN, GL_BLUE, GL_ONE),
        packed(D3DFMT_R8G8B8, "D3DFMT_R8G8B8", 3, 0, kColourTex, {16, 8}, {8, 8}, {0, 8}, none, GL_RGB8, GL_BGR,
               GL_UNSIGNED_BYTE),
        packed(D3DFMT_R5G6B5, "D3DFMT_R5G6B5", 2, display, kColourTex | kRenderable, {11, 5}, {5, 6}, {0, 5}, none,
               GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5),
        withSwizzle(packed(D3DFMT_X1R5G5B5, "D3DFMT_X1R5G5B5", 2, display | FmtXAlpha, kColourTex | kRenderable,
                           {10, 5}, {5, 5}, {0, 5}, none, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV),
                    GL_RED, GL_GREEN, GL_BLUE, GL_ONE),
        packed(D3DFMT_A1R5G5B5, "D3DFMT_A1R5G5B5", 2, display, kColourTex | kRenderable, {10, 5}, {5, 5}, {0, 5},
               {15, 1}, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV),
        packed(D3DFMT_A4R4G4B4, "D3DFMT_A4R4G4B4", 2, 0, kColourTex, {8, 4}, {4, 4}, {0, 4}, {12, 4}, GL_RGBA4, GL_BGRA,
               GL_UNSIGNED_SHORT_4_4_4_4_REV),
        withSwizzle(packed(D3DFMT_X4R4G4B4, "D3DFMT_X4R4G4B4", 2, FmtXAlpha, kColourTex, {8, 4}, {4, 4}, {0, 4}, none,
                           GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV),
                    GL_RED, GL_GREEN, GL_BLUE, GL_ONE),
        packed(D3DFMT_R3G3B2, "D3DFMT_R3G3B2", 1, 0, SupTexture | SupFilter | SupSurface, {5, 3}, {2, 3}, {0, 2}, none,
               GL_R3_G3_B2, GL_RGB, GL_UNSIGNED_BYTE_3_3_2),
        packed(D3DFMT_A8R3G3B2, "D3DFMT_A8R3G3B2", 2, 0, SupTexture | SupFilter | SupSurface, {5, 3}, {2, 3}, {0, 2},
               {8, 8}, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE),
        withSwizzle(
            packed(D3DFMT_A8, "D3DFMT_A8", 1, 0, kColourTex, none, none, none, {0, 8}, GL_R8, GL_RED, GL_UNSIGNED_BYTE),
            GL_ZERO, GL_ZERO, GL_ZERO, GL_RED),
        withSwizzle(packed(D3DFMT_L8, "D3DFMT_L8", 1, FmtLuminance, kColourTex, {0, 8}, none, none, none, GL_R8, GL_RED,
                           GL_UNSIGNED_BYTE),
                    GL_RED, GL_RED, GL_RED, GL_ONE),
        withSwizzle(packed(D3DFMT_A8L8, "D3DFMT_A8L8", 2, FmtLuminance, kColourTex, {0, 8}, none, none, {8, 8}, GL_RG8,
                           GL_RG, GL_UNSIGNED_BYTE),
                    GL_RED, GL_RED, GL_RED, GL_GREEN),
        withSwizzle(packed(D3DFMT_A4L4, "D3DFMT_A4L4", 1, FmtLuminance, SupTexture | SupFilter | SupSurface, {0, 4},
                           none, none, {4, 4}, GL_RG8, GL_RG, GL_UNSIGNED_BYTE),
                    GL_RED, GL_RED, GL_RED, GL_GREEN),
        withSwizzle(packed(D3DFMT_L16, "D3DFMT_L16", 2, FmtLuminance, kColourTex, {0, 16}, none, none, none, GL_R16,
                           GL_RED, GL_UNSIGNED_SHORT),
                    GL_RED, GL_RED, GL_RED, GL_ONE),
        withSwizzle(packed(D3DFMT_G16R16, "D3DFMT_G16R16", 4, 0, kColourTex | kRenderable, {0, 16}, {16, 16}, none,
                           none, GL_RG16, GL_RG, GL_UNSIGNED_SHORT),
                    GL_RED, GL_GREEN, GL_ONE, GL_ONE),
        packed(D3DFMT_A16B16G16R16, "D3DFMT_A16B16G16R16", 8, 0, kColourTex | kRenderable, {0, 16}, {16, 16}, {32, 16},
               {48, 16}, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT),
        packed(D3DFMT_A2R10G10B10, "D3DFMT_A2R10G10B10", 4, 0,
               SupTexture | SupCube | SupFilter | SupAutoGen | SupSurface | kRenderable, {20, 10}, {10, 10}, {0, 10},
               {30, 2}, GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV),
        packed(D3DFMT_A2B10G10R10, "D3DFMT_A2B10G10R10", 4, 0,
               SupTexture | SupCube | SupFilter | SupAutoGen | SupSurface | kRenderable, {0, 10}, {10, 10}, {20, 10},
               {30, 2}, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV),
        floating(D3DFMT_R16F, "D3DFMT_R16F", PixelLayout::Half, 1, kColourTex | kRenderable, GL_R16F, GL_RED),
        floating(D3DFMT_G16R16F, "D3DFMT_G16R16F", PixelLayout::Half, 2, kColourTex | kRenderable, GL_RG16F, GL_RG),
        floating(D3DFMT_A16B16G16R16F, "D3DFMT_A16B16G16R16F", PixelLayout::Half, 4, kColourTex | kRenderable,
                 GL_RGBA16F, GL_RGBA),
        // Like the cards of its time, 32-bit float textures are neither filtered nor blended; two of them can be
        // read by vertex shaders.
        floating(D3DFMT_R32F, "D3DFMT_R32F", PixelLayout::Float, 1,
                 SupTexture | SupCube | SupVolume | SupSurface | SupRenderTarget | SupVertexTexture, GL_R32F, GL_RED),
        floating(D3DFMT_G32R32F, "D3DFMT_G32R32F", PixelLayout::Float, 2,
                 SupTexture | SupCube | SupVolume | SupSurface | SupRenderTarget, GL_RG32F, GL_RG),
        floating(D3DFMT_A32B32G32R32F, "D3DFMT_A32B32G32R32F", PixelLayout::Float, 4,
                 SupTexture | SupCube | SupVolume | SupSurface | SupRenderTarget | SupVertexTexture, GL_RGBA32F,
                 GL_RGBA),
        dxt(D3DFMT_DXT1, "D3DFMT_DXT1", PixelLayout::Dxt1, 8, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT),
        dxt(D3DFMT_DXT2, "D3DFMT_DXT2", PixelLayout::Dxt3, 16, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT),
        dxt(D3DFMT_DXT3, "D3DFMT_DXT3", PixelLayout::Dxt3, 16, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT),
        dxt(D3DFMT_DXT4, "D3DFMT_DXT4", PixelLayout::Dxt5, 16, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT),
        dxt(D3DFMT_DXT5, "D3DFMT_DXT5", PixelLayout::Dxt5, 16, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT),
        depth(D3DFMT_D16, "D3DFMT_D16", 2, 16, 0, GL_DEPTH_COMPONENT16),
        depth(D3DFMT_D24X8, "D3DFMT_D24X8", 4, 24, 0, GL_DEPTH_COMPONENT24),
        depth(D3DFMT_D24S8, "D3DFMT_D24S8", 4, 24, 8, GL_DEPTH24_STENCIL8),
        depth(D3DFMT_D32, "D3DFMT_D32", 4, 32, 0, GL_DEPTH_COMPONENT32),
        depth(D3DFMT_D24FS8, "D3DFMT_D24FS8", 8, 32, 8, GL_DEPTH32F_STENCIL8),
        indexFormat(D3DFMT_INDEX16, "D3DFMT_INDEX16", 2),
        indexFormat(D3DFMT_INDEX32, "D3DFMT_INDEX32", 4),
        indexFormat(D3DFMT_VERTEXDATA, "D3DFMT_VERTEXDATA", 1),
    };
    // Uploads that GL cannot take as they are.
    for (FormatInfo& i : t)
    {
        if (i.format == D3DFMT_A4L4)
            i.upload = UploadKind::A4L4ToRG8;
        if (i.format == D3DFMT_A8R3G3B2)
            i.upload = UploadKind::A8R3G3B2ToRGBA8;
    }
    return t;
}

} // namespace

const FormatInfo* formatInfo(D3DFORMAT format)
{
    static const std::array<FormatInfo, 44> table = buildTable();
    for (const FormatInfo& i : table)
        if (i.format == format && i.name[0])
            return &i;
    return nullptr;
}

size_t formatRowPitch(const FormatInfo& info, UINT width)
{
    if (info.compressed())
        return size_t((width + 3) / 4) * info.bytes;
    return size_t(width) * info.bytes;
}

UINT formatRowCount(const FormatInfo& info, UINT height)
{
    return info.compressed() ? (height + 3) / 4 : height;
}

uint64_t formatImageSize(const FormatInfo& info, UINT width, UINT height, UINT depth)
{
    unsigned __int128 size = static_cast<unsigned __int128>(formatRowPitch(info, width)) *
                             formatRowCount(info, height) * static_cast<unsigned __int128>(depth);
    if (size > UINT64_MAX)
        return 0;
    return static_cast<uint64_t>(size);
}

bool isAdapterFormat(D3DFORMAT format)
{
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5;
}

bool isBackBufferFormat(D3DFORMAT format, bool windowed)
{
    switch (format)
    {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        return true;
    case D3DFMT_A2R10G10B10:
        return !windowed;
    default:
        return false;
    }
}

} // namespace plat::d3d9
