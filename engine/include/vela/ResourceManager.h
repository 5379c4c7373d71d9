// The base of the manager of one resource type: creates resources through createImpl, keeps them by name and
// by handle, and loads, unloads, reloads and removes them. As a script loader it names its script patterns.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ListIterator.h"
#include "vela/Resource.h"
#include "vela/STLAllocator.h"
#include "vela/ScriptLoader.h"

#include "plat/sync.h"

#include <atomic>
#include <map>
#include <utility>

namespace Vela
{

class ResourceManager : public ScriptLoader, public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    using ResourceHandleMap = std::map<ResourceHandle, ResourcePtr, std::less<ResourceHandle>,
                                       STLAllocator<std::pair<const ResourceHandle, ResourcePtr>>>;
    using ResourceMap =
        std::map<TVelaName, ResourcePtr, std::less<TVelaName>, STLAllocator<std::pair<const TVelaName, ResourcePtr>>>;
    using ResourceCreateOrRetrieveResult = std::pair<ResourcePtr, bool>;

    ResourceManager() = default;
    // Drops every resource from the maps.
    ~ResourceManager() override;

    const StringVector& getScriptPatterns() const override { return scriptPatterns; }
    void parseScript(DataStreamPtr&) override {}
    float getLoadingOrder() const override { return loadingOrder; }

    // A new resource under the next handle (the first is 1); ItemIdentityException when the name is taken.
    virtual ResourcePtr create(const TVelaName& name, bool isManual = false, ManualResourceLoader* loader = nullptr,
                               const NameValuePairList* params = nullptr);
    virtual ResourceCreateOrRetrieveResult createOrRetrieve(const TVelaName& name, bool isManual = false,
                                                            ManualResourceLoader* loader = nullptr,
                                                            const NameValuePairList* params = nullptr);
    virtual void unload(ResourceHandle handle);
    virtual void unload(const TVelaName& name);
    virtual void unloadAll(bool reloadableOnly = true);
    virtual void reloadAll(bool reloadableOnly = true);
    // Unloads the resources only the maps hold, and drops them when remove-on-unload is set.
    virtual void unloadUnreferencedResources(bool reloadableOnly = true);
    virtual bool unloadUnreferenced(const TVelaName& name, bool reloadableOnly = true);
    virtual void reloadUnreferencedResources(bool reloadableOnly = true);
    virtual void remove(ResourceHandle handle);
    virtual void remove(const TVelaName& name);
    virtual void remove(const ResourcePtr& resource) { removeImpl(resource); }
    virtual void removeAll();
    virtual ResourcePtr getByName(const TVelaName& name);
    virtual ResourcePtr getByHandle(ResourceHandle handle);
    virtual bool resourceExists(ResourceHandle handle) { return bool(getByHandle(handle)); }
    virtual bool resourceExists(const TVelaName& name) { return bool(getByName(name)); }
    // The resource, made when unknown and create-missing is set (else ItemIdentityException), then loaded.
    virtual ResourcePtr load(const TVelaName& name, bool isManual = false, ManualResourceLoader* loader = nullptr,
                             const NameValuePairList* params = nullptr);

    const TVelaName& getResourceType() const { return resourceType; }
    bool getCreateMissing() const { return createMissing; }
    bool getRemoveOnUnload() const { return removeOnUnload; }
    // The sum of the sizes of the loaded resources.
    size_t getMemoryUsage();
    MapIterator<ResourceHandleMap> getResourceIterator() { return MapIterator<ResourceHandleMap>(resourcesByHandle); }

protected:
    virtual Resource* createImpl(const TVelaName& name, ResourceHandle handle, bool isManual,
                                 ManualResourceLoader* loader, const NameValuePairList* params) = 0;
    virtual void add(const ResourcePtr& resource);
    virtual void removeImpl(const ResourcePtr& resource);

    // The maps hold two references; a resource with no other is unreferenced.
    static bool isUnreferenced(const ResourcePtr& resource, int extra = 0)
    {
        return resource.getUseCount() == 2 + extra;
    }

    plat::CriticalSection lock{4000};
    ResourceHandleMap resourcesByHandle;
    ResourceMap resources;
    std::atomic<ResourceHandle> nextHandle{1};
    StringVector scriptPatterns;
    float loadingOrder = 0.0f;
    TVelaName resourceType;
    bool createMissing = true;
    bool removeOnUnload = false;
};

} // namespace Vela
