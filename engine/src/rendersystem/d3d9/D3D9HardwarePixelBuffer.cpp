#include "vela/D3D9HardwarePixelBuffer.h"

#include "vela/D3D9Mappings.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/D3D9RenderTexture.h"
#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/Root.h"
#include "vela/Texture.h"

#include "base/EngineInternal.h"

#include "plat/d3dx9.h"

#include <memory>

namespace Vela
{

using namespace plat;

namespace
{

RECT toD3DRECT(const Box& b)
{
    return RECT{LONG(b.left), LONG(b.top), LONG(b.right), LONG(b.bottom)};
}

RECT toD3DRECTExtent(const Box& b)
{
    return RECT{0, 0, LONG(b.getWidth()), LONG(b.getHeight())};
}

D3DBOX toD3DBOX(const Box& b)
{
    D3DBOX box{};
    box.Left = b.left;
    box.Top = b.top;
    box.Right = b.right;
    box.Bottom = b.bottom;
    box.Front = b.front;
    box.Back = b.back;
    return box;
}

D3DBOX toD3DBOXExtent(const Box& b)
{
    D3DBOX box{};
    box.Right = b.getWidth();
    box.Bottom = b.getHeight();
    box.Back = b.getDepth();
    return box;
}

// Bytes of one row of a box in memory: rows of 4 x 4 blocks for the block-compressed formats.
size_t rowBytes(const PixelBox& box)
{
    if (PixelUtil::isCompressed(box.format))
        return size_t((uint64_t(box.rowPitch) + 3) / 4) * (box.format == PF_DXT1 ? 8 : 16);
    return PixelUtil::getNumElemBytes(box.format) * size_t(box.rowPitch);
}

size_t sliceBytes(const PixelBox& box)
{
    if (PixelUtil::isCompressed(box.format))
    {
        const uint64_t rows = box.rowPitch ? (uint64_t(box.slicePitch) / box.rowPitch + 3) / 4 : 0;
        return size_t(rows) * rowBytes(box);
    }
    return PixelUtil::getNumElemBytes(box.format) * size_t(box.slicePitch);
}

template <class T>
struct ReleaseOnExit
{
    T* object = nullptr;
    ~ReleaseOnExit()
    {
        if (object)
            object->Release();
    }
};

// A locked scratch level, read as `format`, converted into `dst`.
template <class Locked>
void convertLocked(const Locked& locked, PixelFormat format, const PixelBox& dst)
{
    PixelBox lockedBox(dst.getWidth(), dst.getHeight(), dst.getDepth(), format);
    D3D9HardwarePixelBuffer::fromD3DLock(lockedBox, locked);
    PixelUtil::bulkPixelConversion(lockedBox, dst);
}

RenderSystem* activeRenderSystem()
{
    Root* root = Root::getSingletonPtr();
    return root ? root->getRenderSystem() : nullptr;
}

} // namespace

D3D9HardwarePixelBuffer::D3D9HardwarePixelBuffer(Usage usage)
    : HardwarePixelBuffer(0, 0, 0, PF_UNKNOWN, usage, false, false)
{
}

D3D9HardwarePixelBuffer::~D3D9HardwarePixelBuffer()
{
    destroyRenderTextures();
}

bool D3D9HardwarePixelBuffer::contains(const Box& box) const
{
    return uint64_t(box.left) < uint64_t(box.right) && uint64_t(box.right) <= width &&
           uint64_t(box.top) < uint64_t(box.bottom) && uint64_t(box.bottom) <= height &&
           uint64_t(box.front) < uint64_t(box.back) && uint64_t(box.back) <= depth;
}

void D3D9HardwarePixelBuffer::bind(IDirect3DDevice9* dev, IDirect3DSurface9* surf, IDirect3DSurface9* fsaaSurf,
                                   bool update, uint32_t fsaa)
{
    device = dev;
    surface = surf;
    fsaaSurface = fsaaSurf;
    volume = nullptr;
    D3DSURFACE_DESC desc{};
    const HRESULT hr = surface->GetDesc(&desc);
    if (hr != 0)
        VELA_D3D9_EXCEPT(hr, "Could not get surface information", "D3D9HardwarePixelBuffer::D3D9HardwarePixelBuffer");
    takeExtent(desc.Width, desc.Height, 1, desc.Format, update, fsaa);
}

void D3D9HardwarePixelBuffer::bind(IDirect3DDevice9* dev, IDirect3DVolume9* vol, bool update)
{
    device = dev;
    volume = vol;
    surface = nullptr;
    fsaaSurface = nullptr;
    D3DVOLUME_DESC desc{};
    const HRESULT hr = volume->GetDesc(&desc);
    if (hr != 0)
        VELA_D3D9_EXCEPT(hr, "Could not get volume information", "D3D9HardwarePixelBuffer::D3D9HardwarePixelBuffer");
    takeExtent(desc.Width, desc.Height, desc.Depth, desc.Format, update, 0);
}

void D3D9HardwarePixelBuffer::takeExtent(uint32_t newWidth, uint32_t newHeight, uint32_t newDepth, D3DFORMAT d3dFormat,
                                         bool update, uint32_t fsaa)
{
    width = newWidth;
    height = newHeight;
    depth = newDepth;
    format = D3D9Mappings::_getPF(d3dFormat);
    rowPitch = width;
    slicePitch = width * height;
    sizeInBytes = PixelUtil::getMemorySize(width, height, depth, format);
    if (static_cast<unsigned>(usage) & TU_RENDERTARGET)
        createRenderTexture(update, fsaa);
}

void D3D9HardwarePixelBuffer::_setMipmapping(bool generate, bool hardware, IDirect3DBaseTexture9* texture)
{
    doMipmapGen = generate;
    hwMipmaps = hardware;
    mipTex = texture;
}

void D3D9HardwarePixelBuffer::_releaseSurface()
{
    surface = nullptr;
}

void D3D9HardwarePixelBuffer::fromD3DLock(PixelBox& box, const D3DLOCKED_RECT& lock)
{
    const size_t elemBytes = PixelUtil::getNumElemBytes(box.format);
    if (elemBytes > 0)
        box.rowPitch = uint32_t(size_t(lock.Pitch) / elemBytes);
    else if (PixelUtil::isCompressed(box.format))
        box.rowPitch = box.getWidth();
    else
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid pixel format", "fromD3DLock");
    box.slicePitch = box.rowPitch * box.getHeight();
    box.data = lock.pBits;
}

void D3D9HardwarePixelBuffer::fromD3DLock(PixelBox& box, const D3DLOCKED_BOX& lock)
{
    const size_t elemBytes = PixelUtil::getNumElemBytes(box.format);
    if (elemBytes > 0)
    {
        box.rowPitch = uint32_t(size_t(lock.RowPitch) / elemBytes);
        box.slicePitch = uint32_t(size_t(lock.SlicePitch) / elemBytes);
    }
    else if (PixelUtil::isCompressed(box.format))
    {
        box.rowPitch = box.getWidth();
        box.slicePitch = box.getWidth() * box.getHeight();
    }
    else
    {
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid pixel format", "fromD3DLock");
    }
    box.data = lock.pBits;
}

PixelBox D3D9HardwarePixelBuffer::lockImpl(const Box& box, LockOptions options)
{
    if (static_cast<unsigned>(usage) & TU_RENDERTARGET)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                    "DirectX does not allow locking of or directly writing to RenderTargets. Use blitFromMemory if "
                    "you need the contents.",
                    "D3D9HardwarePixelBuffer::lockImpl");
    if (!contains(box))
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Lock box lies outside the pixel buffer",
                    "D3D9HardwarePixelBuffer::lockImpl");
    PixelBox result(box, format);
    DWORD flags = 0;
    if (options == HBL_DISCARD)
        flags = (usage & HBU_DYNAMIC) ? D3DLOCK_DISCARD : 0;
    else if (options == HBL_READ_ONLY)
        flags = D3DLOCK_READONLY;

    if (surface)
    {
        D3DLOCKED_RECT locked{};
        HRESULT hr;
        if (box.left == 0 && box.top == 0 && box.right == width && box.bottom == height)
        {
            hr = surface->LockRect(&locked, nullptr, flags);
        }
        else
        {
            const RECT rect = toD3DRECT(box);
            hr = surface->LockRect(&locked, &rect, flags);
        }
        if (hr < 0)
            VELA_D3D9_EXCEPT(hr, "Surface locking failed", "D3D9HardwarePixelBuffer::lockImpl");
        fromD3DLock(result, locked);
    }
    else if (volume)
    {
        D3DLOCKED_BOX locked{};
        const D3DBOX d3dBox = toD3DBOX(box);
        const HRESULT hr = volume->LockBox(&locked, &d3dBox, flags);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "Volume locking failed", "D3D9HardwarePixelBuffer::lockImpl");
        fromD3DLock(result, locked);
    }
    else
    {
        // The storage went with the device.
        VELA_D3D9_EXCEPT(D3DERR_INVALIDCALL, "Surface locking failed", "D3D9HardwarePixelBuffer::lockImpl");
    }
    return result;
}

