// D3DX texture creation, requirement checks, DDS loading and the surface, volume and mipmap copies.
#include "core/Direct3D9.h"
#include "core/Formats.h"
#include "core/Interfaces.h"
#include "core/Report.h"
#include "d3dx/Dds.h"
#include "d3dx/PixelCodec.h"
#include "d3dx/Resample.h"
#include "resource/Surface.h"

#include "plat/d3dx9.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat
{

namespace
{

using namespace d3d9;

UINT fullChain(UINT w, UINT h, UINT d)
{
    UINT n = 1;
    for (UINT m = std::max({w, h, d}); m > 1; m >>= 1)
        ++n;
    return n;
}

// The format D3DX picks when the requested one cannot be used for the resource.
D3DFORMAT fallbackFormat(D3DFORMAT wanted, DWORD usage, D3DRESOURCETYPE type)
{
    auto ok = [&](D3DFORMAT f) { return SUCCEEDED(checkFormat(usage & ~DWORD(D3DUSAGE_AUTOGENMIPMAP), type, f)); };
    if (wanted == D3DFMT_UNKNOWN || wanted == D3DFORMAT(D3DX_DEFAULT))
        wanted = D3DFMT_A8R8G8B8;
    if (ok(wanted))
        return wanted;
    const FormatInfo* f = formatInfo(wanted);
    std::vector<D3DFORMAT> candidates;
    if (f && (f->flags & FmtFloat))
        candidates = {D3DFMT_A16B16G16R16F, D3DFMT_A32B32G32R32F};
    if (f && !(f->flags & FmtAlpha) && !f->compressed())
        candidates.push_back(D3DFMT_X8R8G8B8);
    candidates.push_back(D3DFMT_A8R8G8B8);
    candidates.push_back(D3DFMT_X8R8G8B8);
    for (D3DFORMAT c : candidates)
        if (ok(c))
            return c;
    return D3DFMT_UNKNOWN;
}

HRESULT checkRequirements(IDirect3DDevice9* device, D3DRESOURCETYPE type, UINT* width, UINT* height, UINT* depth,
                          UINT* levels, DWORD usage, D3DFORMAT* format, D3DPOOL pool)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    D3DCAPS9 caps;
    if (FAILED(device->GetDeviceCaps(&caps)))
        return D3DERR_INVALIDCALL;
    const UINT maxSize = type == D3DRTYPE_VOLUMETEXTURE ? caps.MaxVolumeExtent : caps.MaxTextureWidth;
    auto size = [&](UINT* v)
    {
        if (!v)
            return 1u;
        if (*v == 0 || *v == D3DX_DEFAULT || *v == D3DX_DEFAULT_NONPOW2)
            *v = 256;
        *v = std::min(*v, maxSize);
        return *v;
    };
    const UINT w = size(width);
    UINT h = height ? size(height) : w;
    if (type == D3DRTYPE_CUBETEXTURE)
        h = w;
    const UINT d = type == D3DRTYPE_VOLUMETEXTURE ? size(depth) : 1;
    if (levels)
    {
        const UINT chain = fullChain(w, h, d);
        if (usage & D3DUSAGE_AUTOGENMIPMAP)
            *levels = 1;
        else if (*levels == 0 || *levels == D3DX_DEFAULT)
            *levels = chain;
        else
            *levels = std::min(*levels, chain);
    }
    if (format)
    {
        if (pool == D3DPOOL_SCRATCH)
        {
            if (*format == D3DFMT_UNKNOWN || *format == D3DFORMAT(D3DX_DEFAULT) || !formatInfo(*format))
                *format = D3DFMT_A8R8G8B8;
            return D3D_OK;
        }
        const D3DFORMAT chosen = fallbackFormat(*format, usage, type);
        if (chosen == D3DFMT_UNKNOWN)
            return D3DERR_NOTAVAILABLE;
        *format = chosen;
    }
    return D3D_OK;
}

// Converts a D3DX filter argument: D3DX_DEFAULT is the triangle filter.
DWORD filterOf(DWORD filter, DWORD whenDefault)
{
    if (filter == D3DX_DEFAULT)
        return whenDefault;
    if ((filter & 0xFF) == 0 || (filter & 0xFF) > D3DX_FILTER_BOX)
        return (filter & ~DWORD(0xFF)) | (whenDefault & 0xFF);
    return filter;
}

// The filter for generated levels; the top bits of the argument carry the DDS levels to skip.
DWORD mipFilterOf(DWORD mipFilter)
{
    if (mipFilter == D3DX_DEFAULT)
        return D3DX_FILTER_BOX;
    return filterOf(mipFilter & ((1u << D3DX_SKIP_DDS_MIP_LEVELS_SHIFT) - 1), D3DX_FILTER_BOX);
}

void applyColourKey(std::vector<float>& rgba, D3DCOLOR key)
{
    if (!key)
        return;
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        auto byte = [&](int c) { return DWORD(std::lround(std::clamp(rgba[i + c], 0.0f, 1.0f) * 255.0f)); };
        const D3DCOLOR c = (byte(3) << 24) | (byte(0) << 16) | (byte(1) << 8) | byte(2);
        if (c == key)
            rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 0.0f;
    }
}

