#include "device/Device.h"

#include "core/Formats.h"
#include "core/Interfaces.h"
#include "core/Report.h"
#include "device/SwapChain.h"
#include "gl/GlContext.h"
#include "gl/StreamRing.h"
#include "resource/Buffer.h"
#include "resource/Query.h"
#include "resource/Shader.h"
#include "resource/Surface.h"
#include "resource/Texture.h"
#include "resource/VertexDeclaration.h"

#include "plat/d3d9ext.h"
#include "plat/desktop.h"

#include <algorithm>
#include <cstring>

namespace plat
{

HRESULT d3d9SimulateDeviceLoss(IDirect3DDevice9* device, BOOL lost)
{
    auto* d = d3d9::internal<d3d9::Device>(device, d3d9::kIidDevice);
    if (!d)
        return D3DERR_INVALIDCALL;
    d->setLost(lost != FALSE);
    return D3D_OK;
}

namespace d3d9
{

namespace
{
thread_local Device* t_current = nullptr;
}

HRESULT Device::create(Direct3D9* d3d, D3DDEVTYPE type, HWND focusWindow, DWORD flags, D3DPRESENT_PARAMETERS* params,
                       IDirect3DDevice9** device)
{
    const DWORD vp = flags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                              D3DCREATE_MIXED_VERTEXPROCESSING);
    if (vp != D3DCREATE_SOFTWARE_VERTEXPROCESSING && vp != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        vp != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS p = *params;
    HRESULT hr = SwapChain::normalise(*d3d, p, focusWindow);
    if (FAILED(hr))
        return hr;
    auto* dev = new Device(d3d, type, focusWindow, flags);
    hr = dev->initialise(&p);
    if (FAILED(hr))
    {
        dev->Release();
        return hr;
    }
    *params = p;
    *device = dev;
    return D3D_OK;
}

Device::Device(Direct3D9* d3d, D3DDEVTYPE type, HWND focusWindow, DWORD flags)
    : Object(d3d), d3d_(d3d), type_(type), focusWindow_(focusWindow), flags_(flags), thread_(std::this_thread::get_id())
{
    fillCaps(&caps_);
    caps_.DeviceType = type;
    resetState(state_, false);
}

HRESULT Device::initialise(D3DPRESENT_PARAMETERS* params)
{
    context_ = GlContext::create(params->hDeviceWindow);
    if (!context_)
        return D3DERR_NOTAVAILABLE;
    t_current = this;
    initialiseGl();
    return createImplicit(params);
}

void Device::initialiseGl()
{
    // Direct3D's depth range (0..1) and top-left origin: images are stored top row first, as Direct3D locks them.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glEnable(GL_PROGRAM_POINT_SIZE);
    // With the flipped origin, GL's lower-left point coordinate origin is the top-left one Direct3D uses.
    glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
    glFrontFace(GL_CW);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &uniformAlign_);
    uniformRing_ = std::make_unique<StreamRing>(size_t(8) << 20);
    vertexRing_ = std::make_unique<StreamRing>(size_t(16) << 20);
    glCreateFramebuffers(1, &readFbo_);
    glCreateFramebuffers(1, &blitFbo_);
    gl_.invalidate();
}

HRESULT Device::createImplicit(D3DPRESENT_PARAMETERS* params)
{
    swapChain_ = new SwapChain(this, *params, true);
    swapChain_->hold();
    HRESULT hr = swapChain_->createBuffers();
    if (FAILED(hr))
        return hr;
    if (params->EnableAutoDepthStencil)
    {
        Image::Desc d;
        d.kind = Image::Kind::Surface;
        d.format = formatInfo(params->AutoDepthStencilFormat);
        d.width = params->BackBufferWidth;
        d.height = params->BackBufferHeight;
        d.usage = D3DUSAGE_DEPTHSTENCIL;
        d.pool = D3DPOOL_DEFAULT;
        d.multisample = params->MultiSampleType;
        d.quality = params->MultiSampleQuality;
        d.samples = multisampleCount(*d.format, d.multisample, d.quality);
        autoDepthSurface_ = new PlainSurface(this, d, false);
        autoDepth_.reset(autoDepthSurface_);
    }
    resetToDefaults();
    return D3D_OK;
}

void Device::resetToDefaults()
{
    resetState(state_, autoDepthSurface_ != nullptr);
    state_.renderTargets[0].reset(swapChain_->backBuffer());
    state_.depthStencil.reset(autoDepthSurface_);
    targetChanged(0);
    dirty_ = DirtyAll;
    dirtyTextures_ = dirtySamplers_ = 0xFFFFFFFFu;
    vertexProgram_ = fragmentProgram_ = nullptr;
}

Device::~Device()
{
    // Without a current context (the window went first) the GL objects go with the context.
    const bool current = context_ && makeCurrent();
    if (activeOcclusion_ && current)
        activeOcclusion_->endCounting();
    resetState(state_, false);
    for (auto& [fvf, decl] : fvfDeclarations_)
        decl->Release();
    fvfDeclarations_.clear();
    if (swapChain_)
        swapChain_->drop();
    autoDepth_.reset(nullptr);
    if (current)
    {
        drainDeletes();
        for (auto& [key, fbo] : framebuffers_)
            glDeleteFramebuffers(1, &fbo);
        for (auto& [key, s] : samplers_)
            glDeleteSamplers(1, &s);
        glDeleteFramebuffers(1, &readFbo_);
        glDeleteFramebuffers(1, &blitFbo_);
    }
    else
    {
        programs_.abandon();
        for (StreamRing* ring : {uniformRing_.get(), vertexRing_.get()})
            if (ring)
                ring->abandon();
    }
    if (t_current == this)
        t_current = nullptr;
    dropCursor();
}

const D3DPRESENT_PARAMETERS& Device::presentParameters() const
{
    return swapChain_->params();
}

bool Device::makeCurrent()
{
    if (t_current == this && (!context_->windowed() || context_->stillCurrent()))
        return true;
    if (t_current == this)
        t_current = nullptr;
    if (!context_ || !context_->makeCurrent(nullptr))
    {
        // A windowed context fails only when its window is gone: the device is lost for good.
        if (context_ && context_->windowed() && !lost_.exchange(true))
            report("the device window is gone: the device is lost");
        return false;
    }
    t_current = this;
    gl_.invalidate();
    dirty_ = DirtyAll;
    dirtyTextures_ = dirtySamplers_ = 0xFFFFFFFFu;
    return true;
}

void Device::deferDelete(GlKind kind, GLuint name)
{
    if (!name)
        return;
    std::lock_guard lock(deleteMutex_);
    deletes_.emplace_back(kind, name);
    anyDeletes_ = true;
}

void Device::deferDeleteSync(GLsync sync)
{
    std::lock_guard lock(deleteMutex_);
    syncDeletes_.push_back(sync);
    anyDeletes_ = true;
}

void Device::drainDeletes()
{
    if (!anyDeletes_.load(std::memory_order_acquire))
        return;
    std::vector<std::pair<GlKind, GLuint>> deletes;
    std::vector<GLsync> syncs;
    {
        std::lock_guard lock(deleteMutex_);
        deletes.swap(deletes_);
        syncs.swap(syncDeletes_);
        anyDeletes_ = false;
    }
    for (auto [kind, name] : deletes)
    {
        switch (kind)
        {
        case GlTexture:
            forgetFramebuffers(name);
            gl_.forgetTexture(name);
            glDeleteTextures(1, &name);
            break;
        case GlRenderbuffer:
            forgetFramebuffers(name);
            glDeleteRenderbuffers(1, &name);
            break;
        case GlBuffer:
            glDeleteBuffers(1, &name);
            dirty_ |= DirtyInput;
            break;
        case GlVertexArray:
            gl_.forgetVertexArray(name);
            glDeleteVertexArrays(1, &name);
            break;
        case GlQuery:
            glDeleteQueries(1, &name);
            break;
        case GlProgram:
            // Shaders with the same program share it; the last one deletes it.
            if (!programs_.releaseShaderProgram(name))
                break;
            programs_.forgetProgram(name);
            gl_.forgetPipelines();
            glDeleteProgram(name);
            break;
        }
    }
    for (GLsync s : syncs)
        glDeleteSync(s);
}

void Device::setLost(bool lost)
{
    lost_ = lost;
    if (lost)
        notReset_ = true;
}

void Device::occlusionStarted(Query* q)
{
    if (activeOcclusion_ && activeOcclusion_ != q)
        activeOcclusion_->endCounting();
    activeOcclusion_ = q;
}

void Device::occlusionEnded(Query* q)
{
    if (activeOcclusion_ == q)
        activeOcclusion_ = nullptr;
}

HRESULT Device::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid == kIidDevice)
    {
        *ppvObj = this;
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IDirect3DDevice9)
    {
        *ppvObj = static_cast<IDirect3DDevice9*>(this);
        addRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT Device::TestCooperativeLevel()
{
    if (lost_)
        return D3DERR_DEVICELOST;
    if (notReset_)
        return D3DERR_DEVICENOTRESET;
    return D3D_OK;
}

UINT Device::GetAvailableTextureMem()
{
    // GL does not tell; a card of the time with its memory mostly free.
    return 1024u << 20;
}

HRESULT Device::EvictManagedResources()
{
    // GL pages texture memory itself: managed images keep their GL objects.
    return D3D_OK;
}

HRESULT Device::GetDirect3D(IDirect3D9** ppD3D9)
{
    if (!ppD3D9)
        return D3DERR_INVALIDCALL;
    *ppD3D9 = d3d_;
    d3d_->AddRef();
    return D3D_OK;
}

HRESULT Device::GetDeviceCaps(D3DCAPS9* pCaps)
{
    if (!pCaps)
        return D3DERR_INVALIDCALL;
    *pCaps = caps_;
    return D3D_OK;
}

HRESULT Device::GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode)
{
    if (iSwapChain != 0)
        return D3DERR_INVALIDCALL;
    return swapChain_->GetDisplayMode(pMode);
}