void D3D9HardwarePixelBuffer::unlockImpl()
{
    if (surface)
        surface->UnlockRect();
    else if (volume)
        volume->UnlockBox();
    if (doMipmapGen)
        _genMipmaps();
}

void D3D9HardwarePixelBuffer::_genMipmaps()
{
    if (!mipTex)
        return;
    if (hwMipmaps)
    {
        mipTex->GenerateMipSubLevels();
        return;
    }
    const HRESULT hr = D3DXFilterTexture(mipTex, nullptr, D3DX_DEFAULT, D3DX_DEFAULT);
    if (hr != 0)
        VELA_D3D9_EXCEPT(hr, "Failed to filter texture (generate mipmaps)", "D3D9HardwarePixelBuffer::_genMipmaps");
}

void D3D9HardwarePixelBuffer::blit(HardwarePixelBuffer& rsrc, const Box& srcBox, const Box& dstBox)
{
    auto* src = dynamic_cast<D3D9HardwarePixelBuffer*>(&rsrc);
    if (src && surface && src->surface)
    {
        const RECT srcRect = toD3DRECT(srcBox), dstRect = toD3DRECT(dstBox);
        const HRESULT hr =
            D3DXLoadSurfaceFromSurface(surface, nullptr, &dstRect, src->surface, nullptr, &srcRect, D3DX_DEFAULT, 0);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "D3DXLoadSurfaceFromSurface failed", "D3D9HardwarePixelBuffer::blit");
        return;
    }
    if (src && volume && src->volume)
    {
        const D3DBOX srcD3D = toD3DBOX(srcBox), dstD3D = toD3DBOX(dstBox);
        const HRESULT hr =
            D3DXLoadVolumeFromVolume(volume, nullptr, &dstD3D, src->volume, nullptr, &srcD3D, D3DX_DEFAULT, 0);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "D3DXLoadVolumeFromVolume failed", "D3D9HardwarePixelBuffer::blit");
        return;
    }
    HardwarePixelBuffer::blit(rsrc, srcBox, dstBox);
}