// A region of pixels in some format, packed in memory.
struct Pixels
{
    const FormatInfo* format;
    const uint8_t* data;
    size_t rowPitch, slicePitch;
    D3DBOX box; // region of data to use (data points at the region's origin)
};

// Writes src into a box of an image, converting and filtering as needed.
HRESULT load(Image& image, UINT face, UINT level, const D3DBOX& dstBox, const Pixels& src, DWORD filter, D3DCOLOR key)
{
    const FormatInfo& df = image.format();
    const FormatInfo& sf = *src.format;
    const UINT sw = src.box.Right - src.box.Left, sh = src.box.Bottom - src.box.Top, sd = src.box.Back - src.box.Front;
    const UINT dw = dstBox.Right - dstBox.Left, dh = dstBox.Bottom - dstBox.Top, dd = dstBox.Back - dstBox.Front;
    const bool aligned = !df.compressed() || ((dstBox.Left & 3) == 0 && (dstBox.Top & 3) == 0 &&
                                              ((dw & 3) == 0 || dstBox.Right == image.width(level)) &&
                                              ((dh & 3) == 0 || dstBox.Bottom == image.height(level)));
    if (sf.format == df.format && sw == dw && sh == dh && sd == dd && !key && aligned)
        return image.write(face, level, dstBox, src.data, src.rowPitch, src.slicePitch);
    // Decode, filter, encode.
    std::vector<float> rgba(size_t(sw) * sh * sd * 4);
    for (UINT z = 0; z < sd; ++z)
        if (!decodePixels(sf, src.data + size_t(z) * src.slicePitch, src.rowPitch, sw, sh,
                          &rgba[size_t(z) * sw * sh * 4]))
            return D3DERR_INVALIDCALL;
    applyColourKey(rgba, key);
    std::vector<float> scaled = resample(rgba, sw, sh, sd, dw, dh, dd, filter);
    D3DBOX box = dstBox;
    UINT ox = 0, oy = 0;
    if (!aligned)
    {
        // Block formats are rewritten in whole blocks: the pixels around the region are read back first.
        box.Left &= ~3u;
        box.Top &= ~3u;
        box.Right = std::min((box.Right + 3) & ~3u, image.width(level));
        box.Bottom = std::min((box.Bottom + 3) & ~3u, image.height(level));
        ox = dstBox.Left - box.Left;
        oy = dstBox.Top - box.Top;
    }
    const UINT bw = box.Right - box.Left, bh = box.Bottom - box.Top;
    const size_t rowPitch = formatRowPitch(df, bw);
    const size_t slicePitch = rowPitch * formatRowCount(df, bh);
    std::vector<uint8_t> out(slicePitch * dd);
    std::vector<float> plane(size_t(bw) * bh * 4);
    for (UINT z = 0; z < dd; ++z)
    {
        if (!aligned)
        {
            D3DBOX slice = box;
            slice.Front = dstBox.Front + z;
            slice.Back = slice.Front + 1;
            if (FAILED(image.read(face, level, slice, out.data(), rowPitch, slicePitch)) ||
                !decodePixels(df, out.data(), rowPitch, bw, bh, plane.data()))
                return D3DERR_INVALIDCALL;
        }
        for (UINT y = 0; y < dh; ++y)
            std::copy_n(&scaled[((size_t(z) * dh + y) * dw) * 4], size_t(dw) * 4,
                        &plane[((size_t(oy) + y) * bw + ox) * 4]);
        if (!encodePixels(df, plane.data(), bw, bh, out.data() + size_t(z) * slicePitch, rowPitch))
            return D3DERR_INVALIDCALL;
    }
    return image.write(face, level, box, out.data(), rowPitch, slicePitch);
}

