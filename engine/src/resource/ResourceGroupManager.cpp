#include "vela/ResourceGroupManager.h"

#include "vela/Exception.h"
#include "vela/ResourceManager.h"
#include "vela/ScriptLoader.h"

#include "base/DefaultLog.h"

#include <algorithm>

namespace Vela
{

namespace
{
// Object streams find resource references through this factory.
ResourceLoaderObjectFactory gLoaderFactory;
} // namespace

ResourceGroupManager::ResourceGroupManager() : fileIndex(BaseResourceGroupManager::getSingletonPtr())
{
    registerVelaFactory(TVelaName("ResourceLoaderObject"), &gLoaderFactory);
}

ResourceGroupManager::~ResourceGroupManager()
{
    unregisterVelaFactory(TVelaName("ResourceLoaderObject"));
}

void ResourceGroupManager::_registerResourceManager(const TVelaName& resourceType, ResourceManager* manager)
{
    logDefault("Registering ResourceManager for type " + resourceType.toString());
    plat::CriticalSectionGuard guard(managersLock);
    managers[resourceType] = manager;
}

void ResourceGroupManager::_unregisterResourceManager(const TVelaName& resourceType)
{
    logDefault("Unregistering ResourceManager for type " + resourceType.toString());
    plat::CriticalSectionGuard guard(managersLock);
    managers.erase(resourceType);
}

ResourceManager* ResourceGroupManager::_getResourceManager(const TVelaName& resourceType)
{
    {
        plat::CriticalSectionGuard guard(managersLock);
        auto it = managers.find(resourceType);
        if (it != managers.end())
            return it->second;
    }
    throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
        "Cannot locate resource manager for resource type '" + resourceType.toString() + "'",
        "ResourceGroupManager::_getResourceManager", "VelaResourceGroupManager", 360);
}

void ResourceGroupManager::_registerScriptLoader(ScriptLoader* loader)
{
    plat::CriticalSectionGuard guard(loadersLock);
    loaders.emplace(loader->getLoadingOrder(), loader);
}

void ResourceGroupManager::_unregisterScriptLoader(ScriptLoader* loader)
{
    plat::CriticalSectionGuard guard(loadersLock);
    auto range = loaders.equal_range(loader->getLoadingOrder());
    for (auto it = range.first; it != range.second;)
        it = it->second == loader ? loaders.erase(it) : std::next(it);
}

void ResourceGroupManager::addResourceGroupListener(ResourceGroupListener* listener)
{
    plat::CriticalSectionGuard guard(listenersLock);
    listeners.push_back(listener);
}

void ResourceGroupManager::removeResourceGroupListener(ResourceGroupListener* listener)
{
    plat::CriticalSectionGuard guard(listenersLock);
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
}

std::vector<ResourceGroupListener*> ResourceGroupManager::copyListeners()
{
    plat::CriticalSectionGuard guard(listenersLock);
    return listeners;
}

void ResourceGroupManager::parseScriptsIfNotAborted()
{
    if (!isScriptParsingAborted())
        parseResourceGroupScripts();
}

void ResourceGroupManager::parseResourceGroupScripts()
{
    logDefault("Parsing scripts for resource group ");
    if (isScriptParsingAborted())
        return;

    struct Work
    {
        ScriptLoader* loader;
        StringVector patterns;
        std::vector<BaseResourceGroupManager::ArchiveIndexEntry> files;
    };
    std::vector<Work> work;
    {
        plat::CriticalSectionGuard guard(loadersLock);
        for (const auto& [order, loader] : loaders)
            work.push_back({loader, loader->getScriptPatterns(), {}});
    }

    size_t count = 0;
    {
        auto it = fileIndex->getArchiveIndexIterator();
        for (; it.hasMoreElements(); it.moveNext())
        {
            const BaseResourceGroupManager::ArchiveIndexEntry& entry = it.peekNextValue();
            if (entry.location->parsed.load(std::memory_order_relaxed))
                continue;
            const String fileName = entry.fileName.toString();
            const size_t dot = fileName.find_last_of('.');
            const String formed = "*." + (dot == String::npos ? String() : fileName.substr(dot + 1));
            for (Work& w : work)
                for (const String& pattern : w.patterns)
                    if (pattern == formed)
                    {
                        w.files.push_back(entry);
                        ++count;
                        if (isScriptParsingAborted())
                            return;
                    }
        }
    }

    for (ResourceGroupListener* listener : copyListeners())
        listener->resourceGroupScriptingStarted(count);
    for (Work& w : work)
    {
        for (const BaseResourceGroupManager::ArchiveIndexEntry& file : w.files)
        {
            if (isScriptParsingAborted())
                break;
            logDefault("Parsing script " + file.fileName.toString());
            for (ResourceGroupListener* listener : copyListeners())
                listener->scriptParseStarted(file);
            if (fileIndex->getRecordLoading())
                fileIndex->_recordFileLoad(file.fileName, file.archive);
            DataStreamPtr stream;
            try
            {
                stream = file.archive->open(file.fileName, true);
            }
            catch (const Exception&)
            {
                // A file that cannot be opened is skipped.
            }
            if (stream)
                w.loader->parseScript(stream);
            stream.setNull();
            for (ResourceGroupListener* listener : copyListeners())
                listener->scriptParseEnded(file.fileName);
        }
    }
    for (ResourceGroupListener* listener : copyListeners())
        listener->resourceGroupScriptingEnded();

    if (isScriptParsingAborted())
        return;
    for (auto it = fileIndex->getLocationIterator(); it.hasMoreElements(); it.moveNext())
        it.peekNext()->parsed.store(true, std::memory_order_relaxed);
    logDefault("Finished parsing scripts for resource group ");
}

void ResourceGroupManager::shutdownAll()
{
    ResourceManagerMap copy;
    {
        plat::CriticalSectionGuard guard(managersLock);
        copy = managers;
    }
    for (auto& [type, manager] : copy)
        manager->removeAll();
}

void ResourceGroupManager::unloadUnreferencedResources()
{
    std::vector<ResourceManager*> ordered;
    {
        plat::CriticalSectionGuard guard(managersLock);
        for (auto& [type, manager] : managers)
            ordered.push_back(manager);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ResourceManager* a, const ResourceManager* b)
                     { return a->getLoadingOrder() > b->getLoadingOrder(); });
    for (ResourceManager* manager : ordered)
        manager->unloadUnreferencedResources(true);
}

} // namespace Vela