HRESULT Device::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters)
{
    if (!pParameters)
        return D3DERR_INVALIDCALL;
    pParameters->AdapterOrdinal = 0;
    pParameters->DeviceType = type_;
    pParameters->hFocusWindow = focusWindow_;
    pParameters->BehaviorFlags = flags_;
    return D3D_OK;
}

HRESULT Device::SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap)
{
    SurfaceBase* s = internal<SurfaceBase>(pCursorBitmap, kIidSurface);
    if (!s || s->format().format != D3DFMT_A8R8G8B8 || XHotSpot >= s->width() || YHotSpot >= s->height())
        return D3DERR_INVALIDCALL;
    const UINT w = s->width(), h = s->height();
    D3DLOCKED_RECT locked;
    if (FAILED(pCursorBitmap->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return D3DERR_INVALIDCALL;
    std::vector<uint32_t> argb(size_t(w) * h);
    for (UINT y = 0; y < h; ++y)
        std::memcpy(&argb[size_t(y) * w], static_cast<const BYTE*>(locked.pBits) + size_t(y) * locked.Pitch,
                    size_t(w) * 4);
    pCursorBitmap->UnlockRect();
    HCURSOR made = createCursorFromImage(int(w), int(h), argb.data(), int(XHotSpot), int(YHotSpot));
    if (!made)
        return D3DERR_INVALIDCALL;
    const bool wasCurrent = cursor_ && getCursor() == cursor_;
    if (wasCurrent || cursorShown_)
        setCursor(made);
    if (cursor_)
        destroyCursor(cursor_);
    cursor_ = made;
    return D3D_OK;
}

void Device::dropCursor()
{
    if (!cursor_)
        return;
    if (getCursor() == cursor_)
        setCursor(nullptr);
    destroyCursor(cursor_);
    cursor_ = nullptr;
}

void Device::SetCursorPosition(int X, int Y, DWORD)
{
    // Kept only: the window layer's cursor follows the pointer itself.
    cursorX_ = X;
    cursorY_ = Y;
}

BOOL Device::ShowCursor(BOOL bShow)
{
    const BOOL was = cursorShown_;
    cursorShown_ = bShow ? TRUE : FALSE;
    if (cursor_ && cursorShown_)
        setCursor(cursor_);
    else if (cursor_ && getCursor() == cursor_)
        setCursor(nullptr);
    return was;
}

HRESULT Device::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                          IDirect3DSwapChain9** pSwapChain)
{
    if (!pPresentationParameters || !pSwapChain)
        return D3DERR_INVALIDCALL;
    *pSwapChain = nullptr;
    D3DPRESENT_PARAMETERS p = *pPresentationParameters;
    if (!p.Windowed)
        return D3DERR_INVALIDCALL;
    HRESULT hr = SwapChain::normalise(*d3d_, p, focusWindow_);
    if (FAILED(hr))
        return hr;
    auto* chain = new SwapChain(this, p, false);
    hr = chain->createBuffers();
    if (FAILED(hr))
    {
        chain->Release();
        return hr;
    }
    *pPresentationParameters = p;
    *pSwapChain = chain;
    return D3D_OK;
}

HRESULT Device::GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain)
{
    if (!pSwapChain)
        return D3DERR_INVALIDCALL;
    *pSwapChain = nullptr;
    if (iSwapChain != 0)
        return D3DERR_INVALIDCALL;
    *pSwapChain = swapChain_;
    swapChain_->AddRef();
    return D3D_OK;
}

