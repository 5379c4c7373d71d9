#include "LoadedObjects.h"

#include "vela/VelaObject.h"

#include <algorithm>

namespace Vela
{

LoadedObjectSet::LoadedObjectSet(Stream& stream) : stream(stream)
{
    stream.setListener(this);
}

LoadedObjectSet::~LoadedObjectSet()
{
    if (!released)
        release([](const VelaObject*) { return false; });
    stream.setListener(nullptr);
}

// Remembers, before the loaded objects resolve their stored ids, which ids they may ask the stream to share,
// so that the objects handed out to shared owners can be told apart afterwards.
void LoadedObjectSet::loadEnded()
{
    for (const Stream::ObjectBag& entry : stream.getObjectList())
        if (entry.linker)
            ids.insert(ids.end(), entry.linker->references.begin(), entry.linker->references.end());
}

// The owners of the objects the stream shares. Asked again, the stream only answers from its table of shared
// objects once loading has finished.
std::vector<SharedPtr<VelaObject>> LoadedObjectSet::sharedObjects()
{
    if (!sharedKnown)
    {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (uint32_t id : ids)
            if (SharedPtr<VelaObject> owner = stream.getObject(id))
                shared.push_back(std::move(owner));
        sharedKnown = true;
    }
    return shared;
}

SharedPtr<VelaObject> LoadedObjectSet::sharedOwner(const VelaObject* object)
{
    for (const SharedPtr<VelaObject>& owner : sharedObjects())
        if (owner.get() == object)
            return owner;
    return SharedPtr<VelaObject>();
}

bool LoadedObjectSet::load()
{
    try
    {
        return stream.loadAll();
    }
    catch (...)
    {
        release([](const VelaObject*) { return false; });
        throw;
    }
}

// An object whose factory has gone since it was loaded is deleted directly.
void LoadedObjectSet::release(const std::function<bool(const VelaObject*)>& kept)
{
    released = true;
    const std::vector<SharedPtr<VelaObject>> owners = sharedObjects();
    std::vector<VelaObject*> doomed;
    for (const Stream::ObjectBag& entry : stream.getObjectList())
    {
        VelaObject* object = entry.object;
        if (!object || kept(object) || std::find(doomed.begin(), doomed.end(), object) != doomed.end())
            continue;
        if (std::any_of(owners.begin(), owners.end(),
                        [object](const SharedPtr<VelaObject>& p) { return p.get() == object; }))
            continue;
        doomed.push_back(object);
    }
    stream.getObjectList().clear();
    for (VelaObject* object : doomed)
        if (!VelaObject::destroyObject(object))
            delete object;
}

VelaObject* takeFirstLoaded(Stream& stream, SharedPtr<VelaObject>& sharedOwner)
{
    sharedOwner.setNull();
    LoadedObjectSet loaded(stream);
    VelaObject* first = loaded.load() ? stream.getFirstObject() : nullptr;
    if (first)
        sharedOwner = loaded.sharedOwner(first);
    loaded.release([first](const VelaObject* object) { return object == first; });
    return first;
}

} // namespace Vela