bool rectBox(const RECT* r, UINT w, UINT h, D3DBOX* box)
{
    return rectToBox(r, w, h, box);
}

bool boxIn(const D3DBOX* b, UINT w, UINT h, UINT d, D3DBOX* out)
{
    if (!b)
    {
        *out = {0, 0, w, h, 0, d};
        return true;
    }
    if (b->Left >= b->Right || b->Top >= b->Bottom || b->Front >= b->Back || b->Right > w || b->Bottom > h ||
        b->Back > d)
        return false;
    *out = *b;
    return true;
}

// Pixels of a region of a surface or volume in its own format.
HRESULT readImage(Image& image, UINT face, UINT level, const D3DBOX& box, std::vector<uint8_t>* bytes, Pixels* p)
{
    const FormatInfo& f = image.format();
    p->format = &f;
    p->rowPitch = formatRowPitch(f, box.Right - box.Left);
    p->slicePitch = p->rowPitch * formatRowCount(f, box.Bottom - box.Top);
    bytes->assign(p->slicePitch * (box.Back - box.Front), 0);
    p->box = {0, 0, box.Right - box.Left, box.Bottom - box.Top, 0, box.Back - box.Front};
    p->data = bytes->data();
    return image.read(face, level, box, bytes->data(), p->rowPitch, p->slicePitch);
}

// Fills the levels after first from first, face by face.
HRESULT filterLevels(Image& image, UINT first, DWORD filter)
{
    for (UINT face = 0; face < image.faceCount(); ++face)
        for (UINT level = first + 1; level < image.levelCount(); ++level)
        {
            std::vector<uint8_t> bytes;
            Pixels p;
            HRESULT hr = readImage(image, face, level - 1, image.wholeBox(level - 1), &bytes, &p);
            if (FAILED(hr))
                return hr;
            hr = load(image, face, level, image.wholeBox(level), p, filter, 0);
            if (FAILED(hr))
                return hr;
        }
    return D3D_OK;
}

Pixels ddsPixels(const DdsImage& dds, UINT face, UINT level)
{
    const DdsImage::Sub& s = dds.sub(face, level);
    return {formatInfo(dds.format), s.data, s.rowPitch, s.slicePitch, {0, 0, s.width, s.height, 0, s.depth}};
}

