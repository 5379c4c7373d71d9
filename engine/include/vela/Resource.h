// The base of everything loaded by name through a resource manager: identity (name, handle, creator), the
// loading state with its thread-safe load, unload and reload, and the listeners of loading and unloading.
#pragma once

#include "vela/ObjectFactory.h"
#include "vela/SharedPtr.h"
#include "vela/String.h"
#include "vela/VelaName.h"
#include "vela/VelaObject.h"

#include "plat/sync.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>

namespace Vela
{

class Resource;
class ResourceManager;

using NameValuePairList = std::map<String, String>;
using ResourceHandle = uint32_t;
template <class T>
using TResourcePtr = SharedPtr<T>;
using ResourcePtr = TResourcePtr<Resource>;
// Object streams collect, under the named pointers "ResourceTypeNameList" and "ResourcePtrList", the resources
// their loader objects met: (type, name) pairs to load later, and the resources themselves.
using ResourceTypeNameList = std::list<std::pair<TVelaName, TVelaName>>;
using ResourcePtrList = std::list<ResourcePtr>;

// Named parameters set from text; a class that takes parameters overrides setParameter.
class StringInterface
{
public:
    virtual ~StringInterface() = default;
    // False when the name is not a parameter of the object.
    virtual bool setParameter(const String& name, const String& value);
    void setParameterList(const NameValuePairList& list);
};

// Fills a manual resource in place of its own load.
class ManualResourceLoader
{
public:
    virtual ~ManualResourceLoader() = default;
    virtual void loadResource(Resource* resource) = 0;
};

class Resource : public VelaObject, public StringInterface
{
    VELA_DECLARE_CLASS()

public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void backgroundLoadingComplete(Resource*) {}
        virtual void loadingComplete(Resource*) {}
        virtual void unloadingComplete(Resource*) {}
    };

    enum LoadingState
    {
        LOADSTATE_UNLOADED = 0,
        LOADSTATE_LOADING = 1,
        LOADSTATE_LOADED = 2,
        LOADSTATE_UNLOADING = 3
    };

    Resource() = default;
    Resource(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual,
             ManualResourceLoader* loader);
    ~Resource() override;

    // Runs the load hooks once, whatever the number of threads asking; the others wait for it and throw
    // InvalidParametersException when it failed. A background-loaded resource loads only when background is set.
    using VelaObject::load; // the object-stream form stays callable
    virtual void load(bool background = false);
    // Unload then load, when loaded.
    virtual void reload();
    // Only a loaded resource unloads.
    virtual void unload();
    virtual void touch() { load(false); }
    virtual bool isLoaded() const { return getLoadingState() == LOADSTATE_LOADED; }
    virtual bool isLoading() const { return getLoadingState() == LOADSTATE_LOADING; }
    virtual LoadingState getLoadingState() const { return LoadingState(loadingState.load(std::memory_order_acquire)); }
    virtual void _fireLoadingComplete(bool wasBackground);
    virtual void _fireUnloadingComplete();

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    ResourceManager* getCreator() const { return creator; }
    ResourceHandle getHandle() const { return handle; }
    uint32_t getSize() const { return size; }
    bool isManuallyLoaded() const { return isManual; }
    ManualResourceLoader* getManualLoader() const { return loader; }
    // Manual resources without a loader cannot be loaded again.
    bool isReloadable() const { return !isManual || loader; }
    bool isBackgroundLoaded() const { return backgroundLoaded; }
    void setBackgroundLoaded(bool on) { backgroundLoaded = on; }
    bool getKeepRegistered() const { return keepRegistered; }
    void setKeepRegistered(bool on) { keepRegistered = on; }
    const TVelaName& getGroup() const { return group; }
    // The script or file the resource was defined in.
    const TVelaName& getOrigin() const { return origin; }
    void _notifyOrigin(const TVelaName& name) { origin = name; }

protected:
    virtual void preLoadImpl() {}
    virtual void postLoadImpl() {}
    virtual void preUnloadImpl() {}
    virtual void postUnloadImpl() {}
    virtual void loadImpl() = 0;
    virtual void unloadImpl() = 0;
    virtual uint32_t calculateSize() const = 0;

    plat::CriticalSection resourceLock{4000};
    ResourceManager* creator = nullptr;
    ResourceHandle handle = 0;
    std::atomic<int32_t> loadingState{LOADSTATE_UNLOADED};
    bool backgroundLoaded = false;
    uint32_t size = 0;
    bool isManual = false;
    bool keepRegistered = false;
    TVelaName group;
    TVelaName origin;
    ManualResourceLoader* loader = nullptr;
    std::list<Listener*> listeners;
    plat::CriticalSection listenerLock{4000};
};

// A reference to a resource in an object stream: saved as its type and name, and on loading found or created
// through the type's manager (and loaded unless the stream collects the names to load them later).
class ResourceLoaderObject : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    ResourceLoaderObject() = default;
    explicit ResourceLoaderObject(const ResourcePtr& resource) : resource(resource) {}

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;
    const ResourcePtr& getResource() const { return resource; }

private:
    ResourcePtr resource;
};

// Loads through a loader object it destroys at once; the answer only tells success.
class ResourceLoaderObjectFactory : public TObjectFactory<ResourceLoaderObject>
{
public:
    VelaObject* createInstance(Stream& stream) override;
};

} // namespace Vela
