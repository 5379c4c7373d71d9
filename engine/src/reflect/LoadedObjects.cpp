#include "LoadedObjects.h"

#include "vela/VelaObject.h"

#include <algorithm>
#include <vector>

namespace Vela
{

namespace
{
using ObjectPtr = SharedPtr<VelaObject>;

// Remembers, before the loaded objects resolve their stored ids, which ids they may ask the stream to share,
// so that the objects handed out to shared owners can be told apart afterwards.
class ReferenceCollector : public Stream::Listener
{
public:
    explicit ReferenceCollector(Stream& stream) : stream(stream) { stream.setListener(this); }
    ~ReferenceCollector() override { stream.setListener(nullptr); }

    void loadEnded() override
    {
        for (const Stream::ObjectBag& entry : stream.getObjectList())
            if (entry.linker)
                ids.insert(ids.end(), entry.linker->references.begin(), entry.linker->references.end());
    }

    // The owners of the objects the stream shares. Asked again, the stream only answers from its table of
    // shared objects once loading has finished.
    std::vector<ObjectPtr> sharedObjects()
    {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::vector<ObjectPtr> shared;
        for (uint32_t id : ids)
            if (ObjectPtr owner = stream.getObject(id))
                shared.push_back(std::move(owner));
        return shared;
    }

private:
    Stream& stream;
    std::vector<uint32_t> ids;
};

// Destroys every object of the list once, except the one kept and those owned by shared pointers, and empties
// the list. An object whose factory has gone since it was loaded is deleted directly.
void destroyLoaded(Stream& stream, const VelaObject* kept, const std::vector<ObjectPtr>& shared)
{
    std::vector<VelaObject*> doomed;
    for (const Stream::ObjectBag& entry : stream.getObjectList())
    {
        VelaObject* object = entry.object;
        if (!object || object == kept || std::find(doomed.begin(), doomed.end(), object) != doomed.end())
            continue;
        if (std::any_of(shared.begin(), shared.end(), [object](const ObjectPtr& p) { return p.get() == object; }))
            continue;
        doomed.push_back(object);
    }
    stream.getObjectList().clear();
    for (VelaObject* object : doomed)
        if (!VelaObject::destroyObject(object))
            delete object;
}
} // namespace

VelaObject* takeFirstLoaded(Stream& stream, SharedPtr<VelaObject>& sharedOwner)
{
    sharedOwner.setNull();
    ReferenceCollector references(stream);
    bool loaded;
    try
    {
        loaded = stream.loadAll();
    }
    catch (...)
    {
        destroyLoaded(stream, nullptr, references.sharedObjects());
        throw;
    }
    std::vector<ObjectPtr> shared = references.sharedObjects();
    VelaObject* first = loaded ? stream.getFirstObject() : nullptr;
    destroyLoaded(stream, first, shared);
    for (ObjectPtr& owner : shared)
        if (owner.get() == first)
            sharedOwner = owner;
    return first;
}

} // namespace Vela