// Fills every face and level of a new texture from a DDS file: levels of the same size straight from the file,
// missing ones filtered down.
HRESULT fillFromDds(Image& image, const DdsImage& dds, UINT skip, DWORD filter, DWORD mipFilter, D3DCOLOR key)
{
    const UINT faces = std::min(image.faceCount(), dds.faces);
    UINT filled = 0;
    for (UINT level = 0; level < image.levelCount(); ++level)
    {
        // The file level with the same size, else (for level 0 only) the file's first level scaled.
        UINT source = UINT(-1);
        for (UINT l = skip; l < dds.levels; ++l)
            if (dds.sub(0, l).width == image.width(level) && dds.sub(0, l).height == image.height(level))
            {
                source = l;
                break;
            }
        if (source == UINT(-1))
        {
            if (level != 0)
                break;
            source = std::min(skip, dds.levels - 1);
        }
        for (UINT face = 0; face < image.faceCount(); ++face)
        {
            const Pixels p = ddsPixels(dds, std::min(face, faces - 1), source);
            D3DBOX box = image.wholeBox(level);
            Pixels use = p;
            if (image.kind() != Image::Kind::Volume && p.box.Back > 1)
                use.box.Back = 1; // a volume file loaded as a flat texture gives its first slice
            HRESULT hr = load(image, face, level, box, use, filter, key);
            if (FAILED(hr))
                return hr;
        }
        filled = level + 1;
    }
    if (filled < image.levelCount() && !image.autoGenMips())
        return filterLevels(image, filled - 1, mipFilter);
    return D3D_OK;
}

struct FileRequest
{
    UINT width, height, depth, levels;
    D3DFORMAT format;
    UINT skip;
};

FileRequest fromFile(const DdsImage& dds, UINT width, UINT height, UINT depth, UINT levels, D3DFORMAT format,
                     DWORD mipFilter)
{
    FileRequest r;
    r.skip = (mipFilter != D3DX_DEFAULT)
                 ? std::min<UINT>((mipFilter >> D3DX_SKIP_DDS_MIP_LEVELS_SHIFT) & D3DX_SKIP_DDS_MIP_LEVELS_MASK,
                                  dds.levels - 1)
                 : 0;
    const DdsImage::Sub& top = dds.sub(0, r.skip);
    auto pick = [](UINT asked, UINT file)
    {
        return asked == 0 || asked == D3DX_DEFAULT || asked == D3DX_DEFAULT_NONPOW2 || asked == D3DX_FROM_FILE ? file
                                                                                                               : asked;
    };
    r.width = pick(width, top.width);
    r.height = pick(height, top.height);
    r.depth = pick(depth, top.depth);
    if (levels == D3DX_FROM_FILE)
        r.levels = dds.levels - r.skip;
    else if (levels == D3DX_DEFAULT)
        r.levels = 0;
    else
        r.levels = levels;
    r.format = format == D3DFMT_UNKNOWN || format == D3DFMT_FROM_FILE || format == D3DFORMAT(D3DX_DEFAULT) ? dds.format
                                                                                                           : format;
    return r;
}

void fillInfo(const DdsImage& dds, D3DXIMAGE_INFO* info)
{
    if (!info)
        return;
    info->Width = dds.width;
    info->Height = dds.height;
    info->Depth = dds.depth;
    info->MipLevels = dds.levels;
    info->Format = dds.format;
    info->ResourceType = dds.type;
    info->ImageFileFormat = D3DXIFF_DDS;
}

} // namespace

HRESULT D3DXCheckTextureRequirements(IDirect3DDevice9* pDevice, UINT* pWidth, UINT* pHeight, UINT* pNumMipLevels,
                                     DWORD Usage, D3DFORMAT* pFormat, D3DPOOL Pool)
{
    return checkRequirements(pDevice, D3DRTYPE_TEXTURE, pWidth, pHeight, nullptr, pNumMipLevels, Usage, pFormat, Pool);
}

HRESULT D3DXCheckCubeTextureRequirements(IDirect3DDevice9* pDevice, UINT* pSize, UINT* pNumMipLevels, DWORD Usage,
                                         D3DFORMAT* pFormat, D3DPOOL Pool)
{
    return checkRequirements(pDevice, D3DRTYPE_CUBETEXTURE, pSize, nullptr, nullptr, pNumMipLevels, Usage, pFormat,
                             Pool);
}

