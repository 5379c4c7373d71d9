#include "device/SwapChain.h"

#include "core/Direct3D9.h"
#include "core/Formats.h"
#include "device/Device.h"
#include "gl/GlContext.h"
#include "resource/Surface.h"

#include "plat/window.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat::d3d9
{

HRESULT SwapChain::normalise(Direct3D9& d3d, D3DPRESENT_PARAMETERS& p, HWND focusWindow)
{
    if (!p.hDeviceWindow)
        p.hDeviceWindow = focusWindow;
    if (p.BackBufferCount > D3DPRESENT_BACK_BUFFERS_MAX)
        return D3DERR_INVALIDCALL;
    if (p.BackBufferCount == 0)
        p.BackBufferCount = 1;
    if (p.SwapEffect < D3DSWAPEFFECT_DISCARD || p.SwapEffect > D3DSWAPEFFECT_COPY)
        return D3DERR_INVALIDCALL;
    if (p.SwapEffect == D3DSWAPEFFECT_COPY && p.BackBufferCount != 1)
        return D3DERR_INVALIDCALL;
    if (p.Flags & ~DWORD(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER | D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL |
                         D3DPRESENTFLAG_DEVICECLIP | D3DPRESENTFLAG_VIDEO))
        return D3DERR_INVALIDCALL;
    if (p.PresentationInterval != D3DPRESENT_INTERVAL_DEFAULT && p.PresentationInterval != D3DPRESENT_INTERVAL_ONE &&
        p.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE)
        return D3DERR_INVALIDCALL;
    if (p.Windowed)
    {
        if (p.BackBufferFormat == D3DFMT_UNKNOWN)
            p.BackBufferFormat = d3d.desktopMode().Format;
        if (!isBackBufferFormat(p.BackBufferFormat, true) || p.FullScreen_RefreshRateInHz != 0)
            return D3DERR_INVALIDCALL;
        if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0)
        {
            RECT r;
            if (!p.hDeviceWindow || !getClientRect(p.hDeviceWindow, &r))
                return D3DERR_INVALIDCALL;
            if (p.BackBufferWidth == 0)
                p.BackBufferWidth = UINT(std::max<LONG>(1, r.right - r.left));
            if (p.BackBufferHeight == 0)
                p.BackBufferHeight = UINT(std::max<LONG>(1, r.bottom - r.top));
        }
    }
    else
    {
        if (!isBackBufferFormat(p.BackBufferFormat, false))
            return D3DERR_INVALIDCALL;
        D3DFORMAT adapter = p.BackBufferFormat == D3DFMT_R5G6B5 || p.BackBufferFormat == D3DFMT_X1R5G5B5 ||
                                    p.BackBufferFormat == D3DFMT_A1R5G5B5
                                ? D3DFMT_R5G6B5
                                : D3DFMT_X8R8G8B8;
        bool found = false;
        for (const D3DDISPLAYMODE& m : d3d.modes(adapter))
            if (m.Width == p.BackBufferWidth && m.Height == p.BackBufferHeight &&
                (p.FullScreen_RefreshRateInHz == 0 || p.FullScreen_RefreshRateInHz == m.RefreshRate))
                found = true;
        if (!found)
            return D3DERR_INVALIDCALL;
    }
    D3DCAPS9 caps;
    fillCaps(&caps);
    if (p.BackBufferWidth > caps.MaxTextureWidth || p.BackBufferHeight > caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    const FormatInfo* colour = formatInfo(p.BackBufferFormat);
    if (!multisampleCount(*colour, p.MultiSampleType, p.MultiSampleQuality))
        return D3DERR_INVALIDCALL;
    if (p.MultiSampleType != D3DMULTISAMPLE_NONE &&
        (p.SwapEffect != D3DSWAPEFFECT_DISCARD || (p.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER)))
        return D3DERR_INVALIDCALL;
    if (p.EnableAutoDepthStencil)
    {
        const FormatInfo* depth = formatInfo(p.AutoDepthStencilFormat);
        if (!depth || !(depth->support & SupDepthStencil))
            return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

SwapChain::SwapChain(Device* device, const D3DPRESENT_PARAMETERS& params, bool implicit)
    : Object(device, !implicit), device_(device), params_(params), implicit_(implicit)
{
    if (!implicit)
        device_->countDefaultPool(1);
}

SwapChain::~SwapChain()
{
    if (back_)
        back_->drop();
    if (front_)
        device_->deferDelete(Device::GlTexture, front_);
}

void SwapChain::onReferenced()
{
    device_->countDefaultPool(1);
}

void SwapChain::onUnreferenced()
{
    device_->countDefaultPool(-1);
}

HRESULT SwapChain::createBuffers()
{
    Image::Desc d;
    d.kind = Image::Kind::Surface;
    d.format = formatInfo(params_.BackBufferFormat);
    d.width = params_.BackBufferWidth;
    d.height = params_.BackBufferHeight;
    d.usage = D3DUSAGE_RENDERTARGET;
    d.pool = D3DPOOL_DEFAULT;
    d.multisample = params_.MultiSampleType;
    d.quality = params_.MultiSampleQuality;
    d.samples = multisampleCount(*d.format, d.multisample, d.quality);
    d.lockable = (params_.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
    back_ = new PlainSurface(device_, d, false);
    back_->hold();
    back_->setContainer(static_cast<IDirect3DSwapChain9*>(this));
    return D3D_OK;
}

HRESULT SwapChain::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid == kIidSwapChain)
    {
        *ppvObj = this;
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IDirect3DSwapChain9)
    {
        *ppvObj = static_cast<IDirect3DSwapChain9*>(this);
        addRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

void SwapChain::updateFront()
{
    const GLsizei w = GLsizei(params_.BackBufferWidth), h = GLsizei(params_.BackBufferHeight);
    if (!front_)
    {
        glCreateTextures(GL_TEXTURE_2D, 1, &front_);
        glTextureStorage2D(front_, 1, GL_RGBA8, w, h);
    }
    GLbitfield buffers = 0;
    device_->prepareBlit();
    const GLuint read = device_->blitFramebuffer(true), draw = device_->blitFramebuffer(false);
    if (!device_->attachForBlit(read, *back_, &buffers))
        return;
    glNamedFramebufferTexture(draw, GL_COLOR_ATTACHMENT0, front_, 0);
    glNamedFramebufferDrawBuffer(draw, GL_COLOR_ATTACHMENT0);
    glBlitNamedFramebuffer(read, draw, 0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    presented_ = true;
}

HRESULT SwapChain::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride, const void*, DWORD)
{
    if (!device_->onDeviceThread())
        return D3DERR_INVALIDCALL;
    if (device_->lostForQueries())
        return D3DERR_DEVICELOST;
    if (!device_->makeCurrent())
        return D3DERR_INVALIDCALL;
    updateFront();
    GlContext& context = device_->context();
    HWND target = hDestWindowOverride ? hDestWindowOverride : window();
    if (context.canPresentTo(target) && context.makeCurrent(target))
    {
        const GLint w = GLint(params_.BackBufferWidth), h = GLint(params_.BackBufferHeight);
        RECT src{0, 0, w, h};
        if (pSourceRect)
            src = *pSourceRect;
        // Destination rectangles are in client coordinates; the drawable may have more pixels (scaled displays).
        RECT client{0, 0, w, h};
        getClientRect(target, &client);
        const LONG clientW = std::max<LONG>(1, client.right - client.left);
        const LONG clientH = std::max<LONG>(1, client.bottom - client.top);
        UINT drawW = UINT(clientW), drawH = UINT(clientH);
        if (!currentGlWindowHooks().drawableSize(target, &drawW, &drawH) || drawW == 0 || drawH == 0)
            drawW = UINT(clientW), drawH = UINT(clientH);
        RECT dst = pDestRect ? *pDestRect : RECT{0, 0, clientW, clientH};
        auto scaleX = [&](LONG x) { return GLint(int64_t(x) * drawW / clientW); };
        auto scaleY = [&](LONG y) { return GLint(int64_t(y) * drawH / clientH); };
        const GLint drawHeight = GLint(drawH);
        const GLuint read = device_->blitFramebuffer(true);
        glNamedFramebufferTexture(read, GL_COLOR_ATTACHMENT0, front_, 0);
        glNamedFramebufferReadBuffer(read, GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        device_->gl_.drawFramebuffer(0);
        glDisable(GL_SCISSOR_TEST);
        device_->gl_.invalidate();
        // Rows of the default framebuffer run bottom-up: the one flip of the image.
        glBlitNamedFramebuffer(read, 0, src.left, src.top, src.right, src.bottom, scaleX(dst.left),
                               drawHeight - scaleY(dst.top), scaleX(dst.right), drawHeight - scaleY(dst.bottom),
                               GL_COLOR_BUFFER_BIT, GL_LINEAR);
        context.setSwapInterval(params_.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
        context.swap(target);
        device_->framebufferChanged();
    }
    return D3D_OK;
}

HRESULT SwapChain::GetFrontBufferData(IDirect3DSurface9* pDestSurface)
{
    SurfaceBase* dst = internal<SurfaceBase>(pDestSurface, kIidSurface);
    if (!dst || !device_->onDeviceThread() || dst->format().format != D3DFMT_A8R8G8B8 ||
        (dst->image()->pool() != D3DPOOL_SYSTEMMEM && dst->image()->pool() != D3DPOOL_SCRATCH))
        return D3DERR_INVALIDCALL;
    if (!device_->makeCurrent())
        return D3DERR_INVALIDCALL;
    const UINT dw = dst->width(), dh = dst->height();
    std::vector<uint32_t> pixels(size_t(dw) * dh, 0xFF000000u);
    if (presented_ && front_)
    {
        const UINT w = params_.BackBufferWidth, h = params_.BackBufferHeight;
        std::vector<uint32_t> image(size_t(w) * h);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTextureImage(front_, 0, GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(image.size() * 4), image.data());
        // The window's image sits at the client area's place on the screen.
        LONG ox = 0, oy = 0;
        RECT r;
        if (params_.Windowed && window() && getWindowRect(window(), &r))
        {
            ox = r.left;
            oy = r.top;
        }
        for (UINT y = 0; y < h; ++y)
        {
            const LONG sy = oy + LONG(y);
            if (sy < 0 || sy >= LONG(dh))
                continue;
            for (UINT x = 0; x < w; ++x)
            {
                const LONG sx = ox + LONG(x);
                if (sx >= 0 && sx < LONG(dw))
                    pixels[size_t(sy) * dw + size_t(sx)] = image[size_t(y) * w + x] | 0xFF000000u;
            }
        }
    }
    const D3DBOX box{0, 0, dw, dh, 0, 1};
    return dst->image()->write(dst->face(), dst->level(), box, pixels.data(), size_t(dw) * 4, size_t(dw) * dh * 4);
}

HRESULT SwapChain::GetBackBuffer(UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer)
{
    if (!ppBackBuffer)
        return D3DERR_INVALIDCALL;
    *ppBackBuffer = nullptr;
    if (iBackBuffer >= params_.BackBufferCount || Type != D3DBACKBUFFER_TYPE_MONO || !back_)
        return D3DERR_INVALIDCALL;
    *ppBackBuffer = static_cast<IDirect3DSurface9*>(back_);
    back_->AddRef();
    return D3D_OK;
}

HRESULT SwapChain::GetRasterStatus(D3DRASTER_STATUS* pRasterStatus)
{
    if (!pRasterStatus)
        return D3DERR_INVALIDCALL;
    *pRasterStatus = D3DRASTER_STATUS{};
    return D3D_OK;
}

HRESULT SwapChain::GetDisplayMode(D3DDISPLAYMODE* pMode)
{
    if (!pMode)
        return D3DERR_INVALIDCALL;
    if (params_.Windowed)
        *pMode = device_->direct3D().desktopMode();
    else
        *pMode = {params_.BackBufferWidth, params_.BackBufferHeight,
                  params_.FullScreen_RefreshRateInHz ? params_.FullScreen_RefreshRateInHz : 60,
                  params_.BackBufferFormat == D3DFMT_R5G6B5 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT SwapChain::GetDevice(IDirect3DDevice9** ppDevice)
{
    if (!ppDevice)
        return D3DERR_INVALIDCALL;
    *ppDevice = device_;
    device_->AddRef();
    return D3D_OK;
}

HRESULT SwapChain::GetPresentParameters(D3DPRESENT_PARAMETERS* pPresentationParameters)
{
    if (!pPresentationParameters)
        return D3DERR_INVALIDCALL;
    *pPresentationParameters = params_;
    return D3D_OK;
}

} // namespace plat::d3d9