UINT Device::GetNumberOfSwapChains()
{
    return 1;
}

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters)
{
    if (!pPresentationParameters || !onDeviceThread())
        return D3DERR_INVALIDCALL;
    if (lost_)
        return D3DERR_DEVICELOST;
    D3DPRESENT_PARAMETERS p = *pPresentationParameters;
    HRESULT hr = SwapChain::normalise(*d3d_, p, focusWindow_);
    if (FAILED(hr))
        return hr;
    // As in Direct3D 9, every default-pool object (the back buffers and swap chains included) must be released.
    if (defaultPoolObjects_.load() > 0)
    {
        report("Reset refused: %ld default-pool objects are still referenced", defaultPoolObjects_.load());
        return D3DERR_INVALIDCALL;
    }
    if (!makeCurrent())
        return D3DERR_DEVICELOST;
    if (activeOcclusion_)
    {
        activeOcclusion_->endCounting();
        activeOcclusion_ = nullptr;
    }
    resetState(state_, false);
    autoDepth_.reset(nullptr);
    autoDepthSurface_ = nullptr;
    swapChain_->drop();
    swapChain_ = nullptr;
    hr = createImplicit(&p);
    if (FAILED(hr))
        return hr;
    inScene_ = false;
    notReset_ = false;
    *pPresentationParameters = p;
    return D3D_OK;
}