HRESULT D3DXCheckVolumeTextureRequirements(IDirect3DDevice9* pDevice, UINT* pWidth, UINT* pHeight, UINT* pDepth,
                                           UINT* pNumMipLevels, DWORD Usage, D3DFORMAT* pFormat, D3DPOOL Pool)
{
    return checkRequirements(pDevice, D3DRTYPE_VOLUMETEXTURE, pWidth, pHeight, pDepth, pNumMipLevels, Usage, pFormat,
                             Pool);
}

HRESULT D3DXCreateTexture(IDirect3DDevice9* pDevice, UINT Width, UINT Height, UINT MipLevels, DWORD Usage,
                          D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture)
{
    if (!ppTexture)
        return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    HRESULT hr = D3DXCheckTextureRequirements(pDevice, &Width, &Height, &MipLevels, Usage, &Format, Pool);
    if (FAILED(hr))
        return hr;
    return pDevice->CreateTexture(Width, Height, (Usage & D3DUSAGE_AUTOGENMIPMAP) ? 0 : MipLevels, Usage, Format, Pool,
                                  ppTexture, nullptr);
}

HRESULT D3DXCreateCubeTexture(IDirect3DDevice9* pDevice, UINT Size, UINT MipLevels, DWORD Usage, D3DFORMAT Format,
                              D3DPOOL Pool, IDirect3DCubeTexture9** ppCubeTexture)
{
    if (!ppCubeTexture)
        return D3DERR_INVALIDCALL;
    *ppCubeTexture = nullptr;
    HRESULT hr = D3DXCheckCubeTextureRequirements(pDevice, &Size, &MipLevels, Usage, &Format, Pool);
    if (FAILED(hr))
        return hr;
    return pDevice->CreateCubeTexture(Size, (Usage & D3DUSAGE_AUTOGENMIPMAP) ? 0 : MipLevels, Usage, Format, Pool,
                                      ppCubeTexture, nullptr);
}

HRESULT D3DXCreateVolumeTexture(IDirect3DDevice9* pDevice, UINT Width, UINT Height, UINT Depth, UINT MipLevels,
                                DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture)
{
    if (!ppVolumeTexture)
        return D3DERR_INVALIDCALL;
    *ppVolumeTexture = nullptr;
    HRESULT hr = D3DXCheckVolumeTextureRequirements(pDevice, &Width, &Height, &Depth, &MipLevels, Usage, &Format, Pool);
    if (FAILED(hr))
        return hr;
    return pDevice->CreateVolumeTexture(Width, Height, Depth, (Usage & D3DUSAGE_AUTOGENMIPMAP) ? 0 : MipLevels, Usage,
                                        Format, Pool, ppVolumeTexture, nullptr);
}

HRESULT D3DXGetImageInfoFromFileInMemory(const void* pSrcData, UINT SrcDataSize, D3DXIMAGE_INFO* pSrcInfo)
{
    if (!pSrcData || !pSrcInfo)
        return D3DERR_INVALIDCALL;
    DdsImage dds;
    HRESULT hr = parseDds(pSrcData, SrcDataSize, &dds);
    if (FAILED(hr))
        return hr;
    fillInfo(dds, pSrcInfo);
    return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* pDevice, const void* pSrcData, UINT SrcDataSize,
                                          IDirect3DTexture9** ppTexture)
{
    return D3DXCreateTextureFromFileInMemoryEx(pDevice, pSrcData, SrcDataSize, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                               0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                               nullptr, nullptr, ppTexture);
}

