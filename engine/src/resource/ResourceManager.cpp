#include "vela/ResourceManager.h"

#include "vela/Exception.h"

namespace Vela
{

ResourceManager::~ResourceManager()
{
    ResourceManager::removeAll();
}

ResourcePtr ResourceManager::create(const TVelaName& name, bool isManual, ManualResourceLoader* loader,
                                    const NameValuePairList* params)
{
    const ResourceHandle handle = nextHandle.fetch_add(1, std::memory_order_relaxed);
    ResourcePtr resource(createImpl(name, handle, isManual, loader, params));
    if (params)
        resource->setParameterList(*params);
    add(resource);
    return resource;
}

ResourceManager::ResourceCreateOrRetrieveResult ResourceManager::createOrRetrieve(const TVelaName& name, bool isManual,
                                                                                  ManualResourceLoader* loader,
                                                                                  const NameValuePairList* params)
{
    plat::CriticalSectionGuard guard(lock);
    if (ResourcePtr found = getByName(name))
        return {found, false};
    return {create(name, isManual, loader, params), true};
}

void ResourceManager::add(const ResourcePtr& resource)
{
    plat::CriticalSectionGuard guard(lock);
    if (!resources.emplace(resource->getName(), resource).second)
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    resourceType.toString() + " Resource with the name " + resource->getName().toString() +
                        " already exists.",
                    "ResourceManager::add");
    if (!resourcesByHandle.emplace(resource->getHandle(), resource).second)
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    "Resource with the handle " + std::to_string(resource->getHandle()) + " already exists.",
                    "ResourceManager::add");
}

ResourcePtr ResourceManager::load(const TVelaName& name, bool isManual, ManualResourceLoader* loader,
                                  const NameValuePairList* params)
{
    ResourcePtr resource = getByName(name);
    if (!resource)
    {
        if (!createMissing)
            VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                        "找不到资源：[" + name.toString() + "]，资源类型：[" + resourceType.toString() + "]",
                        "ResourceManager::load");
        resource = create(name, isManual, loader, params);
    }
    resource->load(true);
    return resource;
}

ResourcePtr ResourceManager::getByName(const TVelaName& name)
{
    plat::CriticalSectionGuard guard(lock);
    auto it = resources.find(name);
    return it == resources.end() ? ResourcePtr() : it->second;
}

ResourcePtr ResourceManager::getByHandle(ResourceHandle handle)
{
    plat::CriticalSectionGuard guard(lock);
    auto it = resourcesByHandle.find(handle);
    return it == resourcesByHandle.end() ? ResourcePtr() : it->second;
}

void ResourceManager::unload(ResourceHandle handle)
{
    if (ResourcePtr resource = getByHandle(handle))
        resource->unload();
}

void ResourceManager::unload(const TVelaName& name)
{
    if (ResourcePtr resource = getByName(name))
        resource->unload();
}

void ResourceManager::unloadAll(bool reloadableOnly)
{
    plat::CriticalSectionGuard guard(lock);
    for (auto& [name, resource] : resources)
        if (!reloadableOnly || resource->isReloadable())
            resource->unload();
}

void ResourceManager::reloadAll(bool reloadableOnly)
{
    plat::CriticalSectionGuard guard(lock);
    for (auto& [name, resource] : resources)
        if (!reloadableOnly || resource->isReloadable())
            resource->reload();
}

void ResourceManager::unloadUnreferencedResources(bool reloadableOnly)
{
    plat::CriticalSectionGuard guard(lock);
    for (auto it = resources.begin(); it != resources.end();)
    {
        ResourcePtr& resource = it->second;
        if (!isUnreferenced(resource) || (reloadableOnly && !resource->isReloadable()))
        {
            ++it;
            continue;
        }
        resource->unload();
        if (removeOnUnload && !resource->getKeepRegistered())
        {
            resourcesByHandle.erase(resource->getHandle());
            it = resources.erase(it);
        }
        else
            ++it;
    }
}

bool ResourceManager::unloadUnreferenced(const TVelaName& name, bool reloadableOnly)
{
    ResourcePtr resource = getByName(name);
    if (!resource || !isUnreferenced(resource, 1) || (reloadableOnly && !resource->isReloadable()))
        return false;
    resource->unload();
    if (removeOnUnload && !resource->getKeepRegistered())
    {
        plat::CriticalSectionGuard guard(lock);
        resources.erase(resource->getName());
        resourcesByHandle.erase(resource->getHandle());
    }
    return true;
}

void ResourceManager::reloadUnreferencedResources(bool reloadableOnly)
{
    plat::CriticalSectionGuard guard(lock);
    for (auto& [name, resource] : resources)
        if (isUnreferenced(resource) && (!reloadableOnly || resource->isReloadable()))
            resource->reload();
}

void ResourceManager::remove(ResourceHandle handle)
{
    if (ResourcePtr resource = getByHandle(handle))
        removeImpl(resource);
}

void ResourceManager::remove(const TVelaName& name)
{
    if (ResourcePtr resource = getByName(name))
        removeImpl(resource);
}

void ResourceManager::removeImpl(const ResourcePtr& resource)
{
    plat::CriticalSectionGuard guard(lock);
    resources.erase(resource->getName());
    resourcesByHandle.erase(resource->getHandle());
}

void ResourceManager::removeAll()
{
    plat::CriticalSectionGuard guard(lock);
    resources.clear();
    resourcesByHandle.clear();
}

size_t ResourceManager::getMemoryUsage()
{
    plat::CriticalSectionGuard guard(lock);
    size_t total = 0;
    for (const auto& [name, resource] : resources)
        if (resource->isLoaded())
            total += resource->getSize();
    return total;
}

} // namespace Vela