void D3D9HardwarePixelBuffer::blitFromMemory(const PixelBox& src, const Box& dstBox)
{
    if (!contains(dstBox))
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Destination box lies outside the pixel buffer",
                    "D3D9HardwarePixelBuffer::blitFromMemory");
    PixelBox converted = src;
    std::unique_ptr<void, detail::EngineFree> conversion;
    if (D3D9Mappings::_getPF(src.format) == D3DFMT_UNKNOWN)
    {
        const size_t bytes = PixelUtil::getMemorySize(src.getWidth(), src.getHeight(), src.getDepth(), format);
        conversion.reset(getMalloc()->malloc(bytes ? bytes : 1));
        converted = PixelBox(src.getWidth(), src.getHeight(), src.getDepth(), format, conversion.get());
        PixelUtil::bulkPixelConversion(src, converted);
    }
    const D3DFORMAT d3dFormat = D3D9Mappings::_getPF(converted.format);
    HRESULT hr;
    if (surface)
    {
        const RECT dstRect = toD3DRECT(dstBox), srcRect = toD3DRECTExtent(converted);
        hr = D3DXLoadSurfaceFromMemory(surface, nullptr, &dstRect, converted.data, d3dFormat, UINT(rowBytes(converted)),
                                       nullptr, &srcRect, D3DX_DEFAULT, 0);
    }
    else if (volume)
    {
        const D3DBOX dstD3D = toD3DBOX(dstBox), srcD3D = toD3DBOXExtent(converted);
        hr = D3DXLoadVolumeFromMemory(volume, nullptr, &dstD3D, converted.data, d3dFormat, UINT(rowBytes(converted)),
                                      UINT(sliceBytes(converted)), nullptr, &srcD3D, D3DX_DEFAULT, 0);
    }
    else
    {
        hr = D3DERR_INVALIDCALL;
    }
    if (hr != 0)
        VELA_D3D9_EXCEPT(hr, "D3DXLoadSurfaceFromMemory failed", "D3D9HardwarePixelBuffer::blitFromMemory");
    if (doMipmapGen)
        _genMipmaps();
}

