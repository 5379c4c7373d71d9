// The three texture kinds: images with one surface (or volume) object per level and face.
#pragma once

#include "resource/Surface.h"

#include <memory>
#include <vector>

namespace plat::d3d9
{

// The IDirect3DBaseTexture9 calls, shared by the three kinds.
#define D3D9_BASE_TEXTURE_METHODS                                                                                      \
    D3D9_RESOURCE_METHODS                                                                                              \
    ULONG AddRef() override                                                                                            \
    {                                                                                                                  \
        return addRef();                                                                                               \
    }                                                                                                                  \
    ULONG Release() override                                                                                           \
    {                                                                                                                  \
        return release();                                                                                              \
    }                                                                                                                  \
    void PreLoad() override                                                                                            \
    {                                                                                                                  \
        preLoad();                                                                                                     \
    }                                                                                                                  \
    DWORD SetLOD(DWORD LODNew) override                                                                                \
    {                                                                                                                  \
        return setLod(LODNew);                                                                                         \
    }                                                                                                                  \
    DWORD GetLOD() override                                                                                            \
    {                                                                                                                  \
        return lod();                                                                                                  \
    }                                                                                                                  \
    DWORD GetLevelCount() override                                                                                     \
    {                                                                                                                  \
        return levelCount();                                                                                           \
    }                                                                                                                  \
    HRESULT SetAutoGenFilterType(D3DTEXTUREFILTERTYPE FilterType) override                                             \
    {                                                                                                                  \
        return setAutoGenFilterType(FilterType);                                                                       \
    }                                                                                                                  \
    D3DTEXTUREFILTERTYPE GetAutoGenFilterType() override                                                               \
    {                                                                                                                  \
        return autoGenFilter();                                                                                        \
    }                                                                                                                  \
    void GenerateMipSubLevels() override                                                                               \
    {                                                                                                                  \
        generateMipSubLevels();                                                                                        \
    }

class TextureBase : public Image
{
public:
    using Image::Image;

protected:
    ResourceCore& core() { return *this; }
    void preLoad();
    HRESULT setAutoGenFilterType(D3DTEXTUREFILTERTYPE filter);
    void generateMipSubLevels();
    HRESULT queryInterface(REFIID riid, void** out, IUnknown* self, REFIID kindIid);
};

class Texture2D final : public IDirect3DTexture9, public TextureBase
{
public:
    Texture2D(Device* device, const Image::Desc& desc);

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    D3D9_BASE_TEXTURE_METHODS
    HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
    HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) override;
    HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
    HRESULT UnlockRect(UINT Level) override;
    HRESULT AddDirtyRect(const RECT* pDirtyRect) override;

    SurfaceBase* surface(UINT level) { return surfaces_[level].get(); }

private:
    std::vector<std::unique_ptr<TextureSurface>> surfaces_;
};

class CubeTexture final : public IDirect3DCubeTexture9, public TextureBase
{
public:
    CubeTexture(Device* device, const Image::Desc& desc);

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    D3D9_BASE_TEXTURE_METHODS
    HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES FaceType, UINT Level, IDirect3DSurface9** ppCubeMapSurface) override;
    HRESULT LockRect(D3DCUBEMAP_FACES FaceType, UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                     DWORD Flags) override;
    HRESULT UnlockRect(D3DCUBEMAP_FACES FaceType, UINT Level) override;
    HRESULT AddDirtyRect(D3DCUBEMAP_FACES FaceType, const RECT* pDirtyRect) override;

    SurfaceBase* surface(UINT face, UINT level) { return surfaces_[face * levelCount() + level].get(); }

private:
    std::vector<std::unique_ptr<TextureSurface>> surfaces_;
};

class VolumeTexture final : public IDirect3DVolumeTexture9, public TextureBase
{
public:
    VolumeTexture(Device* device, const Image::Desc& desc);

    HRESULT QueryInterface(REFIID riid, void** ppvObj) override;
    D3D9_BASE_TEXTURE_METHODS
    HRESULT GetLevelDesc(UINT Level, D3DVOLUME_DESC* pDesc) override;
    HRESULT GetVolumeLevel(UINT Level, IDirect3DVolume9** ppVolumeLevel) override;
    HRESULT LockBox(UINT Level, D3DLOCKED_BOX* pLockedVolume, const D3DBOX* pBox, DWORD Flags) override;
    HRESULT UnlockBox(UINT Level) override;
    HRESULT AddDirtyBox(const D3DBOX* pDirtyBox) override;

private:
    std::vector<std::unique_ptr<VolumeLevel>> volumes_;
};

} // namespace plat::d3d9
