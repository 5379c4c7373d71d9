#include "resource/Image.h"

#include "core/Direct3D9.h"
#include "device/Device.h"
#include "gl/GlContext.h"

#include <squish.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace plat::d3d9
{

namespace
{

UINT fullChain(UINT w, UINT h, UINT d)
{
    UINT m = std::max({w, h, d});
    UINT n = 1;
    while (m > 1)
    {
        m >>= 1;
        ++n;
    }
    return n;
}

D3DBOX unite(const D3DBOX& a, const D3DBOX& b)
{
    return {std::min(a.Left, b.Left),     std::min(a.Top, b.Top),     std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom), std::min(a.Front, b.Front), std::max(a.Back, b.Back)};
}

// Widens a box to whole 4x4 blocks (clamped to the level) for block-compressed formats.
D3DBOX blockAligned(const D3DBOX& b, UINT w, UINT h)
{
    D3DBOX r = b;
    r.Left &= ~3u;
    r.Top &= ~3u;
    r.Right = std::min((r.Right + 3) & ~3u, w);
    r.Bottom = std::min((r.Bottom + 3) & ~3u, h);
    return r;
}

squish::u8* decompressBlock(const FormatInfo& f, const uint8_t* block, squish::u8 rgba[64])
{
    int flags = f.layout == PixelLayout::Dxt1   ? squish::kDxt1
                : f.layout == PixelLayout::Dxt3 ? squish::kDxt3
                                                : squish::kDxt5;
    squish::Decompress(rgba, block, flags);
    return rgba;
}

} // namespace

Image::Image(Device* device, const Desc& desc, bool startReferenced)
    : ResourceCore(device,
                   desc.kind == Kind::Texture2D ? D3DRTYPE_TEXTURE
                   : desc.kind == Kind::Cube    ? D3DRTYPE_CUBETEXTURE
                   : desc.kind == Kind::Volume  ? D3DRTYPE_VOLUMETEXTURE
                                                : D3DRTYPE_SURFACE,
                   desc.pool, desc.usage, startReferenced),
      desc_(desc)
{
    if (desc_.kind != Kind::Volume)
        desc_.depth = 1;
    const UINT chain = fullChain(desc_.width, desc_.height, desc_.depth);
    if (desc_.kind == Kind::Surface)
    {
        levels_ = glLevels_ = 1;
    }
    else if (autoGenMips())
    {
        // Automatic mipmaps are hidden: Direct3D sees one level.
        levels_ = 1;
        glLevels_ = desc_.levels == 1 ? 1 : chain;
    }
    else
    {
        levels_ = glLevels_ = desc_.levels == 0 ? chain : std::min(desc_.levels, chain);
    }
    cpuBacked_ = !renderTarget();
    size_t offset = 0;
    subs_.resize(size_t(faceCount()) * levels_);
    for (UINT face = 0; face < faceCount(); ++face)
        for (UINT level = 0; level < levels_; ++level)
        {
            Sub& s = sub(face, level);
            s.width = width(level);
            s.height = height(level);
            s.depth = depth(level);
            s.rowPitch = formatRowPitch(*desc_.format, s.width);
            s.slicePitch = s.rowPitch * formatRowCount(*desc_.format, s.height);
            s.offset = offset;
            offset += s.slicePitch * s.depth;
        }
}

Image::~Image()
{
    if (gl_)
        device()->deferDelete(renderbuffer_ ? Device::GlRenderbuffer : Device::GlTexture, gl_);
}

