#include "resource/Surface.h"

#include "device/Device.h"

namespace plat::d3d9
{

bool rectToBox(const RECT* rect, UINT width, UINT height, D3DBOX* box)
{
    if (!rect)
    {
        *box = {0, 0, width, height, 0, 1};
        return true;
    }
    if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
        UINT(rect->right) > width || UINT(rect->bottom) > height)
        return false;
    *box = {UINT(rect->left), UINT(rect->top), UINT(rect->right), UINT(rect->bottom), 0, 1};
    return true;
}

SurfaceBase::SurfaceBase(Image* image, UINT face, UINT level, IUnknown* container)
    : image_(image), face_(face), level_(level), container_(container)
{
}

HRESULT SurfaceBase::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid == kIidSurface)
    {
        *ppvObj = this;
        return S_OK;
    }
    if (riid == kIidImage)
    {
        *ppvObj = image_;
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IDirect3DResource9 || riid == IID_IDirect3DSurface9)
    {
        *ppvObj = static_cast<IDirect3DSurface9*>(this);
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT SurfaceBase::GetDevice(IDirect3DDevice9** ppDevice)
{
    return image_->getDevice(ppDevice);
}

HRESULT SurfaceBase::SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData, DWORD Flags)
{
    return privateData_.set(refguid, pData, SizeOfData, Flags);
}

HRESULT SurfaceBase::GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData)
{
    return privateData_.get(refguid, pData, pSizeOfData);
}

HRESULT SurfaceBase::FreePrivateData(REFGUID refguid)
{
    return privateData_.free(refguid);
}

DWORD SurfaceBase::SetPriority(DWORD PriorityNew)
{
    return image_->setPriority(PriorityNew);
}

DWORD SurfaceBase::GetPriority()
{
    return image_->getPriority();
}

void SurfaceBase::PreLoad()
{
    if (image_->device()->onDeviceThread())
        image_->glObject();
}

HRESULT SurfaceBase::GetContainer(REFIID riid, void** ppContainer)
{
    if (!ppContainer)
        return D3DERR_INVALIDCALL;
    *ppContainer = nullptr;
    IUnknown* c = container_ ? container_ : image_->device();
    return c->QueryInterface(riid, ppContainer) == S_OK ? D3D_OK : E_NOINTERFACE;
}

HRESULT SurfaceBase::GetDesc(D3DSURFACE_DESC* pDesc)
{
    if (!pDesc)
        return D3DERR_INVALIDCALL;
    pDesc->Format = image_->format().format;
    pDesc->Type = D3DRTYPE_SURFACE;
    pDesc->Usage = image_->usage();
    pDesc->Pool = image_->pool();
    pDesc->MultiSampleType = image_->multisample();
    pDesc->MultiSampleQuality = image_->multisampleQuality();
    pDesc->Width = width();
    pDesc->Height = height();
    return D3D_OK;
}

HRESULT SurfaceBase::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags)
{
    if (!pLockedRect)
        return D3DERR_INVALIDCALL;
    pLockedRect->pBits = nullptr;
    pLockedRect->Pitch = 0;
    D3DBOX box;
    if (!rectToBox(pRect, width(), height(), &box))
        return D3DERR_INVALIDCALL;
    D3DLOCKED_BOX locked;
    HRESULT hr = image_->lock(face_, level_, &box, Flags, &locked);
    if (SUCCEEDED(hr))
    {
        pLockedRect->pBits = locked.pBits;
        pLockedRect->Pitch = locked.RowPitch;
    }
    return hr;
}

HRESULT SurfaceBase::UnlockRect()
{
    return image_->unlock(face_, level_);
}

HRESULT SurfaceBase::GetDC(void** phdc)
{
    if (phdc)
        *phdc = nullptr;
    return D3DERR_INVALIDCALL;
}

HRESULT SurfaceBase::ReleaseDC(void*)
{
    return D3DERR_INVALIDCALL;
}

PlainSurface::PlainSurface(Device* device, const Image::Desc& desc, bool startReferenced)
    : Image(device, desc, startReferenced), SurfaceBase(this, 0, 0, nullptr)
{
}

HRESULT VolumeLevel::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    *ppvObj = nullptr;
    if (riid == kIidVolume)
    {
        *ppvObj = this;
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IDirect3DVolume9)
    {
        *ppvObj = static_cast<IDirect3DVolume9*>(this);
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT VolumeLevel::GetContainer(REFIID riid, void** ppContainer)
{
    if (!ppContainer)
        return D3DERR_INVALIDCALL;
    *ppContainer = nullptr;
    return container_->QueryInterface(riid, ppContainer) == S_OK ? D3D_OK : E_NOINTERFACE;
}

HRESULT VolumeLevel::GetDesc(D3DVOLUME_DESC* pDesc)
{
    if (!pDesc)
        return D3DERR_INVALIDCALL;
    pDesc->Format = image_->format().format;
    pDesc->Type = D3DRTYPE_VOLUME;
    pDesc->Usage = image_->usage();
    pDesc->Pool = image_->pool();
    pDesc->Width = image_->width(level_);
    pDesc->Height = image_->height(level_);
    pDesc->Depth = image_->depth(level_);
    return D3D_OK;
}

HRESULT VolumeLevel::LockBox(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags)
{
    return image_->lock(0, level_, pBox, Flags, pLockedVolume);
}

HRESULT VolumeLevel::UnlockBox()
{
    return image_->unlock(0, level_);
}

} // namespace plat::d3d9
