#include "vela/D3D9TextureManager.h"

#include "vela/D3D9Mappings.h"
#include "vela/D3D9RenderSystem.h"
#include "vela/D3D9Texture.h"
#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/Image.h"
#include "vela/ResourceGroupManager.h"
#include "vela/Root.h"

#include "base/EngineInternal.h"

#include "plat/d3dx9.h"

#include <vector>

namespace Vela
{

using detail::logDefault;
using namespace plat;

D3D9TextureManager::D3D9TextureManager(IDirect3DDevice9* dev) : device(dev)
{
    if (!device)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Invalid Direct3DDevice passed",
                    "D3D9TextureManager::D3D9TextureManager");
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_registerResourceManager(resourceType, this);
}

D3D9TextureManager::~D3D9TextureManager()
{
    if (ResourceGroupManager* groups = ResourceGroupManager::getSingletonPtr())
        groups->_unregisterResourceManager(resourceType);
    // The textures go while the set and its lock are still here: their destructors leave the set.
    removeAll();
}

Resource* D3D9TextureManager::createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                         ManualResourceLoader* loader, const NameValuePairList*)
{
    return new D3D9Texture(this, name, handle, isManual, loader, device);
}

PixelFormat D3D9TextureManager::getNativeFormat(TextureType type, PixelFormat format, uint32_t usage)
{
    D3DFORMAT d3dFormat = D3D9Mappings::_getPF(D3D9Mappings::_getClosestSupportedPF(format));
    DWORD d3dUsage = 0;
    if (usage & TU_RENDERTARGET)
        d3dUsage |= D3DUSAGE_RENDERTARGET;
    if (usage & TU_DYNAMIC)
        d3dUsage |= D3DUSAGE_DYNAMIC;
    const D3DPOOL pool = (usage & (TU_RENDERTARGET | TU_DYNAMIC)) ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    switch (type)
    {
    case TEX_TYPE_1D:
    case TEX_TYPE_2D:
        D3DXCheckTextureRequirements(device, nullptr, nullptr, nullptr, d3dUsage, &d3dFormat, pool);
        break;
    case TEX_TYPE_3D:
        D3DXCheckVolumeTextureRequirements(device, nullptr, nullptr, nullptr, nullptr, d3dUsage, &d3dFormat, pool);
        break;
    case TEX_TYPE_CUBE_MAP:
        D3DXCheckCubeTextureRequirements(device, nullptr, nullptr, d3dUsage, &d3dFormat, pool);
        break;
    }
    return D3D9Mappings::_getPF(d3dFormat);
}

bool D3D9TextureManager::isHardwareFilteringSupported(TextureType type, PixelFormat format, uint32_t usage,
                                                      bool preciseFormatOnly)
{
    if (!preciseFormatOnly)
        format = getNativeFormat(type, format, usage);
    Root* root = Root::getSingletonPtr();
    auto* rs = root ? dynamic_cast<D3D9RenderSystem*>(root->getRenderSystem()) : nullptr;
    return rs && rs->_checkTextureFilteringSupported(type, format, usage);
}

void D3D9TextureManager::saveAllTextures(const String& folder)
{
    std::vector<ResourcePtr> textures;
    {
        plat::CriticalSectionGuard guard(ResourceManager::lock);
        for (auto& entry : resourcesByHandle)
            textures.push_back(entry.second);
    }
    for (const ResourcePtr& resource : textures)
    {
        if (!resource->isLoaded())
            continue;
        auto* texture = static_cast<Texture*>(resource.get());
        String fileName = texture->getName().toString();
        for (char& c : fileName)
            if (c == '\\' || c == '/')
                c = '_';
        fileName = folder + fileName;
        const uint32_t w = texture->getWidth(), h = texture->getHeight(), d = texture->getDepth();
        const size_t bytes = size_t(w) * h * d * 4;
        auto* data = static_cast<unsigned char*>(getMalloc()->malloc(bytes ? bytes : 1));
        Image image;
        image.loadDynamicImage(data, w, h, PF_A8R8G8B8, true);
        texture->getBuffer(0, 0)->blitToMemory(image.getPixelBox());
        image.save(fileName + ".tga");
    }
}

void D3D9TextureManager::releaseDefaultPoolResources()
{
    // Held for the walk: a texture made or destroyed on another thread meanwhile waits.
    plat::CriticalSectionGuard guard(poolLock);
    size_t count = 0;
    for (D3D9Texture* texture : defaultPoolTextures)
    {
        if (texture->releaseIfDefaultPool())
            ++count;
        if (!resourceExists(texture->getHandle()))
            logDefault("D3D9Texture " + texture->getName().toString() +
                       " 在TextureManager中不存在，但是又没销毁，所以不能正常releaseDefaultPoolResources");
    }
    logDefault("D3D9TextureManager released:");
    logDefault(std::to_string(count) + " unmanaged textures");
}

void D3D9TextureManager::recreateDefaultPoolResources()
{
    plat::CriticalSectionGuard guard(poolLock);
    size_t count = 0;
    for (D3D9Texture* texture : defaultPoolTextures)
    {
        if (texture->getD3DPool() != D3DPOOL_DEFAULT)
            continue;
        texture->recreateIfDefaultPool(device);
        ++count;
        if (!resourceExists(texture->getHandle()))
            logDefault("D3D9Texture " + texture->getName().toString() +
                       " 在TextureManager中不存在，但是又没销毁，所以不能正常recreateDefaultPoolResources");
    }
    logDefault("D3D9TextureManager recreated:");
    logDefault(std::to_string(count) + " unmanaged textures");
}

void D3D9TextureManager::_addDefaultPoolTexture(D3D9Texture* texture)
{
    plat::CriticalSectionGuard guard(poolLock);
    defaultPoolTextures.insert(texture);
}

bool D3D9TextureManager::_hasDefaultPoolTexture(D3D9Texture* texture)
{
    plat::CriticalSectionGuard guard(poolLock);
    return defaultPoolTextures.count(texture) != 0;
}

void D3D9TextureManager::_removeDefaultPoolTexture(D3D9Texture* texture)
{
    plat::CriticalSectionGuard guard(poolLock);
    defaultPoolTextures.erase(texture);
}

size_t D3D9TextureManager::getDefaultPoolTextureCount()
{
    plat::CriticalSectionGuard guard(poolLock);
    return defaultPoolTextures.size();
}

} // namespace Vela