namespace
{

// Fills a texture made for a DDS file and hands it out; releases it when the filling fails.
template <class T>
HRESULT fillAndHandOut(T* texture, const DdsImage& dds, UINT skip, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                       D3DXIMAGE_INFO* info, T** out)
{
    Image* image = internal<Image>(texture, kIidImage);
    const HRESULT hr = image
                           ? fillFromDds(*image, dds, skip, filterOf(filter, D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER),
                                         mipFilterOf(mipFilter), colorKey)
                           : D3DERR_INVALIDCALL;
    if (FAILED(hr))
    {
        texture->Release();
        return hr;
    }
    fillInfo(dds, info);
    *out = texture;
    return D3D_OK;
}

} // namespace

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* pDevice, const void* pSrcData, UINT SrcDataSize,
                                            UINT Width, UINT Height, UINT MipLevels, DWORD Usage, D3DFORMAT Format,
                                            D3DPOOL Pool, DWORD Filter, DWORD MipFilter, D3DCOLOR ColorKey,
                                            D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*, IDirect3DTexture9** ppTexture)
{
    if (ppTexture)
        *ppTexture = nullptr;
    if (!pDevice || !pSrcData || !ppTexture)
        return D3DERR_INVALIDCALL;
    DdsImage dds;
    HRESULT hr = parseDds(pSrcData, SrcDataSize, &dds);
    if (FAILED(hr))
        return hr;
    FileRequest r = fromFile(dds, Width, Height, 1, MipLevels, Format, MipFilter);
    IDirect3DTexture9* texture = nullptr;
    hr = D3DXCreateTexture(pDevice, r.width, r.height, r.levels, Usage, r.format, Pool, &texture);
    if (FAILED(hr))
        return hr;
    return fillAndHandOut(texture, dds, r.skip, Filter, MipFilter, ColorKey, pSrcInfo, ppTexture);
}

HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* pDevice, const void* pSrcData, UINT SrcDataSize,
                                                UINT Size, UINT MipLevels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                                DWORD Filter, DWORD MipFilter, D3DCOLOR ColorKey,
                                                D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*,
                                                IDirect3DCubeTexture9** ppCubeTexture)
{
    if (ppCubeTexture)
        *ppCubeTexture = nullptr;
    if (!pDevice || !pSrcData || !ppCubeTexture)
        return D3DERR_INVALIDCALL;
    DdsImage dds;
    HRESULT hr = parseDds(pSrcData, SrcDataSize, &dds);
    if (FAILED(hr))
        return hr;
    if (dds.type != D3DRTYPE_CUBETEXTURE)
        return D3DXERR_INVALIDDATA;
    FileRequest r = fromFile(dds, Size, Size, 1, MipLevels, Format, MipFilter);
    IDirect3DCubeTexture9* texture = nullptr;
    hr = D3DXCreateCubeTexture(pDevice, r.width, r.levels, Usage, r.format, Pool, &texture);
    if (FAILED(hr))
        return hr;
    return fillAndHandOut(texture, dds, r.skip, Filter, MipFilter, ColorKey, pSrcInfo, ppCubeTexture);
}

HRESULT D3DXCreateVolumeTextureFromFileInMemoryEx(IDirect3DDevice9* pDevice, const void* pSrcData, UINT SrcDataSize,
                                                  UINT Width, UINT Height, UINT Depth, UINT MipLevels, DWORD Usage,
                                                  D3DFORMAT Format, D3DPOOL Pool, DWORD Filter, DWORD MipFilter,
                                                  D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*,
                                                  IDirect3DVolumeTexture9** ppVolumeTexture)
{
    if (ppVolumeTexture)
        *ppVolumeTexture = nullptr;
    if (!pDevice || !pSrcData || !ppVolumeTexture)
        return D3DERR_INVALIDCALL;
    DdsImage dds;
    HRESULT hr = parseDds(pSrcData, SrcDataSize, &dds);
    if (FAILED(hr))
        return hr;
    if (dds.type == D3DRTYPE_CUBETEXTURE)
        return D3DXERR_INVALIDDATA;
    FileRequest r = fromFile(dds, Width, Height, Depth, MipLevels, Format, MipFilter);
    IDirect3DVolumeTexture9* texture = nullptr;
    hr = D3DXCreateVolumeTexture(pDevice, r.width, r.height, r.depth, r.levels, Usage, r.format, Pool, &texture);
    if (FAILED(hr))
        return hr;
    return fillAndHandOut(texture, dds, r.skip, Filter, MipFilter, ColorKey, pSrcInfo, ppVolumeTexture);
}

