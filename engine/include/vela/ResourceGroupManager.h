// The registry above the file index: resource managers by type, script loaders by loading order and the
// listeners of script parsing. It parses the script files of the indexed locations with the loader that
// claims each extension, and forwards the file operations to the file index.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/BaseResourceGroupManager.h"
#include "vela/ListIterator.h"
#include "vela/Singleton.h"
#include "vela/String.h"
#include "vela/VelaName.h"

#include "plat/sync.h"

#include <atomic>
#include <map>
#include <vector>

namespace Vela
{

class ResourceManager;
class ScriptLoader;

class ResourceGroupListener
{
public:
    virtual ~ResourceGroupListener() = default;
    virtual void resourceGroupScriptingStarted(size_t scriptCount) = 0;
    virtual void scriptParseStarted(const BaseResourceGroupManager::ArchiveIndexEntry& file) = 0;
    virtual void scriptParseEnded(const TVelaName& fileName) = 0;
    virtual void resourceGroupScriptingEnded() = 0;
};

class ResourceGroupManager : public Singleton<ResourceGroupManager>,
                             public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    using ResourceManagerMap = std::map<TVelaName, ResourceManager*>;

    // Takes the file index, which must exist.
    ResourceGroupManager();
    ~ResourceGroupManager();

    // A later manager of a type replaces the earlier one.
    void _registerResourceManager(const TVelaName& resourceType, ResourceManager* manager);
    void _unregisterResourceManager(const TVelaName& resourceType);
    // ItemIdentityException for an unknown type.
    ResourceManager* _getResourceManager(const TVelaName& resourceType);
    MutexMapIterator<ResourceManagerMap> getResourceManagerIterator()
    {
        return MutexMapIterator<ResourceManagerMap>(managersLock, managers);
    }

    void _registerScriptLoader(ScriptLoader* loader);
    // Found by its present loading order.
    void _unregisterScriptLoader(ScriptLoader* loader);
    void addResourceGroupListener(ResourceGroupListener* listener);
    void removeResourceGroupListener(ResourceGroupListener* listener);

    // Parses, loader by loader, the script files of every location not yet parsed, then marks all locations
    // parsed (unless aborted).
    void parseResourceGroupScripts();
    void parseScriptsIfNotAborted();
    // Stops parsing between files, for good.
    void abortScriptParsing() { aborted.store(true, std::memory_order_release); }
    bool isScriptParsingAborted() const { return aborted.load(std::memory_order_acquire); }

    // removeAll on every manager.
    void shutdownAll();
    // The managers' unreferenced reloadable resources, highest loading order first.
    void unloadUnreferencedResources();

    FileInfoListPtr findResourceFileInfo(const String& pattern, bool dirs = false, bool skipParsed = false)
    {
        return fileIndex->findResourceFileInfo(pattern, dirs, skipParsed);
    }
    VelaNameVectorPtr findResourceNames(const String& pattern) { return fileIndex->findResourceNames(pattern); }
    FileInfoListPtr listResourceFileInfo(bool dirs = false, bool skipParsed = false)
    {
        return fileIndex->listResourceFileInfo(dirs, skipParsed);
    }
    VelaNameVectorPtr listResourceNames(bool dirs = false, bool skipParsed = false)
    {
        return fileIndex->listResourceNames(dirs, skipParsed);
    }
    DataStreamListPtr openResources(const String& pattern) { return fileIndex->openResources(pattern); }
    bool resourceExists(const TVelaName& name) { return fileIndex->resourceExists(name); }
    void addResourceLocation(const TVelaName& name, const TVelaName& locType, bool recursive = false)
    {
        fileIndex->addResourceLocation(name, locType, recursive);
    }
    void removeResourceLocation(const TVelaName& name) { fileIndex->removeResourceLocation(name); }
    // Searches every location, whatever group a caller has in mind.
    DataStreamPtr openResource(const TVelaName& name) { return fileIndex->openResource(name, true); }

private:
    std::vector<ResourceGroupListener*> copyListeners();

    ResourceManagerMap managers;
    plat::CriticalSection managersLock{4000};
    std::multimap<float, ScriptLoader*> loaders;
    plat::CriticalSection loadersLock{4000};
    std::vector<ResourceGroupListener*> listeners;
    plat::CriticalSection listenersLock{4000};
    std::atomic<bool> aborted{false};
    BaseResourceGroupManager* fileIndex;
};

} // namespace Vela