HRESULT Device::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                        const void* pDirtyRegion)
{
    if (lost_)
        return D3DERR_DEVICELOST;
    if (inScene_)
        return D3DERR_INVALIDCALL;
    return swapChain_->Present(pSourceRect, pDestRect, hDestWindowOverride, pDirtyRegion, 0);
}

HRESULT Device::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                              IDirect3DSurface9** ppBackBuffer)
{
    if (ppBackBuffer)
        *ppBackBuffer = nullptr;
    if (iSwapChain != 0)
        return D3DERR_INVALIDCALL;
    return swapChain_->GetBackBuffer(iBackBuffer, Type, ppBackBuffer);
}

HRESULT Device::GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus)
{
    if (iSwapChain != 0)
        return D3DERR_INVALIDCALL;
    return swapChain_->GetRasterStatus(pRasterStatus);
}

HRESULT Device::SetDialogBoxMode(BOOL)
{
    return D3D_OK;
}

void Device::SetGammaRamp(UINT iSwapChain, DWORD, const D3DGAMMARAMP* pRamp)
{
    if (iSwapChain == 0 && pRamp)
        gamma_ = *pRamp;
}

void Device::GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp)
{
    if (iSwapChain == 0 && pRamp)
        *pRamp = gamma_;
}

HRESULT Device::ValidateDevice(DWORD* pNumPasses)
{
    if (!pNumPasses)
        return D3DERR_INVALIDCALL;
    *pNumPasses = 1;
    return D3D_OK;
}

