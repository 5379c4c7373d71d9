// Surfaces and volumes: views of one level (and face) of an Image. A texture's surfaces share the texture's
// references, as in Direct3D 9; render targets, depth-stencil and off-screen plain surfaces are images of
// their own.
#pragma once

#include "core/Interfaces.h"
#include "resource/Image.h"

namespace plat::d3d9
{

class SurfaceBase : public IDirect3DSurface9
{
public:
    SurfaceBase(Image* image, UINT face, UINT level, IUnknown* container);
    virtual ~SurfaceBase() = default;

    Image* image() const { return image_; }
    UINT face() const { return face_; }
    UINT level() const { return level_; }
    UINT width() const { return image_->width(level_); }
    UINT height() const { return image_->height(level_); }
    const FormatInfo& format() const { return image_->format(); }
    void setContainer(IUnknown* container) { container_ = container; }

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
    HRESULT SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData, DWORD Flags) override;
    HRESULT GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) override;
    HRESULT FreePrivateData(REFGUID refguid) override;
    DWORD SetPriority(DWORD PriorityNew) override;
    DWORD GetPriority() override;
    void PreLoad() override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetContainer(REFIID riid, void** ppContainer) override;
    HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
    HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
    HRESULT UnlockRect() override;
    HRESULT GetDC(void** phdc) override;
    HRESULT ReleaseDC(void* hdc) override;

private:
    Image* image_;
    UINT face_, level_;
    IUnknown* container_;
    PrivateData privateData_;
};

// A level of a texture: references go to the texture.
class TextureSurface final : public SurfaceBase
{
public:
    using SurfaceBase::SurfaceBase;
    ULONG AddRef() override { return image()->addRef(); }
    ULONG Release() override { return image()->release(); }
};

// A surface that is an image of its own: a render target, depth-stencil, off-screen plain or back buffer.
class PlainSurface final : public Image, public SurfaceBase
{
public:
    PlainSurface(Device* device, const Image::Desc& desc, bool startReferenced = true);
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
};

class VolumeLevel final : public IDirect3DVolume9
{
public:
    VolumeLevel(Image* image, UINT level, IUnknown* container) : image_(image), level_(level), container_(container) {}
    Image* image() const { return image_; }
    UINT level() const { return level_; }

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    ULONG AddRef() override { return image_->addRef(); }
    ULONG Release() override { return image_->release(); }
    HRESULT GetDevice(IDirect3DDevice9** ppDevice) override { return image_->getDevice(ppDevice); }
    HRESULT SetPrivateData(REFGUID refguid, const void* pData, DWORD SizeOfData, DWORD Flags) override
    {
        return privateData_.set(refguid, pData, SizeOfData, Flags);
    }
    HRESULT GetPrivateData(REFGUID refguid, void* pData, DWORD* pSizeOfData) override
    {
        return privateData_.get(refguid, pData, pSizeOfData);
    }
    HRESULT FreePrivateData(REFGUID refguid) override { return privateData_.free(refguid); }
    HRESULT GetContainer(REFIID riid, void** ppContainer) override;
    HRESULT GetDesc(D3DVOLUME_DESC* pDesc) override;
    HRESULT LockBox(D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) override;
    HRESULT UnlockBox() override;

private:
    Image* image_;
    UINT level_;
    IUnknown* container_;
    PrivateData privateData_;
};

// A RECT as the box of a surface; false when it is malformed.
bool rectToBox(const RECT* rect, UINT width, UINT height, D3DBOX* box);

} // namespace plat::d3d9