HRESULT Image::validate(const Desc& d)
{
    if (!d.format || d.width == 0 || d.height == 0 || d.depth == 0)
        return D3DERR_INVALIDCALL;
    D3DCAPS9 caps;
    fillCaps(&caps);
    const UINT maxSize = d.kind == Kind::Volume ? caps.MaxVolumeExtent : caps.MaxTextureWidth;
    if (d.width > maxSize || d.height > maxSize || (d.kind == Kind::Volume && d.depth > maxSize))
        return D3DERR_INVALIDCALL;
    if (d.kind == Kind::Cube && d.width != d.height)
        return D3DERR_INVALIDCALL;
    if (d.pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    const bool target = (d.usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    if (target && d.pool != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    if ((d.usage & D3DUSAGE_DYNAMIC) && d.pool == D3DPOOL_MANAGED)
        return D3DERR_INVALIDCALL;
    if ((d.usage & D3DUSAGE_AUTOGENMIPMAP) && (d.pool == D3DPOOL_SYSTEMMEM || d.kind == Kind::Surface))
        return D3DERR_INVALIDCALL;
    if (d.pool != D3DPOOL_SCRATCH)
    {
        const D3DRESOURCETYPE type = d.kind == Kind::Texture2D ? D3DRTYPE_TEXTURE
                                     : d.kind == Kind::Cube    ? D3DRTYPE_CUBETEXTURE
                                     : d.kind == Kind::Volume  ? D3DRTYPE_VOLUMETEXTURE
                                                               : D3DRTYPE_SURFACE;
        HRESULT hr = checkFormat(d.usage & ~DWORD(D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY), type, d.format->format);
        if (FAILED(hr))
            return D3DERR_INVALIDCALL;
    }
    else if (!(d.format->flags & FmtColor))
        return D3DERR_INVALIDCALL;
    if (d.multisample != D3DMULTISAMPLE_NONE && (d.kind != Kind::Surface || !target))
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT Image::allocate()
{
    if (!cpuBacked_)
        return D3D_OK;
    const Sub& last = subs_.back();
    const uint64_t total = uint64_t(last.offset) + uint64_t(last.slicePitch) * last.depth;
    if (total > (uint64_t(1) << 32))
        return E_OUTOFMEMORY;
    try
    {
        cpu_.assign(static_cast<size_t>(total), 0);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

UINT Image::width(UINT level) const
{
    return std::max(1u, desc_.width >> level);
}

UINT Image::height(UINT level) const
{
    return std::max(1u, desc_.height >> level);
}

UINT Image::depth(UINT level) const
{
    return std::max(1u, desc_.depth >> level);
}

D3DBOX Image::wholeBox(UINT level) const
{
    return {0, 0, width(level), height(level), 0, depth(level)};
}

DWORD Image::setLod(DWORD lod)
{
    DWORD old = lod_;
    if (pool() == D3DPOOL_MANAGED)
        lod_ = std::min<DWORD>(lod, levels_ - 1);
    return old;
}

bool Image::onDeviceThread() const
{
    return device()->onDeviceThread();
}

HRESULT Image::checkBox(const Sub& s, const D3DBOX& b) const
{
    if (b.Left >= b.Right || b.Top >= b.Bottom || b.Front >= b.Back || b.Right > s.width || b.Bottom > s.height ||
        b.Back > s.depth)
        return D3DERR_INVALIDCALL;
    if (format().compressed())
    {
        if ((b.Left & 3) || (b.Top & 3) || ((b.Right & 3) && b.Right != s.width) ||
            ((b.Bottom & 3) && b.Bottom != s.height))
            return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

void Image::markDirtyLocked(Sub& s, const D3DBOX& box)
{
    s.dirtyBox = s.dirty ? unite(s.dirtyBox, box) : box;
    s.dirty = true;
    anyDirty_ = true;
    if (autoGenMips() && &s == &subs_[0])
        mipsDirty_ = true;
}

HRESULT Image::lock(UINT face, UINT level, const D3DBOX* box, DWORD flags, D3DLOCKED_BOX* out)
{
    if (!out)
        return D3DERR_INVALIDCALL;
    out->pBits = nullptr;
    out->RowPitch = out->SlicePitch = 0;
    if (!validSub(face, level))
        return D3DERR_INVALIDCALL;
    if (cpuBacked_)
    {
        // Default-pool textures lock only when dynamic; plain surfaces always.
        if (pool() == D3DPOOL_DEFAULT && desc_.kind != Kind::Surface && !(usage() & D3DUSAGE_DYNAMIC))
            return D3DERR_INVALIDCALL;
    }
    else if (!desc_.lockable || desc_.samples > 1 || !onDeviceThread())
        return D3DERR_INVALIDCALL;
    std::lock_guard lock(mutex_);
    Sub& s = sub(face, level);
    const D3DBOX b = box ? *box : wholeBox(level);
    if (s.locked || FAILED(checkBox(s, b)))
        return D3DERR_INVALIDCALL;
    const FormatInfo& f = format();
    const UINT block = f.compressed() ? 4 : 1;
    if (cpuBacked_)
    {
        if (s.cpuStale && !(flags & D3DLOCK_DISCARD))
        {
            if (!onDeviceThread() || FAILED(refreshCpuLocked(face, level, s)))
                return D3DERR_INVALIDCALL;
        }
        uint8_t* p = cpu_.data() + s.offset + size_t(b.Front) * s.slicePitch + size_t(b.Top / block) * s.rowPitch +
                     size_t(b.Left / block) * f.bytes;
        out->pBits = p;
        out->RowPitch = static_cast<INT>(s.rowPitch);
        out->SlicePitch = static_cast<INT>(s.slicePitch);
    }
    else
    {
        const size_t rowPitch = formatRowPitch(f, b.Right - b.Left);
        const size_t slicePitch = rowPitch * formatRowCount(f, b.Bottom - b.Top);
        try
        {
            s.staging.assign(slicePitch * (b.Back - b.Front), 0);
        }
        catch (const std::bad_alloc&)
        {
            return E_OUTOFMEMORY;
        }
        if (!(flags & D3DLOCK_DISCARD) && FAILED(readGl(face, level, b, s.staging.data(), rowPitch, slicePitch)))
        {
            s.staging = {};
            return D3DERR_INVALIDCALL;
        }
        out->pBits = s.staging.data();
        out->RowPitch = static_cast<INT>(rowPitch);
        out->SlicePitch = static_cast<INT>(slicePitch);
    }
    s.locked = true;
    s.lockFlags = flags;
    s.lockBox = b;
    return D3D_OK;
}

HRESULT Image::unlock(UINT face, UINT level)
{
    if (!validSub(face, level))
        return D3DERR_INVALIDCALL;
    std::lock_guard lock(mutex_);
    Sub& s = sub(face, level);
    if (!s.locked)
        return D3DERR_INVALIDCALL;
    s.locked = false;
    if (cpuBacked_)
    {
        if (!(s.lockFlags & (D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE)))
        {
            s.cpuStale = false;
            markDirtyLocked(s, s.lockBox);
        }
        return D3D_OK;
    }
    if (!(s.lockFlags & D3DLOCK_READONLY))
    {
        const FormatInfo& f = format();
        const D3DBOX& b = s.lockBox;
        const size_t rowPitch = formatRowPitch(f, b.Right - b.Left);
        uploadRegion(face, level, b, s.staging.data(), rowPitch, rowPitch * formatRowCount(f, b.Bottom - b.Top));
        changedOnGpu(face, level);
    }
    s.staging = {};
    return D3D_OK;
}

bool Image::isLocked(UINT face, UINT level)
{
    std::lock_guard lock(mutex_);
    return validSub(face, level) && sub(face, level).locked;
}

bool Image::anyLocked()
{
    std::lock_guard lock(mutex_);
    for (const Sub& s : subs_)
        if (s.locked)
            return true;
    return false;
}

void Image::addDirty(UINT face, const D3DBOX* box)
{
    if (!cpuBacked_ || face >= faceCount())
        return;
    std::lock_guard lock(mutex_);
    Sub& s = sub(face, 0);
    D3DBOX b = wholeBox(0);
    if (box)
    {
        b.Left = std::min(box->Left, s.width);
        b.Top = std::min(box->Top, s.height);
        b.Right = std::min(box->Right, s.width);
        b.Bottom = std::min(box->Bottom, s.height);
        b.Front = std::min(box->Front, s.depth);
        b.Back = std::min(box->Back, s.depth);
        if (b.Left >= b.Right || b.Top >= b.Bottom || b.Front >= b.Back)
            return;
    }
    markDirtyLocked(s, b);
    // Lower levels follow level 0 in Direct3D's tracking.
    for (UINT level = 1; level < levels_; ++level)
        markDirtyLocked(sub(face, level), wholeBox(level));
}

HRESULT Image::read(UINT face, UINT level, const D3DBOX& box, void* dst, size_t rowPitch, size_t slicePitch)
{
    if (!validSub(face, level) || !dst)
        return D3DERR_INVALIDCALL;
    if (!cpuBacked_)
    {
        if (!onDeviceThread())
            return D3DERR_INVALIDCALL;
        return readGl(face, level, box, dst, rowPitch, slicePitch);
    }
    std::lock_guard lock(mutex_);
    Sub& s = sub(face, level);
    if (FAILED(checkBox(s, box)))
        return D3DERR_INVALIDCALL;
    if (s.cpuStale)
    {
        if (!onDeviceThread() || FAILED(refreshCpuLocked(face, level, s)))
            return D3DERR_INVALIDCALL;
    }
    copyCpuBox(s, box, static_cast<uint8_t*>(dst), rowPitch, slicePitch, false);
    return D3D_OK;
}

void Image::copyCpuBox(const Sub& s, const D3DBOX& box, uint8_t* outside, size_t rowPitch, size_t slicePitch,
                       bool intoCopy)
{
    const FormatInfo& f = format();
    const UINT block = f.compressed() ? 4 : 1;
    const size_t rowBytes = formatRowPitch(f, box.Right - box.Left);
    const UINT rows = formatRowCount(f, box.Bottom - box.Top);
    for (UINT z = box.Front; z < box.Back; ++z)
        for (UINT y = 0; y < rows; ++y)
        {
            uint8_t* copy = cpu_.data() + s.offset + size_t(z) * s.slicePitch +
                            size_t(box.Top / block + y) * s.rowPitch + size_t(box.Left / block) * f.bytes;
            uint8_t* other = outside + size_t(z - box.Front) * slicePitch + size_t(y) * rowPitch;
            if (intoCopy)
                std::memcpy(copy, other, rowBytes);
            else
                std::memcpy(other, copy, rowBytes);
        }
}

HRESULT Image::write(UINT face, UINT level, const D3DBOX& box, const void* src, size_t rowPitch, size_t slicePitch)
{
    if (!validSub(face, level) || !src)
        return D3DERR_INVALIDCALL;
    if (!cpuBacked_)
    {
        if (!onDeviceThread() || desc_.samples > 1 || format().isDepth())
            return D3DERR_INVALIDCALL;
        if (FAILED(checkBox(sub(face, level), box)))
            return D3DERR_INVALIDCALL;
        glObject();
        uploadRegion(face, level, box, static_cast<const uint8_t*>(src), rowPitch, slicePitch);
        changedOnGpu(face, level);
        return D3D_OK;
    }
    std::lock_guard lock(mutex_);
    Sub& s = sub(face, level);
    if (s.locked || FAILED(checkBox(s, box)))
        return D3DERR_INVALIDCALL;
    if (s.cpuStale)
    {
        if (!onDeviceThread() || FAILED(refreshCpuLocked(face, level, s)))
            return D3DERR_INVALIDCALL;
    }
    copyCpuBox(s, box, const_cast<uint8_t*>(static_cast<const uint8_t*>(src)), rowPitch, slicePitch, true);
    markDirtyLocked(s, box);
    return D3D_OK;
}

GLenum Image::glTarget() const
{
    switch (desc_.kind)
    {
    case Kind::Cube:
        return GL_TEXTURE_CUBE_MAP;
    case Kind::Volume:
        return GL_TEXTURE_3D;
    default:
        return GL_TEXTURE_2D;
    }
}

void Image::createGl()
{
    const FormatInfo& f = format();
    glInternal_ = f.glInternal;
    if (f.compressed() && !glInfo().s3tc)
        glInternal_ = GL_RGBA8;
    const GLsizei w = static_cast<GLsizei>(desc_.width), h = static_cast<GLsizei>(desc_.height);
    if (desc_.samples > 1 || (desc_.kind == Kind::Surface && f.isDepth()))
    {
        renderbuffer_ = true;
        glCreateRenderbuffers(1, &gl_);
        if (desc_.samples > 1)
            glNamedRenderbufferStorageMultisample(gl_, desc_.samples, glInternal_, w, h);
        else
            glNamedRenderbufferStorage(gl_, glInternal_, w, h);
    }
    else
    {
        renderbuffer_ = false;
        glCreateTextures(glTarget(), 1, &gl_);
        if (desc_.kind == Kind::Volume)
            glTextureStorage3D(gl_, static_cast<GLsizei>(glLevels_), glInternal_, w, h,
                               static_cast<GLsizei>(desc_.depth));
        else
            glTextureStorage2D(gl_, static_cast<GLsizei>(glLevels_), glInternal_, w, h);
        if (!f.isDepth())
            glTextureParameteriv(gl_, GL_TEXTURE_SWIZZLE_RGBA, f.swizzle);
        glTextureParameteri(gl_, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(glLevels_ - 1));
    }
    ++glGeneration_;
}

GLuint Image::glObject()
{
    if (!gl_)
        createGl();
    if (cpuBacked_ && anyDirty_.load(std::memory_order_acquire))
    {
        std::lock_guard lock(mutex_);
        bool left = false;
        for (UINT face = 0; face < faceCount(); ++face)
            for (UINT level = 0; level < levels_; ++level)
            {
                Sub& s = sub(face, level);
                if (!s.dirty)
                    continue;
                if (s.locked)
                {
                    left = true;
                    continue;
                }
                uploadLocked(face, level, s);
            }
        anyDirty_ = left;
    }
    if (mipsDirty_ && glLevels_ > 1 && !renderbuffer_)
    {
        glGenerateTextureMipmap(gl_);
        mipsDirty_ = false;
    }
    return gl_;
}

void Image::uploadLocked(UINT face, UINT level, Sub& s)
{
    D3DBOX b = s.dirtyBox;
    if (format().compressed())
        b = blockAligned(b, s.width, s.height);
    const UINT block = format().compressed() ? 4 : 1;
    const uint8_t* p = cpu_.data() + s.offset + size_t(b.Front) * s.slicePitch + size_t(b.Top / block) * s.rowPitch +
                       size_t(b.Left / block) * format().bytes;
    uploadRegion(face, level, b, p, s.rowPitch, s.slicePitch);
    s.dirty = false;
}

void Image::uploadRegion(UINT face, UINT level, const D3DBOX& b, const uint8_t* data, size_t rowPitch,
                         size_t slicePitch)
{
    if (renderbuffer_)
        return;
    const FormatInfo& f = format();
    const GLint x = static_cast<GLint>(b.Left), y = static_cast<GLint>(b.Top);
    const GLsizei w = static_cast<GLsizei>(b.Right - b.Left), h = static_cast<GLsizei>(b.Bottom - b.Top);
    const GLint lv = static_cast<GLint>(level);
    const bool cube = desc_.kind == Kind::Cube, volume = desc_.kind == Kind::Volume;
    auto put = [&](GLint z, const void* pixels, GLenum fmt, GLenum type, size_t elem, size_t pitch, size_t slice,
                   GLsizei depth)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / elem));
        glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, static_cast<GLint>(slice / pitch));
        if (volume)
            glTextureSubImage3D(gl_, lv, x, y, z, w, h, depth, fmt, type, pixels);
        else if (cube)
            glTextureSubImage3D(gl_, lv, x, y, static_cast<GLint>(face), w, h, 1, fmt, type, pixels);
        else
            glTextureSubImage2D(gl_, lv, x, y, w, h, fmt, type, pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    };
    const GLsizei slices = static_cast<GLsizei>(b.Back - b.Front);
    if (f.compressed() && glInternal_ != GL_RGBA8)
    {
        // One row of blocks at a time: the rows of a region narrower than the level are not contiguous.
        const size_t rowBytes = formatRowPitch(f, b.Right - b.Left);
        const UINT rows = formatRowCount(f, b.Bottom - b.Top);
        for (GLsizei z = 0; z < slices; ++z)
            for (UINT r = 0; r < rows; ++r)
            {
                const uint8_t* p = data + size_t(z) * slicePitch + size_t(r) * rowPitch;
                const GLint ry = y + GLint(r * 4);
                const GLsizei rh = std::min<GLsizei>(4, h - GLsizei(r * 4));
                const GLsizei size = static_cast<GLsizei>(rowBytes);
                if (volume)
                    glCompressedTextureSubImage3D(gl_, lv, x, ry, GLint(b.Front) + z, w, rh, 1, glInternal_, size, p);
                else if (cube)
                    glCompressedTextureSubImage3D(gl_, lv, x, ry, GLint(face), w, rh, 1, glInternal_, size, p);
                else
                    glCompressedTextureSubImage2D(gl_, lv, x, ry, w, rh, glInternal_, size, p);
            }
        return;
    }
    if (f.compressed() || f.upload != UploadKind::Direct)
    {
        // Converted on the CPU into a packed RGBA8 (or RG8) region.
        const bool rg = f.upload == UploadKind::A4L4ToRG8;
        const size_t elem = rg ? 2 : 4;
        std::vector<uint8_t> tmp(size_t(w) * h * slices * elem);
        for (GLsizei z = 0; z < slices; ++z)
        {
            uint8_t* out = tmp.data() + size_t(z) * w * h * elem;
            const uint8_t* in = data + size_t(z) * slicePitch;
            if (f.compressed())
            {
                squish::u8 rgba[64];
                for (GLsizei by = 0; by < (h + 3) / 4; ++by)
                    for (GLsizei bx = 0; bx < (w + 3) / 4; ++bx)
                    {
                        decompressBlock(f, in + size_t(by) * rowPitch + size_t(bx) * f.bytes, rgba);
                        for (int py = 0; py < 4; ++py)
                            for (int px = 0; px < 4; ++px)
                            {
                                const GLsizei ox = bx * 4 + px, oy = by * 4 + py;
                                if (ox < w && oy < h)
                                    std::memcpy(out + (size_t(oy) * w + ox) * 4, rgba + (py * 4 + px) * 4, 4);
                            }
                    }
                continue;
            }
            for (GLsizei yy = 0; yy < h; ++yy)
                for (GLsizei xx = 0; xx < w; ++xx)
                {
                    const uint8_t* px = in + size_t(yy) * rowPitch + size_t(xx) * f.bytes;
                    uint8_t* o = out + (size_t(yy) * w + xx) * elem;
                    if (rg)
                    {
                        o[0] = uint8_t((px[0] & 0xF) * 17);
                        o[1] = uint8_t((px[0] >> 4) * 17);
                    }
                    else // A8R3G3B2
                    {
                        const uint8_t c = px[0];
                        o[0] = uint8_t(((c >> 5) & 7) * 255 / 7);
                        o[1] = uint8_t(((c >> 2) & 7) * 255 / 7);
                        o[2] = uint8_t((c & 3) * 85);
                        o[3] = px[1];
                    }
                }
        }
        put(GLint(b.Front), tmp.data(), rg ? GL_RG : GL_RGBA, GL_UNSIGNED_BYTE, elem, size_t(w) * elem,
            size_t(w) * h * elem, slices);
        return;
    }
    put(GLint(b.Front), data, f.glFormat, f.glType, f.bytes, rowPitch, slicePitch, slices);
}

HRESULT Image::readGl(UINT face, UINT level, const D3DBOX& b, void* dst, size_t rowPitch, size_t slicePitch)
{
    const FormatInfo& f = format();
    if (f.isDepth() || f.upload != UploadKind::Direct || (f.compressed() && glInternal_ == GL_RGBA8 && gl_))
        return D3DERR_INVALIDCALL;
    glObject();
    if (renderbuffer_)
        return device()->readRenderbuffer(*this, b, dst, rowPitch);
    const GLint x = GLint(b.Left), y = GLint(b.Top);
    const GLsizei w = GLsizei(b.Right - b.Left), h = GLsizei(b.Bottom - b.Top), d = GLsizei(b.Back - b.Front);
    const GLint z = desc_.kind == Kind::Cube ? GLint(face) : GLint(b.Front);
    if (f.compressed())
    {
        const size_t rowBytes = formatRowPitch(f, b.Right - b.Left);
        const UINT rows = formatRowCount(f, b.Bottom - b.Top);
        for (GLsizei s = 0; s < d; ++s)
            for (UINT r = 0; r < rows; ++r)
            {
                uint8_t* p = static_cast<uint8_t*>(dst) + size_t(s) * slicePitch + size_t(r) * rowPitch;
                const GLsizei rh = std::min<GLsizei>(4, h - GLsizei(r * 4));
                glGetCompressedTextureSubImage(gl_, GLint(level), x, y + GLint(r * 4), z + s, w, rh, 1,
                                               GLsizei(rowBytes), p);
            }
        return D3D_OK;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, GLint(rowPitch / f.bytes));
    glPixelStorei(GL_PACK_IMAGE_HEIGHT, GLint(slicePitch / rowPitch));
    const size_t size = size_t(d - 1) * slicePitch + size_t(h - 1) * rowPitch + size_t(w) * f.bytes;
    glGetTextureSubImage(gl_, GLint(level), x, y, z, w, h, d, f.glFormat, f.glType, GLsizei(size), dst);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_IMAGE_HEIGHT, 0);
    return D3D_OK;
}

HRESULT Image::refreshCpuLocked(UINT face, UINT level, Sub& s)
{
    if (gl_ && !renderbuffer_)
    {
        HRESULT hr = readGl(face, level, wholeBox(level), cpu_.data() + s.offset, s.rowPitch, s.slicePitch);
        if (FAILED(hr))
            return hr;
    }
    s.cpuStale = false;
    return D3D_OK;
}

void Image::changedOnGpu(UINT face, UINT level)
{
    if (cpuBacked_ && validSub(face, level))
    {
        std::lock_guard lock(mutex_);
        sub(face, level).cpuStale = true;
    }
    if (autoGenMips() && level == 0)
        mipsDirty_ = true;
}

void Image::generateMips()
{
    glObject();
    if (glLevels_ > 1 && !renderbuffer_)
        glGenerateTextureMipmap(gl_);
    mipsDirty_ = false;
}

void Image::evict()
{
    if (pool() != D3DPOOL_MANAGED || !gl_)
        return;
    std::lock_guard lock(mutex_);
    for (UINT face = 0; face < faceCount(); ++face)
        for (UINT level = 0; level < levels_; ++level)
        {
            Sub& s = sub(face, level);
            s.dirty = true;
            s.dirtyBox = wholeBox(level);
        }
    anyDirty_ = true;
    device()->deferDelete(Device::GlTexture, gl_);
    gl_ = 0;
}

} // namespace plat::d3d9
