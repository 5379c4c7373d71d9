#include "resource/Texture.h"

#include "device/Device.h"

namespace plat::d3d9
{

void TextureBase::preLoad()
{
    if (device()->onDeviceThread())
        glObject();
}

HRESULT TextureBase::setAutoGenFilterType(D3DTEXTUREFILTERTYPE filter)
{
    if (filter == D3DTEXF_NONE || filter > D3DTEXF_CONVOLUTIONMONO)
        return D3DERR_INVALIDCALL;
    setAutoGenFilter(filter);
    return D3D_OK;
}

void TextureBase::generateMipSubLevels()
{
    if (autoGenMips() && device()->onDeviceThread())
        generateMips();
}

HRESULT TextureBase::queryInterface(REFIID riid, void** out, IUnknown* self, REFIID kindIid)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (riid == kIidImage)
    {
        *out = static_cast<Image*>(this);
        return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IDirect3DResource9 || riid == IID_IDirect3DBaseTexture9 || riid == kindIid)
    {
        *out = self;
        addRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

namespace
{

void levelDesc(const Image& image, UINT level, D3DSURFACE_DESC* d)
{
    d->Format = image.format().format;
    d->Type = D3DRTYPE_SURFACE;
    d->Usage = image.usage();
    d->Pool = image.pool();
    d->MultiSampleType = D3DMULTISAMPLE_NONE;
    d->MultiSampleQuality = 0;
    d->Width = image.width(level);
    d->Height = image.height(level);
}

HRESULT lockRect(Image& image, UINT face, UINT level, D3DLOCKED_RECT* out, const RECT* rect, DWORD flags)
{
    if (!out || !image.validSub(face, level))
        return D3DERR_INVALIDCALL;
    out->pBits = nullptr;
    out->Pitch = 0;
    D3DBOX box;
    if (!rectToBox(rect, image.width(level), image.height(level), &box))
        return D3DERR_INVALIDCALL;
    D3DLOCKED_BOX locked;
    HRESULT hr = image.lock(face, level, &box, flags, &locked);
    if (SUCCEEDED(hr))
    {
        out->pBits = locked.pBits;
        out->Pitch = locked.RowPitch;
    }
    return hr;
}

HRESULT dirtyRect(Image& image, UINT face, const RECT* rect)
{
    if (!rect)
    {
        image.addDirty(face, nullptr);
        return D3D_OK;
    }
    if (rect->left < 0 || rect->top < 0 || rect->right < rect->left || rect->bottom < rect->top)
        return D3DERR_INVALIDCALL;
    D3DBOX box{UINT(rect->left), UINT(rect->top), UINT(rect->right), UINT(rect->bottom), 0, 1};
    image.addDirty(face, &box);
    return D3D_OK;
}

} // namespace

Texture2D::Texture2D(Device* device, const Image::Desc& desc) : TextureBase(device, desc)
{
    for (UINT level = 0; level < levelCount(); ++level)
        surfaces_.push_back(std::make_unique<TextureSurface>(this, 0, level, static_cast<IDirect3DTexture9*>(this)));
}

HRESULT Texture2D::QueryInterface(REFIID riid, void** ppvObj)
{
    return queryInterface(riid, ppvObj, static_cast<IDirect3DTexture9*>(this), IID_IDirect3DTexture9);
}

HRESULT Texture2D::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc)
{
    if (!pDesc || Level >= levelCount())
        return D3DERR_INVALIDCALL;
    levelDesc(*this, Level, pDesc);
    return D3D_OK;
}

HRESULT Texture2D::GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel)
{
    if (!ppSurfaceLevel)
        return D3DERR_INVALIDCALL;
    *ppSurfaceLevel = nullptr;
    if (Level >= levelCount())
        return D3DERR_INVALIDCALL;
    *ppSurfaceLevel = surfaces_[Level].get();
    addRef();
    return D3D_OK;
}

