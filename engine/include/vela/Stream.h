// The object stream: saves and loads graphs of reflected objects through a chunked serialiser. Objects refer to
// each other by their position in the stream's object list; after loading, each object turns the stored
// positions back into pointers. Resource-loader objects go in a chunk of their own ("BKOS"), read before the
// ordinary objects ("OBJS").
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/DataStream.h"
#include "vela/SharedPtr.h"
#include "vela/StreamSerialiser.h"
#include "vela/VelaName.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

// One loaded object and the stored ids its own load read and its linkReferences still has to resolve.
class Linker : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    explicit Linker(VelaObject* loaded) : object(loaded) {}

    VelaObject* object;
    std::vector<uint32_t> references;
    bool active = true;
    void* userData = nullptr;
};

class Stream : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    struct ObjectBag
    {
        VelaObject* object;
        Linker* linker;  // set for loaded entries, null for entries made for saving
        uint8_t flagged; // 1: written in the "BKOS" chunk
        uint8_t flag;    // the per-object flag byte written and read with the object
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void objectSaved(const ObjectBag& entry, StreamSerialiser& serialiser);
        virtual void objectLoaded(const ObjectBag& entry, StreamSerialiser& serialiser);
        virtual void loadEnded();
    };

    // Creates and owns a serialiser over the data stream.
    Stream(const DataStreamPtr& dataStream, StreamSerialiser::Endian endianMode, bool autoHeader);
    // Uses the serialiser without owning it (a stream nested in a property value).
    explicit Stream(StreamSerialiser* serialiser);
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    // Deletes an owned serialiser and the linkers not yet used; the loaded objects belong to the caller.
    ~Stream();

    StreamSerialiser& getSerialiser() { return *serialiser; }
    void setListener(Listener* newListener) { listener = newListener; }
    Listener* getListener() const { return listener; }

    // Reads one object chunk: "BKOS" when flagged, else "OBJS"; false when the next chunk is another one.
    // Throws ItemIdentityException for a class without a factory, InternalErrorException when one fails.
    bool load(bool flagged);
    bool loadObjects() { return load(false); }
    // The "RESR" chunk when there is one, then the flagged objects.
    bool loadResources();
    // Empties the object list, then loads the resources and the ordinary objects.
    bool loadAll();
    void readResourceChunk();

    // The "BKOS" or "OBJS" chunk; false, with the object list emptied, when an object fails to save. Only the
    // ordinary objects are told to the listener.
    bool saveFlaggedObjects() { return saveChunk(true); }
    bool saveObjects() { return saveChunk(false); }
    // Both chunks; true whatever they answered.
    bool saveAll();

    // The object's index in the stream plus 1; 0 when it is not in the stream.
    uint32_t getObjectId(const VelaObject* object) const;
    // The same number under the name the skeleton and dump savers use.
    uint32_t getObjectNumber(const VelaObject* object) const { return getObjectId(object); }
    // The index, or -1.
    int32_t findObjectIndex(const VelaObject* object) const;
    // The shared owner of the object loaded under a stored id; null when no linker has that id.
    SharedPtr<VelaObject> getObject(uint32_t id);
    // The linker stored under an id while loading, or null.
    Linker* findLinker(uint32_t id) const;

    // Appends an entry for saving and maps the object to its index.
    uint32_t addSavedObject(VelaObject* object, uint8_t flagged, uint8_t flag);
    // The stream deletes the object when it is destroyed (helper objects made only to be saved).
    void adoptSavedObject(VelaObject* object) { adoptedObjects.emplace_back(object); }
    // Takes an object's entry out of the list and its id out of the table; the other objects keep their ids.
    // A writer saves such an object directly, ahead of the chunks, instead of as a listed object.
    void removeSavedObject(const VelaObject* object);
    // Called by an object's load: stores the linker under its id and appends its entry with the current flags;
    // the stream owns the linker from then on.
    void addLoadedObject(uint32_t id, Linker* linker);
    // Takes back the entry and id of a linker whose object failed to load; the caller deletes the linker.
    void removeLoadedObject(Linker* linker);

    std::vector<ObjectBag>& getObjectList() { return objects; }
    const std::vector<ObjectBag>& getObjectList() const { return objects; }
    // The first object of the list, or null.
    VelaObject* getFirstObject() const { return objects.empty() ? nullptr : objects.front().object; }

    void setNamedPointer(const TVelaName& pointerName, void* pointer) { namedPointers[pointerName] = pointer; }
    void* findNamedPointer(const TVelaName& pointerName) const;
    // The named context objects a stream's creator supplies for the objects it loads (the same map).
    void setContextObject(const TVelaName& objectName, void* object) { setNamedPointer(objectName, object); }
    void* getContextObject(const TVelaName& objectName) const { return findNamedPointer(objectName); }
    // Deletes the linkers of the loaded objects; a plain-object chunk does it when it ends.
    void clearLinkers() { destroyLinkers(); }

    bool isLoadingFlagged() const { return loadingFlagged; }
    // Whether an object's linkReferences refused what it read since the list was last emptied.
    bool hasLinkFailures() const { return linkFailures; }
    bool getCurrentFlag() const { return currentFlag; }

private:
    bool saveChunk(bool flagged);
    void destroyLinkers();

    StreamSerialiser* serialiser;
    Listener* listener = nullptr;
    bool ownsSerialiser;
    std::vector<ObjectBag> objects;
    std::map<const VelaObject*, uint32_t> objectIndex;
    std::map<uint32_t, Linker*> linkers;
    // Every linker of a loaded object, whatever its id and whatever the caller did with the list.
    std::vector<Linker*> ownedLinkers;
    std::map<TVelaName, void*> namedPointers;
    std::map<uint32_t, SharedPtr<VelaObject>> sharedObjects;
    std::vector<SharedPtr<VelaObject>> adoptedObjects;
    bool loadingFlagged = false;
    bool currentFlag = false;
    bool linkFailures = false;
    String dataStreamName;
};

} // namespace Vela
