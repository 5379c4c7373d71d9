// Creation of resources and the copies between them (UpdateSurface, UpdateTexture, GetRenderTargetData,
// StretchRect, ColorFill).
#include "device/Device.h"

#include "core/Formats.h"
#include "d3dx/PixelCodec.h"
#include "device/SwapChain.h"
#include "resource/Buffer.h"
#include "resource/Surface.h"
#include "resource/Texture.h"

#include <algorithm>
#include <vector>

namespace plat::d3d9
{

namespace
{

constexpr DWORD kTextureUsages =
    D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP | D3DUSAGE_SOFTWAREPROCESSING;
constexpr DWORD kBufferUsages = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY | D3DUSAGE_DONOTCLIP | D3DUSAGE_POINTS |
                                D3DUSAGE_RTPATCHES | D3DUSAGE_NPATCHES | D3DUSAGE_SOFTWAREPROCESSING;
// Buffers beyond this size are refused (and sizes near the 32-bit limit would overflow offsets).
constexpr UINT kMaxBufferSize = 1u << 30;

// Adjusts the automatic-mipmap usage to what the format allows.
HRESULT autoGen(DWORD* usage, const FormatInfo& f)
{
    if ((*usage & D3DUSAGE_AUTOGENMIPMAP) && !(f.support & SupAutoGen))
    {
        *usage &= ~DWORD(D3DUSAGE_AUTOGENMIPMAP);
        return D3DOK_NOAUTOGEN;
    }
    return D3D_OK;
}

// Hands out a new object once its storage is allocated; releases it otherwise.
template <class T, class I>
HRESULT handOut(T* object, I** out, HRESULT status = D3D_OK)
{
    const HRESULT hr = object->allocate();
    if (FAILED(hr))
    {
        object->Release();
        return hr;
    }
    *out = object;
    return status;
}

// A texture of kind made once its description passes (automatic mipmaps dropped where the format has none).
template <class T, class I>
HRESULT createTextureOf(Device* device, Image::Desc d, D3DFORMAT format, DWORD usage, I** out)
{
    d.format = formatInfo(format);
    if (!d.format)
        return D3DERR_INVALIDCALL;
    const HRESULT status = autoGen(&usage, *d.format);
    d.usage = usage;
    if (FAILED(Image::validate(d)))
        return D3DERR_INVALIDCALL;
    return handOut(new T(device, d), out, status);
}

Image::Desc surfaceDesc(D3DFORMAT format, UINT width, UINT height, DWORD usage, D3DPOOL pool)
{
    Image::Desc d;
    d.kind = Image::Kind::Surface;
    d.format = formatInfo(format);
    d.width = width;
    d.height = height;
    d.usage = usage;
    d.pool = pool;
    return d;
}

// Render targets and depth-stencil surfaces: GL storage only, made at first use.
HRESULT createTargetSurface(Device* device, Image::Desc d, D3DMULTISAMPLE_TYPE multisample, DWORD quality,
                            IDirect3DSurface9** out)
{
    d.multisample = multisample;
    d.quality = quality;
    if (!d.format || FAILED(Image::validate(d)))
        return D3DERR_INVALIDCALL;
    d.samples = multisampleCount(*d.format, multisample, quality);
    if (!d.samples || (d.lockable && d.samples > 1))
        return D3DERR_INVALIDCALL;
    *out = new PlainSurface(device, d);
    return D3D_OK;
}

} // namespace

HRESULT Device::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle)
{
    if (!ppTexture || pSharedHandle || (Usage & ~kTextureUsages))
        return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    Image::Desc d;
    d.kind = Image::Kind::Texture2D;
    d.width = Width;
    d.height = Height;
    d.levels = Levels;
    d.pool = Pool;
    return createTextureOf<Texture2D>(this, d, Format, Usage, ppTexture);
}

