// The texture manager on a Direct3D 9 device: makes D3D9 textures, answers which formats the device stores and
// filters, dumps every texture to files, and keeps the textures that may live in the default pool so that they
// can be released before a device reset and made again after it.
#pragma once

#include "vela/TextureManager.h"

#include "plat/d3d9.h"
#include "plat/sync.h"

#include <set>

namespace Vela
{

class D3D9Texture;

class D3D9TextureManager : public TextureManager
{
public:
    // A null device throws InvalidParametersException.
    explicit D3D9TextureManager(plat::IDirect3DDevice9* device);
    ~D3D9TextureManager() override;

    PixelFormat getNativeFormat(TextureType type, PixelFormat format, uint32_t usage) override;
    bool isHardwareFilteringSupported(TextureType type, PixelFormat format, uint32_t usage,
                                      bool preciseFormatOnly = false) override;
    // Top level of face 0 of every loaded texture, as folder + name (separators made "_") + ".tga".
    void saveAllTextures(const String& folder) override;

    void releaseDefaultPoolResources();
    void recreateDefaultPoolResources();

    void _addDefaultPoolTexture(D3D9Texture* texture);
    bool _hasDefaultPoolTexture(D3D9Texture* texture);
    void _removeDefaultPoolTexture(D3D9Texture* texture);
    size_t getDefaultPoolTextureCount();

    plat::IDirect3DDevice9* getDevice() const { return device; }
    void _setDevice(plat::IDirect3DDevice9* newDevice) { device = newDevice; }

protected:
    Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual, ManualResourceLoader* loader,
                         const NameValuePairList* params) override;

private:
    plat::IDirect3DDevice9* device;
    std::set<D3D9Texture*> defaultPoolTextures;
    plat::CriticalSection poolLock{4000};
};

} // namespace Vela