void D3D9HardwarePixelBuffer::blitToMemory(const Box& srcBox, const PixelBox& dst)
{
    if (!contains(srcBox))
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Source box lies outside the pixel buffer",
                    "D3D9HardwarePixelBuffer::blitToMemory");
    PixelFormat tmpFormat = format;
    if (D3D9Mappings::_getPF(dst.format) != D3DFMT_UNKNOWN)
        tmpFormat = dst.format;
    const char* source = "D3D9HardwarePixelBuffer::blitToMemory";
    if (surface)
    {
        ReleaseOnExit<IDirect3DTexture9> tmp;
        HRESULT hr = D3DXCreateTexture(device, dst.getWidth(), dst.getHeight(), 1, 0, D3D9Mappings::_getPF(tmpFormat),
                                       D3DPOOL_SCRATCH, &tmp.object);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "Create temporary texture failed", source);
        ReleaseOnExit<IDirect3DSurface9> tmpSurface;
        hr = tmp.object->GetSurfaceLevel(0, &tmpSurface.object);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "Get surface level failed", source);
        D3DSURFACE_DESC tmpDesc{}, srcDesc{};
        hr = tmpSurface.object->GetDesc(&tmpDesc);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "Could not get surface information", source);
        tmpFormat = D3D9Mappings::_getPF(tmpDesc.Format);
        hr = surface->GetDesc(&srcDesc);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "Could not get surface information", source);
        bool copied = false;
        if ((srcDesc.Usage & D3DUSAGE_RENDERTARGET) && srcBox.getWidth() == dst.getWidth() &&
            srcBox.getHeight() == dst.getHeight() && srcBox.getWidth() == width && srcBox.getHeight() == height &&
            tmpFormat == format)
            copied = device->GetRenderTargetData(surface, tmpSurface.object) == 0;
        if (!copied)
        {
            const RECT dstRect = toD3DRECTExtent(dst), srcRect = toD3DRECT(srcBox);
            hr = D3DXLoadSurfaceFromSurface(tmpSurface.object, nullptr, &dstRect, surface, nullptr, &srcRect,
                                            D3DX_DEFAULT, 0);
            if (hr != 0)
                VELA_D3D9_EXCEPT(hr, "D3DXLoadSurfaceFromSurface failed", source);
        }
        D3DLOCKED_RECT locked{};
        hr = tmpSurface.object->LockRect(&locked, nullptr, D3DLOCK_READONLY);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "surface->LockRect", source);
        convertLocked(locked, tmpFormat, dst);
        tmpSurface.object->UnlockRect();
    }
    else if (volume)
    {
        ReleaseOnExit<IDirect3DVolumeTexture9> tmp;
        HRESULT hr = D3DXCreateVolumeTexture(device, dst.getWidth(), dst.getHeight(), dst.getDepth(), 0, 0,
                                             D3D9Mappings::_getPF(tmpFormat), D3DPOOL_SCRATCH, &tmp.object);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "Create temporary texture failed", source);
        ReleaseOnExit<IDirect3DVolume9> tmpVolume;
        hr = tmp.object->GetVolumeLevel(0, &tmpVolume.object);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "Get volume level failed", source);
        const D3DBOX dstD3D = toD3DBOXExtent(dst), srcD3D = toD3DBOX(srcBox);
        hr = D3DXLoadVolumeFromVolume(tmpVolume.object, nullptr, &dstD3D, volume, nullptr, &srcD3D, D3DX_DEFAULT, 0);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "D3DXLoadVolumeFromVolume failed", source);
        D3DLOCKED_BOX locked{};
        hr = tmpVolume.object->LockBox(&locked, nullptr, D3DLOCK_READONLY);
        if (hr != 0)
            VELA_D3D9_EXCEPT(hr, "surface->LockBox", source);
        convertLocked(locked, tmpFormat, dst);
        tmpVolume.object->UnlockBox();
    }
    else
    {
        VELA_D3D9_EXCEPT(D3DERR_INVALIDCALL, "Could not get surface information", source);
    }
}

