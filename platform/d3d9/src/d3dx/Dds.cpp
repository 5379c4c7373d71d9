#include "d3dx/Dds.h"

#include "core/Formats.h"
#include "plat/d3dx9.h"

#include <algorithm>
#include <cstring>

namespace plat::d3d9
{

namespace
{

constexpr DWORD kMagic = MAKEFOURCC('D', 'D', 'S', ' ');
constexpr size_t kHeaderSize = 124;
constexpr DWORD kFlagMipMapCount = 0x20000;
constexpr DWORD kFlagDepth = 0x800000;
constexpr DWORD kPfAlphaPixels = 0x1;
constexpr DWORD kPfAlpha = 0x2;
constexpr DWORD kPfFourCc = 0x4;
constexpr DWORD kPfRgb = 0x40;
constexpr DWORD kPfLuminance = 0x20000;
constexpr DWORD kCaps2Cube = 0x200;
constexpr DWORD kCaps2AllFaces = 0xFC00;
constexpr DWORD kCaps2Volume = 0x200000;
constexpr UINT kMaxSize = 16384;
constexpr UINT kMaxDepth = 2048;

DWORD word(const uint8_t* header, size_t offset)
{
    DWORD v;
    std::memcpy(&v, header + offset, 4);
    return v;
}

struct MaskFormat
{
    DWORD bits, r, g, b, a;
    D3DFORMAT format;
};

constexpr MaskFormat kRgb[] = {
    {32, 0xff0000, 0xff00, 0xff, 0xff000000, D3DFMT_A8R8G8B8},
    {32, 0xff0000, 0xff00, 0xff, 0, D3DFMT_X8R8G8B8},
    {32, 0xff, 0xff00, 0xff0000, 0xff000000, D3DFMT_A8B8G8R8},
    {32, 0xff, 0xff00, 0xff0000, 0, D3DFMT_X8B8G8R8},
    {32, 0x3ff00000, 0xffc00, 0x3ff, 0xc0000000, D3DFMT_A2R10G10B10},
    {32, 0x3ff, 0xffc00, 0x3ff00000, 0xc0000000, D3DFMT_A2B10G10R10},
    {32, 0xffff, 0xffff0000, 0, 0, D3DFMT_G16R16},
    {24, 0xff0000, 0xff00, 0xff, 0, D3DFMT_R8G8B8},
    {16, 0xf800, 0x7e0, 0x1f, 0, D3DFMT_R5G6B5},
    {16, 0x7c00, 0x3e0, 0x1f, 0x8000, D3DFMT_A1R5G5B5},
    {16, 0x7c00, 0x3e0, 0x1f, 0, D3DFMT_X1R5G5B5},
    {16, 0xf00, 0xf0, 0xf, 0xf000, D3DFMT_A4R4G4B4},
    {16, 0xf00, 0xf0, 0xf, 0, D3DFMT_X4R4G4B4},
    {16, 0xe0, 0x1c, 0x3, 0xff00, D3DFMT_A8R3G3B2},
    {8, 0xe0, 0x1c, 0x3, 0, D3DFMT_R3G3B2},
};

D3DFORMAT pixelFormat(const uint8_t* h)
{
    const DWORD flags = word(h, 76), fourCC = word(h, 80), bits = word(h, 84);
    const DWORD r = word(h, 88), g = word(h, 92), b = word(h, 96);
    const DWORD a = (flags & (kPfAlphaPixels | kPfAlpha)) ? word(h, 100) : 0;
    if (flags & kPfFourCc)
    {
        if (fourCC == MAKEFOURCC('D', 'X', '1', '0'))
            return D3DFMT_UNKNOWN;
        const FormatInfo* f = formatInfo(D3DFORMAT(fourCC));
        return f && (f->flags & FmtColor) ? D3DFORMAT(fourCC) : D3DFMT_UNKNOWN;
    }
    if (flags & kPfRgb)
    {
        for (const MaskFormat& m : kRgb)
            if (m.bits == bits && m.r == r && m.g == g && m.b == b && m.a == a)
                return m.format;
        return D3DFMT_UNKNOWN;
    }
    if (flags & kPfLuminance)
    {
        if (bits == 8 && r == 0xff && a == 0)
            return D3DFMT_L8;
        if (bits == 8 && r == 0x0f && a == 0xf0)
            return D3DFMT_A4L4;
        if (bits == 16 && r == 0xff && a == 0xff00)
            return D3DFMT_A8L8;
        if (bits == 16 && r == 0xffff && a == 0)
            return D3DFMT_L16;
        return D3DFMT_UNKNOWN;
    }
    if ((flags & kPfAlpha) && bits == 8 && a == 0xff)
        return D3DFMT_A8;
    return D3DFMT_UNKNOWN;
}

} // namespace

HRESULT parseDds(const void* data, size_t size, DdsImage* out)
{
    *out = DdsImage{};
    if (!data || size < 4 + kHeaderSize)
        return D3DXERR_INVALIDDATA;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (word(bytes, 0) != kMagic)
        return D3DXERR_INVALIDDATA;
    const uint8_t* h = bytes + 4;
    if (word(h, 0) != kHeaderSize || word(h, 72) != 32)
        return D3DXERR_INVALIDDATA;
    const DWORD flags = word(h, 4), caps2 = word(h, 108);
    DdsImage img;
    img.height = word(h, 8);
    img.width = word(h, 12);
    img.depth = (flags & kFlagDepth) && (caps2 & kCaps2Volume) ? std::max<DWORD>(1, word(h, 20)) : 1;
    img.format = pixelFormat(h);
    const FormatInfo* f = formatInfo(img.format);
    if (!f || img.width == 0 || img.height == 0 || img.width > kMaxSize || img.height > kMaxSize ||
        img.depth > kMaxDepth)
        return D3DXERR_INVALIDDATA;
    if (caps2 & kCaps2Cube)
    {
        if ((caps2 & kCaps2AllFaces) != kCaps2AllFaces || img.width != img.height)
            return D3DXERR_INVALIDDATA;
        img.type = D3DRTYPE_CUBETEXTURE;
        img.faces = 6;
    }
    else if (caps2 & kCaps2Volume)
        img.type = D3DRTYPE_VOLUMETEXTURE;
    UINT chain = 1;
    for (UINT m = std::max({img.width, img.height, img.depth}); m > 1; m >>= 1)
        ++chain;
    const DWORD count = (flags & kFlagMipMapCount) ? word(h, 24) : 1;
    img.levels = std::clamp<DWORD>(count, 1, chain);
    size_t offset = 4 + kHeaderSize;
    for (UINT face = 0; face < img.faces; ++face)
        for (UINT level = 0; level < img.levels; ++level)
        {
            DdsImage::Sub s;
            s.width = std::max(1u, img.width >> level);
            s.height = std::max(1u, img.height >> level);
            s.depth = std::max(1u, img.depth >> level);
            s.rowPitch = formatRowPitch(*f, s.width);
            s.slicePitch = s.rowPitch * formatRowCount(*f, s.height);
            const uint64_t bytesNeeded = uint64_t(s.slicePitch) * s.depth;
            if (bytesNeeded > size - offset)
                return D3DXERR_INVALIDDATA;
            s.data = bytes + offset;
            offset += size_t(bytesNeeded);
            img.subs.push_back(s);
        }
    *out = std::move(img);
    return D3D_OK;
}

} // namespace plat::d3d9