HRESULT D3DXLoadSurfaceFromMemory(IDirect3DSurface9* pDestSurface, const PALETTEENTRY*, const RECT* pDestRect,
                                  const void* pSrcMemory, D3DFORMAT SrcFormat, UINT SrcPitch, const PALETTEENTRY*,
                                  const RECT* pSrcRect, DWORD Filter, D3DCOLOR ColorKey)
{
    SurfaceBase* dst = internal<SurfaceBase>(pDestSurface, kIidSurface);
    const FormatInfo* sf = formatInfo(SrcFormat);
    if (!dst || !pSrcMemory || !pSrcRect || !sf || !(sf->flags & FmtColor) || dst->format().isDepth())
        return D3DERR_INVALIDCALL;
    if (pSrcRect->left < 0 || pSrcRect->top < 0 || pSrcRect->right <= pSrcRect->left ||
        pSrcRect->bottom <= pSrcRect->top)
        return D3DERR_INVALIDCALL;
    const UINT sw = UINT(pSrcRect->right - pSrcRect->left), sh = UINT(pSrcRect->bottom - pSrcRect->top);
    if (sf->compressed() && ((pSrcRect->left & 3) || (pSrcRect->top & 3)))
        return D3DERR_INVALIDCALL;
    if (SrcPitch < formatRowPitch(*sf, sw))
        return D3DERR_INVALIDCALL;
    D3DBOX box;
    if (!rectBox(pDestRect, dst->width(), dst->height(), &box))
        return D3DERR_INVALIDCALL;
    const UINT block = sf->compressed() ? 4 : 1;
    const auto* origin = static_cast<const uint8_t*>(pSrcMemory) + size_t(pSrcRect->top / block) * SrcPitch +
                         size_t(pSrcRect->left / block) * sf->bytes;
    const Pixels p{sf, origin, SrcPitch, size_t(SrcPitch) * formatRowCount(*sf, sh), {0, 0, sw, sh, 0, 1}};
    return load(*dst->image(), dst->face(), dst->level(), box, p,
                filterOf(Filter, D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER), ColorKey);
}

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* pDestSurface, const PALETTEENTRY*, const RECT* pDestRect,
                                   IDirect3DSurface9* pSrcSurface, const PALETTEENTRY*, const RECT* pSrcRect,
                                   DWORD Filter, D3DCOLOR ColorKey)
{
    SurfaceBase* dst = internal<SurfaceBase>(pDestSurface, kIidSurface);
    SurfaceBase* src = internal<SurfaceBase>(pSrcSurface, kIidSurface);
    if (!dst || !src || dst->format().isDepth() || src->format().isDepth())
        return D3DERR_INVALIDCALL;
    D3DBOX from, to;
    if (!rectBox(pSrcRect, src->width(), src->height(), &from) || !rectBox(pDestRect, dst->width(), dst->height(), &to))
        return D3DERR_INVALIDCALL;
    if (src->format().compressed())
    {
        from.Left &= ~3u;
        from.Top &= ~3u;
    }
    std::vector<uint8_t> bytes;
    Pixels p;
    HRESULT hr = readImage(*src->image(), src->face(), src->level(), from, &bytes, &p);
    if (FAILED(hr))
        return hr;
    return load(*dst->image(), dst->face(), dst->level(), to, p,
                filterOf(Filter, D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER), ColorKey);
}

