// A texture on a Direct3D 9 device: how it is created there (format, usage, memory pool, mipmap levels and their
// generation, multisampling for render targets), loading by file kind (DDS files straight through D3DX, other
// images through the engine's codecs), a pixel buffer per face and level, device-side copies, and its release
// and recreation around a device reset.
#pragma once

#include "vela/D3D9HardwarePixelBuffer.h"
#include "vela/Texture.h"

#include "plat/d3d9.h"

#include <vector>

namespace Vela
{

class D3D9Texture : public Texture
{
    VELA_DECLARE_CLASS()

public:
    D3D9Texture(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual,
                ManualResourceLoader* loader, plat::IDirect3DDevice9* device);
    ~D3D9Texture() override;

    // Render-target and dynamic textures join the manager's default-pool set, for good.
    void setUsage(uint32_t u) override;
    // Top levels only, on the device: 2D and cube textures of equal usage and type.
    void copyToTexture(TexturePtr& target) override;
    HardwarePixelBufferSharedPtr getBuffer(size_t face = 0, size_t mipmap = 0) override;

    // Around a device reset; false for a texture outside the default pool.
    bool releaseIfDefaultPool();
    bool recreateIfDefaultPool(plat::IDirect3DDevice9* device);

    plat::IDirect3DBaseTexture9* getTexture() const { return baseTex; }
    plat::IDirect3DTexture9* getNormTexture() const { return normTex; }
    plat::IDirect3DCubeTexture9* getCubeTexture() const { return cubeTex; }
    plat::IDirect3DVolumeTexture9* getVolumeTexture() const { return volumeTex; }
    plat::IDirect3DSurface9* getFSAASurface() const { return fsaaSurface; }
    plat::D3DPOOL getD3DPool() const { return d3dPool; }
    bool isDynamicTexture() const { return dynamicTextures; }
    bool isFSAASupported() const { return fsaaSupported; }
    // Every texture is ready: the link files that feed some textures in the background are not read here.
    bool isDDSLinkReady() const { return true; }

protected:
    void loadImpl() override;
    void createInternalResourcesImpl() override;
    void freeInternalResourcesImpl() override;

private:
    void _setDevice(plat::IDirect3DDevice9* device);
    void _loadNormTex();
    void _loadCubeTex();
    void _loadVolumeTex();
    // A DDS file through D3DX, in one call.
    void _loadDDS(const DataStreamPtr& stream, const char* source);
    // Mipmap levels and Direct3D usage of a new texture of one kind.
    struct Creation
    {
        plat::UINT levels;
        plat::DWORD usage;
    };
    Creation prepareCreation(plat::D3DRESOURCETYPE type, plat::D3DFORMAT d3dFormat, plat::DWORD mipCapBit);
    // The steps after the Direct3D creation that every kind shares; failures free what was made and throw.
    void takeBaseTexture(plat::HRESULT created, plat::IUnknown* texture, const char* source);
    // A failed description of the new texture frees what was made and throws.
    void checkLevelDesc(plat::HRESULT hr, const char* source);
    void createFSAASurface(const plat::D3DSURFACE_DESC& desc, plat::D3DFORMAT d3dFormat, bool logOutOfMemory,
                           const char* source);
    void finishCreation(uint32_t width, uint32_t height, uint32_t depth, plat::D3DFORMAT d3dFormat, const char* source);
    void _createNormTex();
    void _createCubeTex();
    void _createVolumeTex();
    void _setSrcAttributes(uint32_t width, uint32_t height, uint32_t depth, PixelFormat format);
    void _setFinalAttributes(uint32_t width, uint32_t height, uint32_t depth, PixelFormat format);
    void _createSurfaceList();
    plat::D3DFORMAT _chooseD3DFormat();
    bool useDefaultPool();
    void determinePool();
    bool _canAutoGenMipmaps(plat::DWORD srcUsage, plat::D3DRESOURCETYPE srcType, plat::D3DFORMAT srcFormat);
    bool _canUseDynamicTextures(plat::DWORD srcUsage, plat::D3DRESOURCETYPE srcType, plat::D3DFORMAT srcFormat);
    bool _canUseFSAA(plat::D3DFORMAT format, plat::D3DMULTISAMPLE_TYPE type);
    plat::D3DTEXTUREFILTERTYPE _getBestFilterMethod();
    // The file of the texture's name, or "tex_not_found.dds" when it cannot be opened.
    DataStreamPtr openTextureFile(const TVelaName& fileName);
    static String fileExtension(const DataStreamPtr& stream);
    bool isDDS() const;
    // The levels to ask D3DX for: 1 without mipmap support, all the file has, or the requested count.
    plat::UINT fileLevels(plat::DWORD mipCapBit);

    plat::IDirect3DDevice9* device = nullptr;
    plat::IDirect3D9* d3d = nullptr;
    plat::IDirect3DTexture9* normTex = nullptr;
    plat::IDirect3DCubeTexture9* cubeTex = nullptr;
    plat::IDirect3DVolumeTexture9* volumeTex = nullptr;
    plat::IDirect3DBaseTexture9* baseTex = nullptr;
    plat::IDirect3DSurface9* fsaaSurface = nullptr;
    plat::D3DDEVICE_CREATION_PARAMETERS devCreParams{};
    plat::D3DFORMAT bbPixelFormat = plat::D3DFMT_UNKNOWN;
    plat::D3DPOOL d3dPool = plat::D3DPOOL_MANAGED;
    plat::D3DCAPS9 devCaps{};
    bool dynamicTextures = false;
    std::vector<HardwarePixelBufferSharedPtr> surfaceList;
    bool fsaaSupported = false;
};

} // namespace Vela
