#include "vela/Resource.h"

#include "vela/Exception.h"
#include "vela/ResourceGroupManager.h"
#include "vela/ResourceManager.h"
#include "vela/Stream.h"

#include "base/DefaultLog.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Resource, "Resource", VelaObject);
VELA_IMPLEMENT_CLASS(ResourceLoaderObject, "ResourceLoaderObject", VelaObject);

bool StringInterface::setParameter(const String&, const String&)
{
    return false;
}

void StringInterface::setParameterList(const NameValuePairList& list)
{
    for (const auto& [name, value] : list)
        setParameter(name, value);
}

Resource::Resource(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual,
                   ManualResourceLoader* loader)
    : VelaObject(name), creator(creator), handle(handle), isManual(isManual), loader(loader)
{
}

Resource::~Resource() = default;

void Resource::load(bool background)
{
    if (backgroundLoaded && !background)
        return;
    int32_t state = loadingState.load(std::memory_order_acquire);
    if (state == LOADSTATE_LOADED || state == LOADSTATE_UNLOADING)
        return;
    if (state == LOADSTATE_LOADING ||
        !loadingState.compare_exchange_strong(state, LOADSTATE_LOADING, std::memory_order_acq_rel))
    {
        // Another thread loads it: wait until its hooks are done.
        while (loadingState.load(std::memory_order_acquire) == LOADSTATE_LOADING)
        {
            resourceLock.enter();
            resourceLock.leave();
            std::this_thread::yield();
        }
        if (loadingState.load(std::memory_order_acquire) != LOADSTATE_LOADED)
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Another thread failed in resource operation", "Resource::load");
        return;
    }

    try
    {
        logDefault("载入Vela资源: '" + name.toString() + "'");
        plat::CriticalSectionGuard guard(resourceLock);
        preLoadImpl();
        if (isManual)
        {
            if (loader)
                loader->loadResource(this);
            else
                logDefault("WARNING: " + (creator ? creator->getResourceType().toString() : String()) + " instance '" +
                           name.toString() +
                           "' was defined as manually loaded, but no manual loader was provided. This Resource "
                           "will be lost if it has to be reloaded.");
        }
        else
            loadImpl();
        size = calculateSize();
        postLoadImpl();
    }
    catch (...)
    {
        loadingState.store(LOADSTATE_UNLOADED, std::memory_order_release);
        throw;
    }
    loadingState.store(LOADSTATE_LOADED, std::memory_order_release);
    if (backgroundLoaded)
        _fireLoadingComplete(false);
}

void Resource::unload()
{
    int32_t state = LOADSTATE_LOADED;
    if (!loadingState.compare_exchange_strong(state, LOADSTATE_UNLOADING, std::memory_order_acq_rel))
        return;
    logDefault("卸载Vela资源: '" + name.toString() + "'");
    {
        plat::CriticalSectionGuard guard(resourceLock);
        preUnloadImpl();
        unloadImpl();
        postUnloadImpl();
    }
    loadingState.store(LOADSTATE_UNLOADED, std::memory_order_release);
    _fireUnloadingComplete();
}

void Resource::reload()
{
    plat::CriticalSectionGuard guard(resourceLock);
    if (loadingState.load(std::memory_order_acquire) == LOADSTATE_LOADED)
    {
        unload();
        load(false);
    }
}

void Resource::_fireLoadingComplete(bool wasBackground)
{
    plat::CriticalSectionGuard guard(listenerLock);
    for (Listener* listener : listeners)
    {
        if (wasBackground)
            listener->backgroundLoadingComplete(this);
        listener->loadingComplete(this);
    }
}

void Resource::_fireUnloadingComplete()
{
    plat::CriticalSectionGuard guard(listenerLock);
    for (Listener* listener : listeners)
        listener->unloadingComplete(this);
}

void Resource::addListener(Listener* listener)
{
    plat::CriticalSectionGuard guard(listenerLock);
    listeners.push_back(listener);
}

void Resource::removeListener(Listener* listener)
{
    plat::CriticalSectionGuard guard(listenerLock);
    listeners.remove(listener);
}

// ---------------------------------------------------------------------------------------------------------------

namespace
{
const TVelaName& typeNameListKey()
{
    static const TVelaName key("ResourceTypeNameList");
    return key;
}
const TVelaName& pointerListKey()
{
    static const TVelaName key("ResourcePtrList");
    return key;
}
} // namespace

bool ResourceLoaderObject::save(Stream& stream)
{
    StreamSerialiser& serialiser = stream.getSerialiser();
    ResourceManager* creator = resource ? resource->getCreator() : nullptr;
    serialiser.writeName(creator ? creator->getResourceType() : TVelaName());
    serialiser.writeName(resource ? resource->getName() : TVelaName());
    serialiser.writeName(TVelaName()); // where a group would stand
    return true;
}

bool ResourceLoaderObject::load(Stream& stream, Linker*)
{
    StreamSerialiser& serialiser = stream.getSerialiser();
    const TVelaName type = serialiser.readName();
    const TVelaName resourceName = serialiser.readName();
    serialiser.readName(); // the group, not used

    auto* pending = static_cast<ResourceTypeNameList*>(stream.findNamedPointer(typeNameListKey()));
    if (pending)
        pending->emplace_back(type, resourceName);
    ResourceManager* manager = ResourceGroupManager::getSingleton()._getResourceManager(type);
    resource = manager->getCreateMissing() ? manager->createOrRetrieve(resourceName, false, nullptr, nullptr).first
                                           : manager->getByName(resourceName);
    if (!resource)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "找不到资源：" + resourceName.toString(),
                    "ResourceLoaderObject::load");
    if (!pending)
        resource->load(false);
    if (auto* pointers = static_cast<ResourcePtrList*>(stream.findNamedPointer(pointerListKey())))
        pointers->push_back(resource);
    return true;
}

bool ResourceLoaderObject::addToStream(Stream& stream, uint8_t flag)
{
    const int32_t index = stream.findObjectIndex(this);
    if (index != -1)
    {
        stream.getObjectList()[size_t(index)].flag = flag;
        return false;
    }
    stream.addSavedObject(this, 1, flag);
    return true;
}

VelaObject* ResourceLoaderObjectFactory::createInstance(Stream& stream)
{
    // The loader only carries the resource into the stream's lists; the answer is a marker of success that
    // nothing may use as an object.
    static ResourceLoaderObject loaded;
    VelaObject* loader = createObject(TVelaName());
    bool ok = false;
    try
    {
        ok = loader->load(stream, nullptr);
    }
    catch (...)
    {
        destroyInstance(loader);
        throw;
    }
    destroyInstance(loader);
    return ok ? &loaded : nullptr;
}

} // namespace Vela