HRESULT Device::CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                    D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle)
{
    if (!ppVolumeTexture || pSharedHandle || (Usage & ~kTextureUsages) || (Usage & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    *ppVolumeTexture = nullptr;
    Image::Desc d;
    d.kind = Image::Kind::Volume;
    d.width = Width;
    d.height = Height;
    d.depth = Depth;
    d.levels = Levels;
    d.pool = Pool;
    return createTextureOf<VolumeTexture>(this, d, Format, Usage, ppVolumeTexture);
}

HRESULT Device::CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                  IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle)
{
    if (!ppCubeTexture || pSharedHandle || (Usage & ~kTextureUsages))
        return D3DERR_INVALIDCALL;
    *ppCubeTexture = nullptr;
    Image::Desc d;
    d.kind = Image::Kind::Cube;
    d.width = d.height = EdgeLength;
    d.levels = Levels;
    d.pool = Pool;
    return createTextureOf<CubeTexture>(this, d, Format, Usage, ppCubeTexture);
}

namespace
{

bool validBufferRequest(UINT length, DWORD usage, D3DPOOL pool)
{
    return length != 0 && length <= kMaxBufferSize && !(usage & ~kBufferUsages) && pool <= D3DPOOL_SYSTEMMEM &&
           !((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED);
}

} // namespace

HRESULT Device::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                   IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle)
{
    if (!ppVertexBuffer || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppVertexBuffer = nullptr;
    if (!validBufferRequest(Length, Usage, Pool))
        return D3DERR_INVALIDCALL;
    if (FVF)
    {
        std::vector<D3DVERTEXELEMENT9> elements;
        if (!VertexDeclaration::elementsFromFvf(FVF, &elements))
            return D3DERR_INVALIDCALL;
        UINT size = 0;
        for (const D3DVERTEXELEMENT9& e : elements)
            size = std::max<UINT>(size, e.Offset + VertexDeclaration::elementSize(e.Type));
        if (Length < size)
            return D3DERR_INVALIDCALL;
    }
    return handOut(new VertexBuffer(this, Length, Usage, FVF, Pool), ppVertexBuffer);
}

HRESULT Device::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                  IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle)
{
    if (!ppIndexBuffer || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppIndexBuffer = nullptr;
    if (!validBufferRequest(Length, Usage, Pool) || (Format != D3DFMT_INDEX16 && Format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    return handOut(new IndexBuffer(this, Length, Usage, Format, Pool), ppIndexBuffer);
}

HRESULT Device::CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                   DWORD MultisampleQuality, BOOL Lockable, IDirect3DSurface9** ppSurface,
                                   HANDLE* pSharedHandle)
{
    if (!ppSurface || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    Image::Desc d = surfaceDesc(Format, Width, Height, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
    d.lockable = Lockable != FALSE;
    return createTargetSurface(this, d, MultiSample, MultisampleQuality, ppSurface);
}

HRESULT Device::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                          DWORD MultisampleQuality, BOOL, IDirect3DSurface9** ppSurface,
                                          HANDLE* pSharedHandle)
{
    if (!ppSurface || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    const Image::Desc d = surfaceDesc(Format, Width, Height, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT);
    return createTargetSurface(this, d, MultiSample, MultisampleQuality, ppSurface);
}

HRESULT Device::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                            IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle)
{
    if (!ppSurface || pSharedHandle)
        return D3DERR_INVALIDCALL;
    *ppSurface = nullptr;
    if (Pool == D3DPOOL_MANAGED)
        return D3DERR_INVALIDCALL;
    const Image::Desc d = surfaceDesc(Format, Width, Height, 0, Pool);
    if (!d.format || d.format->isDepth() || FAILED(Image::validate(d)))
        return D3DERR_INVALIDCALL;
    return handOut(new PlainSurface(this, d), ppSurface);
}

namespace
{

struct Region
{
    D3DBOX box;
    std::vector<uint8_t> pixels;
    size_t rowPitch = 0, slicePitch = 0;
};

HRESULT readRegion(SurfaceBase& s, const D3DBOX& box, Region* r)
{
    const FormatInfo& f = s.format();
    r->box = box;
    r->rowPitch = formatRowPitch(f, box.Right - box.Left);
    r->slicePitch = r->rowPitch * formatRowCount(f, box.Bottom - box.Top);
    r->pixels.assign(r->slicePitch, 0);
    return s.image()->read(s.face(), s.level(), box, r->pixels.data(), r->rowPitch, r->slicePitch);
}

} // namespace

HRESULT Device::UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                              IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint)
{
    SurfaceBase* src = internal<SurfaceBase>(pSourceSurface, kIidSurface);
    SurfaceBase* dst = internal<SurfaceBase>(pDestinationSurface, kIidSurface);
    if (!src || !dst || src->image()->pool() != D3DPOOL_SYSTEMMEM || dst->image()->pool() != D3DPOOL_DEFAULT ||
        src->format().format != dst->format().format || dst->image()->samples() > 1 || dst->format().isDepth())
        return D3DERR_INVALIDCALL;
    D3DBOX from;
    if (!rectToBox(pSourceRect, src->width(), src->height(), &from))
        return D3DERR_INVALIDCALL;
    const LONG x = pDestPoint ? pDestPoint->x : 0, y = pDestPoint ? pDestPoint->y : 0;
    if (x < 0 || y < 0)
        return D3DERR_INVALIDCALL;
    const D3DBOX to{UINT(x), UINT(y), UINT(x) + (from.Right - from.Left), UINT(y) + (from.Bottom - from.Top), 0, 1};
    if (to.Right > dst->width() || to.Bottom > dst->height())
        return D3DERR_INVALIDCALL;
    if (!onDeviceThread() || !makeCurrent())
        return D3DERR_INVALIDCALL;
    Region r;
    if (FAILED(readRegion(*src, from, &r)))
        return D3DERR_INVALIDCALL;
    return dst->image()->write(dst->face(), dst->level(), to, r.pixels.data(), r.rowPitch, r.slicePitch);
}

HRESULT Device::UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture)
{
    Image* src = internal<Image>(pSourceTexture, kIidImage);
    Image* dst = internal<Image>(pDestinationTexture, kIidImage);
    if (!src || !dst || src->pool() != D3DPOOL_SYSTEMMEM || dst->pool() != D3DPOOL_DEFAULT ||
        src->kind() != dst->kind() || src->format().format != dst->format().format)
        return D3DERR_INVALIDCALL;
    if (!onDeviceThread() || !makeCurrent())
        return D3DERR_INVALIDCALL;
    // Levels are matched by size: the source may have larger levels than the destination's top one.
    UINT first = 0;
    while (first < src->levelCount() && src->width(first) > dst->width(0))
        ++first;
    if (first >= src->levelCount() || src->width(first) != dst->width(0) || src->height(first) != dst->height(0) ||
        src->depth(first) != dst->depth(0))
        return D3DERR_INVALIDCALL;
    const UINT levels = std::min(dst->levelCount(), src->levelCount() - first);
    const FormatInfo& f = dst->format();
    for (UINT face = 0; face < dst->faceCount(); ++face)
        for (UINT level = 0; level < levels; ++level)
        {
            const D3DBOX box = dst->wholeBox(level);
            const size_t rowPitch = formatRowPitch(f, box.Right);
            const size_t slicePitch = rowPitch * formatRowCount(f, box.Bottom);
            std::vector<uint8_t> pixels(slicePitch * box.Back);
            if (FAILED(src->read(face, first + level, box, pixels.data(), rowPitch, slicePitch)) ||
                FAILED(dst->write(face, level, box, pixels.data(), rowPitch, slicePitch)))
                return D3DERR_INVALIDCALL;
        }
    if (dst->autoGenMips())
        dst->changedOnGpu(0, 0);
    return D3D_OK;
}

HRESULT Device::GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface)
{
    SurfaceBase* src = internal<SurfaceBase>(pRenderTarget, kIidSurface);
    SurfaceBase* dst = internal<SurfaceBase>(pDestSurface, kIidSurface);
    if (!src || !dst || !(src->image()->usage() & D3DUSAGE_RENDERTARGET) || src->image()->samples() > 1 ||
        dst->image()->pool() != D3DPOOL_SYSTEMMEM || src->format().format != dst->format().format ||
        src->width() != dst->width() || src->height() != dst->height())
        return D3DERR_INVALIDCALL;
    if (!onDeviceThread() || !makeCurrent())
        return D3DERR_INVALIDCALL;
    Region r;
    if (FAILED(readRegion(*src, {0, 0, src->width(), src->height(), 0, 1}, &r)))
        return D3DERR_INVALIDCALL;
    return dst->image()->write(dst->face(), dst->level(), r.box, r.pixels.data(), r.rowPitch, r.slicePitch);
}

HRESULT Device::GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface)
{
    if (iSwapChain != 0)
        return D3DERR_INVALIDCALL;
    return swapChain_->GetFrontBufferData(pDestSurface);
}