HRESULT Texture2D::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags)
{
    return lockRect(*this, 0, Level, pLockedRect, pRect, Flags);
}

HRESULT Texture2D::UnlockRect(UINT Level)
{
    return unlock(0, Level);
}

HRESULT Texture2D::AddDirtyRect(const RECT* pDirtyRect)
{
    return dirtyRect(*this, 0, pDirtyRect);
}

CubeTexture::CubeTexture(Device* device, const Image::Desc& desc) : TextureBase(device, desc)
{
    for (UINT face = 0; face < 6; ++face)
        for (UINT level = 0; level < levelCount(); ++level)
            surfaces_.push_back(
                std::make_unique<TextureSurface>(this, face, level, static_cast<IDirect3DCubeTexture9*>(this)));
}

HRESULT CubeTexture::QueryInterface(REFIID riid, void** ppvObj)
{
    return queryInterface(riid, ppvObj, static_cast<IDirect3DCubeTexture9*>(this), IID_IDirect3DCubeTexture9);
}

HRESULT CubeTexture::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc)
{
    if (!pDesc || Level >= levelCount())
        return D3DERR_INVALIDCALL;
    levelDesc(*this, Level, pDesc);
    return D3D_OK;
}

HRESULT CubeTexture::GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level, IDirect3DSurface9** ppCubeMapSurface)
{
    if (!ppCubeMapSurface)
        return D3DERR_INVALIDCALL;
    *ppCubeMapSurface = nullptr;
    if (FaceType > D3DCUBEMAP_FACE_NEGATIVE_Z || Level >= levelCount())
        return D3DERR_INVALIDCALL;
    *ppCubeMapSurface = surface(FaceType, Level);
    addRef();
    return D3D_OK;
}

HRESULT CubeTexture::LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                              DWORD Flags)
{
    return lockRect(*this, FaceType, Level, pLockedRect, pRect, Flags);
}

HRESULT CubeTexture::UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level)
{
    return unlock(FaceType, Level);
}

HRESULT CubeTexture::AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect)
{
    if (FaceType > D3DCUBEMAP_FACE_NEGATIVE_Z)
        return D3DERR_INVALIDCALL;
    return dirtyRect(*this, FaceType, pDirtyRect);
}

VolumeTexture::VolumeTexture(Device* device, const Image::Desc& desc) : TextureBase(device, desc)
{
    for (UINT level = 0; level < levelCount(); ++level)
        volumes_.push_back(std::make_unique<VolumeLevel>(this, level, static_cast<IDirect3DVolumeTexture9*>(this)));
}

HRESULT VolumeTexture::QueryInterface(REFIID riid, void** ppvObj)
{
    return queryInterface(riid, ppvObj, static_cast<IDirect3DVolumeTexture9*>(this), IID_IDirect3DVolumeTexture9);
}

HRESULT VolumeTexture::GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc)
{
    if (!pDesc || Level >= levelCount())
        return D3DERR_INVALIDCALL;
    return volumes_[Level]->GetDesc(pDesc);
}

HRESULT VolumeTexture::GetVolumeLevel(UINT Level, IDirect3DVolume9** ppVolumeLevel)
{
    if (!ppVolumeLevel)
        return D3DERR_INVALIDCALL;
    *ppVolumeLevel = nullptr;
    if (Level >= levelCount())
        return D3DERR_INVALIDCALL;
    *ppVolumeLevel = volumes_[Level].get();
    addRef();
    return D3D_OK;
}

HRESULT VolumeTexture::LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags)
{
    return lock(0, Level, pBox, Flags, pLockedVolume);
}

HRESULT VolumeTexture::UnlockBox(UINT Level)
{
    return unlock(0, Level);
}

HRESULT VolumeTexture::AddDirtyBox(const D3DBOX* pDirtyBox)
{
    addDirty(0, pDirtyBox);
    return D3D_OK;
}

} // namespace plat::d3d9