RenderTexture* D3D9HardwarePixelBuffer::getRenderTarget(size_t zoffset)
{
    return zoffset < sliceRenderTargets.size() ? sliceRenderTargets[zoffset] : nullptr;
}

void D3D9HardwarePixelBuffer::_clearSliceRTT(size_t zoffset)
{
    if (zoffset < sliceRenderTargets.size())
        sliceRenderTargets[zoffset] = nullptr;
}

void D3D9HardwarePixelBuffer::createRenderTexture(bool update, uint32_t fsaa)
{
    if (update)
    {
        for (RenderTexture* target : sliceRenderTargets)
            if (target)
                static_cast<D3D9RenderTexture*>(target)->rebind(this);
        return;
    }
    destroyRenderTextures();
    sliceRenderTargets.clear();
    if (!surface)
        VELA_EXCEPT(Exception::ERR_RENDERINGAPI_ERROR, "Rendering to 3D slices not supported yet for Direct3D",
                    "D3D9HardwarePixelBuffer::createRenderTexture");
    RenderSystem* rs = activeRenderSystem();
    sliceRenderTargets.reserve(depth);
    for (uint32_t slice = 0; slice < depth; ++slice)
    {
        // The surface's address as a 64-bit decimal number, kept whole in the name.
        const String text = "rtt/" + std::to_string(reinterpret_cast<uintptr_t>(surface));
        TVelaName targetName;
        targetName.init(text.data(), int(text.size()), -1, NAME_ADD, false);
        auto* target = new D3D9RenderTexture(targetName, this, fsaa);
        sliceRenderTargets.push_back(target);
        if (rs)
            rs->attachRenderTarget(*target);
    }
}

void D3D9HardwarePixelBuffer::destroyRenderTextures()
{
    if (sliceRenderTargets.empty())
        return;
    RenderSystem* rs = activeRenderSystem();
    for (size_t i = 0; i < depth && i < sliceRenderTargets.size(); ++i)
    {
        RenderTexture* target = sliceRenderTargets[i];
        if (!target)
            continue;
        if (rs)
            rs->destroyRenderTarget(target);
        else
            delete target;
    }
}

} // namespace Vela