HRESULT D3DXLoadVolumeFromMemory(IDirect3DVolume9* pDestVolume, const PALETTEENTRY*, const D3DBOX* pDestBox,
                                 const void* pSrcMemory, D3DFORMAT SrcFormat, UINT SrcRowPitch, UINT SrcSlicePitch,
                                 const PALETTEENTRY*, const D3DBOX* pSrcBox, DWORD Filter, D3DCOLOR ColorKey)
{
    VolumeLevel* dst = internal<VolumeLevel>(pDestVolume, kIidVolume);
    const FormatInfo* sf = formatInfo(SrcFormat);
    if (!dst || !pSrcMemory || !pSrcBox || !sf || !(sf->flags & FmtColor))
        return D3DERR_INVALIDCALL;
    const D3DBOX& s = *pSrcBox;
    if (s.Left >= s.Right || s.Top >= s.Bottom || s.Front >= s.Back)
        return D3DERR_INVALIDCALL;
    const UINT sw = s.Right - s.Left, sh = s.Bottom - s.Top;
    if (sf->compressed() && ((s.Left & 3) || (s.Top & 3)))
        return D3DERR_INVALIDCALL;
    if (SrcRowPitch < formatRowPitch(*sf, sw) || SrcSlicePitch < SrcRowPitch * formatRowCount(*sf, sh))
        return D3DERR_INVALIDCALL;
    Image& image = *dst->image();
    D3DBOX box;
    if (!boxIn(pDestBox, image.width(dst->level()), image.height(dst->level()), image.depth(dst->level()), &box))
        return D3DERR_INVALIDCALL;
    const UINT block = sf->compressed() ? 4 : 1;
    const auto* origin = static_cast<const uint8_t*>(pSrcMemory) + size_t(s.Front) * SrcSlicePitch +
                         size_t(s.Top / block) * SrcRowPitch + size_t(s.Left / block) * sf->bytes;
    const Pixels p{sf, origin, SrcRowPitch, SrcSlicePitch, {0, 0, sw, sh, 0, s.Back - s.Front}};
    return load(image, 0, dst->level(), box, p, filterOf(Filter, D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER), ColorKey);
}

HRESULT D3DXLoadVolumeFromVolume(IDirect3DVolume9* pDestVolume, const PALETTEENTRY*, const D3DBOX* pDestBox,
                                 IDirect3DVolume9* pSrcVolume, const PALETTEENTRY*, const D3DBOX* pSrcBox, DWORD Filter,
                                 D3DCOLOR ColorKey)
{
    VolumeLevel* dst = internal<VolumeLevel>(pDestVolume, kIidVolume);
    VolumeLevel* src = internal<VolumeLevel>(pSrcVolume, kIidVolume);
    if (!dst || !src)
        return D3DERR_INVALIDCALL;
    Image& si = *src->image();
    Image& di = *dst->image();
    D3DBOX from, to;
    if (!boxIn(pSrcBox, si.width(src->level()), si.height(src->level()), si.depth(src->level()), &from) ||
        !boxIn(pDestBox, di.width(dst->level()), di.height(dst->level()), di.depth(dst->level()), &to))
        return D3DERR_INVALIDCALL;
    std::vector<uint8_t> bytes;
    Pixels p;
    HRESULT hr = readImage(si, 0, src->level(), from, &bytes, &p);
    if (FAILED(hr))
        return hr;
    return load(di, 0, dst->level(), to, p, filterOf(Filter, D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER), ColorKey);
}

HRESULT D3DXFilterTexture(IDirect3DBaseTexture9* pBaseTexture, const PALETTEENTRY*, UINT SrcLevel, DWORD Filter)
{
    Image* image = internal<Image>(pBaseTexture, kIidImage);
    if (!image)
        return D3DERR_INVALIDCALL;
    const UINT first = SrcLevel == D3DX_DEFAULT ? 0 : SrcLevel;
    if (first >= image->levelCount())
        return D3DERR_INVALIDCALL;
    return filterLevels(*image, first, filterOf(Filter, D3DX_FILTER_BOX));
}

} // namespace plat