bool Device::attachForBlit(GLuint fbo, SurfaceBase& surface, GLbitfield* buffers)
{
    Image& image = *surface.image();
    const GLuint name = image.glObject();
    const FormatInfo& f = image.format();
    if (f.isDepth())
    {
        glNamedFramebufferTexture(fbo, GL_COLOR_ATTACHMENT0, 0, 0);
        const GLenum attachment = f.stencilBits ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glNamedFramebufferRenderbuffer(fbo, attachment, GL_RENDERBUFFER, name);
        *buffers = GL_DEPTH_BUFFER_BIT | (f.stencilBits ? GL_STENCIL_BUFFER_BIT : 0);
    }
    else
    {
        glNamedFramebufferRenderbuffer(fbo, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (image.glIsRenderbuffer())
            glNamedFramebufferRenderbuffer(fbo, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, name);
        else if (image.kind() == Image::Kind::Cube)
            glNamedFramebufferTextureLayer(fbo, GL_COLOR_ATTACHMENT0, name, GLint(surface.level()),
                                           GLint(surface.face()));
        else
            glNamedFramebufferTexture(fbo, GL_COLOR_ATTACHMENT0, name, GLint(surface.level()));
        glNamedFramebufferReadBuffer(fbo, GL_COLOR_ATTACHMENT0);
        glNamedFramebufferDrawBuffer(fbo, GL_COLOR_ATTACHMENT0);
        *buffers = GL_COLOR_BUFFER_BIT;
    }
    return glCheckNamedFramebufferStatus(fbo, GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

HRESULT Device::readRenderbuffer(Image& image, const D3DBOX& box, void* dst, size_t rowPitch)
{
    const FormatInfo& f = image.format();
    const GLsizei w = GLsizei(image.width()), h = GLsizei(image.height());
    prepareBlit();
    GLuint source = readFbo_;
    GLuint resolved = 0, resolvedFbo = 0;
    glNamedFramebufferTexture(readFbo_, GL_COLOR_ATTACHMENT0, 0, 0);
    glNamedFramebufferRenderbuffer(readFbo_, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glNamedFramebufferRenderbuffer(readFbo_, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, image.glObjectIfAny());
    glNamedFramebufferReadBuffer(readFbo_, GL_COLOR_ATTACHMENT0);
    if (image.samples() > 1)
    {
        // Multisampled pixels are resolved first.
        glCreateRenderbuffers(1, &resolved);
        glNamedRenderbufferStorage(resolved, f.glInternal, w, h);
        glCreateFramebuffers(1, &resolvedFbo);
        glNamedFramebufferRenderbuffer(resolvedFbo, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved);
        glNamedFramebufferDrawBuffer(resolvedFbo, GL_COLOR_ATTACHMENT0);
        glNamedFramebufferReadBuffer(resolvedFbo, GL_COLOR_ATTACHMENT0);
        glBlitNamedFramebuffer(readFbo_, resolvedFbo, 0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolvedFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, GLint(rowPitch / f.bytes));
    const GLsizei bw = GLsizei(box.Right - box.Left), bh = GLsizei(box.Bottom - box.Top);
    glReadnPixels(GLint(box.Left), GLint(box.Top), bw, bh, f.glFormat, f.glType,
                  GLsizei(size_t(bh - 1) * rowPitch + size_t(bw) * f.bytes), dst);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (resolved)
    {
        glDeleteFramebuffers(1, &resolvedFbo);
        glDeleteRenderbuffers(1, &resolved);
    }
    return D3D_OK;
}

HRESULT Device::StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect, IDirect3DSurface9* pDestSurface,
                            const RECT* pDestRect, D3DTEXTUREFILTERTYPE Filter)
{
    SurfaceBase* src = internal<SurfaceBase>(pSourceSurface, kIidSurface);
    SurfaceBase* dst = internal<SurfaceBase>(pDestSurface, kIidSurface);
    if (!src || !dst || src->image()->pool() != D3DPOOL_DEFAULT || dst->image()->pool() != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    if (Filter != D3DTEXF_NONE && Filter != D3DTEXF_POINT && Filter != D3DTEXF_LINEAR)
        return D3DERR_INVALIDCALL;
    const bool dstTexture = dst->image()->kind() != Image::Kind::Surface;
    if (dstTexture && !(dst->image()->usage() & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    D3DBOX from, to;
    if (!rectToBox(pSourceRect, src->width(), src->height(), &from) ||
        !rectToBox(pDestRect, dst->width(), dst->height(), &to))
        return D3DERR_INVALIDCALL;
    const FormatInfo& sf = src->format();
    const FormatInfo& df = dst->format();
    if (sf.isDepth() != df.isDepth() || sf.compressed() || df.compressed() || dst->image()->samples() > 1)
        return D3DERR_INVALIDCALL;
    if (sf.isDepth() && (pSourceRect || pDestRect || sf.format != df.format || src->width() != dst->width() ||
                         src->height() != dst->height() || inScene_))
        return D3DERR_INVALIDCALL;
    if (src == dst)
        return D3DERR_INVALIDCALL;
    if (!onDeviceThread() || !makeCurrent())
        return D3DERR_INVALIDCALL;
    drainDeletes();
    prepareBlit();
    GLbitfield buffers = 0;
    if (!attachForBlit(readFbo_, *src, &buffers) || !attachForBlit(blitFbo_, *dst, &buffers))
        return D3DERR_INVALIDCALL;
    const GLenum filter = Filter == D3DTEXF_LINEAR && !sf.isDepth() ? GL_LINEAR : GL_NEAREST;
    const bool sameSize = from.Right - from.Left == to.Right - to.Left && from.Bottom - from.Top == to.Bottom - to.Top;
    if (src->image()->samples() > 1 && !sameSize)
    {
        // A multisample resolve cannot scale: resolve the whole surface first.
        const GLsizei w = GLsizei(src->width()), h = GLsizei(src->height());
        GLuint tmp = 0, tmpFbo = 0;
        glCreateTextures(GL_TEXTURE_2D, 1, &tmp);
        glTextureStorage2D(tmp, 1, sf.glInternal, w, h);
        glCreateFramebuffers(1, &tmpFbo);
        glNamedFramebufferTexture(tmpFbo, GL_COLOR_ATTACHMENT0, tmp, 0);
        glNamedFramebufferDrawBuffer(tmpFbo, GL_COLOR_ATTACHMENT0);
        glNamedFramebufferReadBuffer(tmpFbo, GL_COLOR_ATTACHMENT0);
        glBlitNamedFramebuffer(readFbo_, tmpFbo, 0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBlitNamedFramebuffer(tmpFbo, blitFbo_, GLint(from.Left), GLint(from.Top), GLint(from.Right),
                               GLint(from.Bottom), GLint(to.Left), GLint(to.Top), GLint(to.Right), GLint(to.Bottom),
                               GL_COLOR_BUFFER_BIT, filter);
        glDeleteFramebuffers(1, &tmpFbo);
        glDeleteTextures(1, &tmp);
    }
    else
        glBlitNamedFramebuffer(readFbo_, blitFbo_, GLint(from.Left), GLint(from.Top), GLint(from.Right),
                               GLint(from.Bottom), GLint(to.Left), GLint(to.Top), GLint(to.Right), GLint(to.Bottom),
                               buffers, filter);
    dst->image()->changedOnGpu(dst->face(), dst->level());
    return D3D_OK;
}

HRESULT Device::ColorFill(IDirect3DSurface9* pSurface, const RECT* pRect, D3DCOLOR color)
{
    SurfaceBase* s = internal<SurfaceBase>(pSurface, kIidSurface);
    if (!s || s->image()->pool() != D3DPOOL_DEFAULT || s->format().isDepth() || s->format().compressed())
        return D3DERR_INVALIDCALL;
    if (s->image()->kind() != Image::Kind::Surface && !(s->image()->usage() & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    D3DBOX box;
    if (!rectToBox(pRect, s->width(), s->height(), &box))
        return D3DERR_INVALIDCALL;
    if (!onDeviceThread() || !makeCurrent())
        return D3DERR_INVALIDCALL;
    const float c[4] = {float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
                        float(color & 0xFF) / 255.0f, float(color >> 24) / 255.0f};
    if (s->image()->cpuBacked())
    {
        const UINT w = box.Right - box.Left, h = box.Bottom - box.Top;
        std::vector<float> rgba(size_t(w) * h * 4);
        for (size_t i = 0; i < size_t(w) * h; ++i)
            std::copy(c, c + 4, &rgba[i * 4]);
        const size_t pitch = formatRowPitch(s->format(), w);
        std::vector<uint8_t> pixels(pitch * h);
        if (!encodePixels(s->format(), rgba.data(), w, h, pixels.data(), pitch))
            return D3DERR_INVALIDCALL;
        return s->image()->write(s->face(), s->level(), box, pixels.data(), pitch, pitch * h);
    }
    drainDeletes();
    GLbitfield buffers = 0;
    if (!attachForBlit(blitFbo_, *s, &buffers))
        return D3DERR_INVALIDCALL;
    gl_.enable(GlState::ScissorTest, true);
    gl_.scissor(GLint(box.Left), GLint(box.Top), GLsizei(box.Right - box.Left), GLsizei(box.Bottom - box.Top));
    gl_.colorMask(0, 0xF);
    glClearNamedFramebufferfv(blitFbo_, GL_COLOR, 0, c);
    dirty_ |= DirtyScissor | DirtyColourMask;
    s->image()->changedOnGpu(s->face(), s->level());
    return D3D_OK;
}

} // namespace plat::d3d9
