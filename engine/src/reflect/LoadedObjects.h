// Loading a whole object stream of which only some objects are wanted: the rest is destroyed once, except
// objects that loaded objects share through the stream, which their shared owners keep.
#pragma once

#include "vela/SharedPtr.h"
#include "vela/Stream.h"

#include <functional>
#include <vector>

namespace Vela
{

// The caller loads, looks at the stream's list and takes what it wants; release (or the destructor) destroys
// every other object once.
class LoadedObjectSet : public Stream::Listener
{
public:
    explicit LoadedObjectSet(Stream& stream);
    // Destroys every listed object not yet released.
    ~LoadedObjectSet() override;
    LoadedObjectSet(const LoadedObjectSet&) = delete;
    LoadedObjectSet& operator=(const LoadedObjectSet&) = delete;

    // The stream's loadAll; on a throw every loaded object is destroyed and the exception passes on.
    bool load();
    // Destroys once every listed object for which kept answers false and that no shared pointer owns, and
    // empties the list.
    void release(const std::function<bool(const VelaObject*)>& kept);
    // The shared owner of an object loaded from the stream, null when nothing shares it.
    SharedPtr<VelaObject> sharedOwner(const VelaObject* object);

    void loadEnded() override;

private:
    std::vector<SharedPtr<VelaObject>> sharedObjects();

    Stream& stream;
    std::vector<uint32_t> ids;
    std::vector<SharedPtr<VelaObject>> shared;
    bool sharedKnown = false;
    bool released = false;
};

// Runs the stream's loadAll and answers its first object, or null when loading failed. When the first object is
// itself shared, sharedOwner receives its owner. On a throw every loaded object is destroyed and the exception
// passes on.
VelaObject* takeFirstLoaded(Stream& stream, SharedPtr<VelaObject>& sharedOwner);

} // namespace Vela