HRESULT Device::SetPaletteEntries(UINT PaletteNumber, const PALETTEENTRY* pEntries)
{
    if (!pEntries || PaletteNumber > 0xFFFF)
        return D3DERR_INVALIDCALL;
    std::copy(pEntries, pEntries + 256, palettes_[PaletteNumber].begin());
    return D3D_OK;
}

HRESULT Device::GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries)
{
    auto it = palettes_.find(PaletteNumber);
    if (!pEntries || it == palettes_.end())
        return D3DERR_INVALIDCALL;
    std::copy(it->second.begin(), it->second.end(), pEntries);
    return D3D_OK;
}

HRESULT Device::SetCurrentTexturePalette(UINT PaletteNumber)
{
    if (!palettes_.count(PaletteNumber))
        return D3DERR_INVALIDCALL;
    state_.currentPalette = PaletteNumber;
    return D3D_OK;
}

HRESULT Device::GetCurrentTexturePalette(UINT* PaletteNumber)
{
    if (!PaletteNumber)
        return D3DERR_INVALIDCALL;
    *PaletteNumber = state_.currentPalette;
    return D3D_OK;
}

HRESULT Device::SetSoftwareVertexProcessing(BOOL bSoftware)
{
    if (!(flags_ & D3DCREATE_MIXED_VERTEXPROCESSING))
        return bSoftware == ((flags_ & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ? TRUE : FALSE) ? D3D_OK
                                                                                            : D3DERR_INVALIDCALL;
    state_.softwareVertexProcessing = bSoftware ? TRUE : FALSE;
    return D3D_OK;
}

BOOL Device::GetSoftwareVertexProcessing()
{
    if (flags_ & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        return TRUE;
    return state_.softwareVertexProcessing;
}

HRESULT Device::SetNPatchMode(float nSegments)
{
    state_.nPatchSegments = nSegments;
    return D3D_OK;
}

float Device::GetNPatchMode()
{
    return state_.nPatchSegments;
}

HRESULT Device::CreateStateBlock(D3DSTATEBLOCKTYPE, IDirect3DStateBlock9** ppSB)
{
    if (ppSB)
        *ppSB = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT Device::BeginStateBlock()
{
    return D3DERR_NOTAVAILABLE;
}

HRESULT Device::EndStateBlock(IDirect3DStateBlock9** ppSB)
{
    if (ppSB)
        *ppSB = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT Device::ProcessVertices(UINT, UINT, UINT, IDirect3DVertexBuffer9*, IDirect3DVertexDeclaration9*, DWORD)
{
    return D3DERR_NOTAVAILABLE;
}

HRESULT Device::DrawRectPatch(UINT, const float*, const D3DRECTPATCH_INFO*)
{
    return D3DERR_NOTAVAILABLE;
}

HRESULT Device::DrawTriPatch(UINT, const float*, const D3DTRIPATCH_INFO*)
{
    return D3DERR_NOTAVAILABLE;
}

HRESULT Device::DeletePatch(UINT)
{
    return D3DERR_NOTAVAILABLE;
}

HRESULT Device::CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery)
{
    if (!Query::supported(Type))
        return D3DERR_NOTAVAILABLE;
    if (!ppQuery)
        return D3D_OK; // a support check
    *ppQuery = new Query(this, Type);
    return D3D_OK;
}

} // namespace d3d9
} // namespace plat
