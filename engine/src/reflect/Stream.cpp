#include "vela/Stream.h"

#include "vela/Exception.h"
#include "vela/ObjectFactory.h"

namespace Vela
{

namespace
{
// Computed on first use, whatever the order of static initialisers.
uint32_t resourceChunk()
{
    static const uint32_t id = StreamSerialiser::makeIdentifier("RESR");
    return id;
}

uint32_t flaggedChunk()
{
    static const uint32_t id = StreamSerialiser::makeIdentifier("BKOS");
    return id;
}

uint32_t objectChunk()
{
    static const uint32_t id = StreamSerialiser::makeIdentifier("OBJS");
    return id;
}
const uint16_t kFlaggedVersion = 3;
const uint16_t kObjectVersion = 4;
} // namespace

void Stream::Listener::objectSaved(const ObjectBag&, StreamSerialiser&) {}
void Stream::Listener::objectLoaded(const ObjectBag&, StreamSerialiser&) {}
void Stream::Listener::loadEnded() {}

Stream::Stream(const DataStreamPtr& dataStream, StreamSerialiser::Endian endianMode, bool autoHeader)
    : serialiser(new StreamSerialiser(dataStream, endianMode, autoHeader)), ownsSerialiser(true),
      dataStreamName(dataStream ? dataStream->getName().toString() : String())
{
}

Stream::Stream(StreamSerialiser* serialiser) : serialiser(serialiser), ownsSerialiser(false) {}

Stream::~Stream()
{
    destroyLinkers();
    if (ownsSerialiser)
        delete serialiser;
}

void Stream::destroyLinkers()
{
    for (Linker* linker : ownedLinkers)
        delete linker;
    ownedLinkers.clear();
    linkers.clear();
    for (ObjectBag& entry : objects)
        entry.linker = nullptr;
}

bool Stream::load(bool flagged)
{
    loadingFlagged = flagged;
    const uint32_t expected = flagged ? flaggedChunk() : objectChunk();
    const StreamSerialiser::Chunk* chunk = serialiser->readChunkBegin();
    if (!chunk)
        return false;
    if (chunk->id != expected)
    {
        // Put the chunk back, so an enclosing chunk stays in step.
        serialiser->undoReadChunk(chunk->id);
        return false;
    }
    const uint16_t version = chunk->version;
    while (!serialiser->isEndOfChunk(expected))
    {
        currentFlag = false;
        if (version >= 2)
        {
            uint8_t flag = 0;
            serialiser->readData(&flag, 1, 1);
            currentFlag = flag == 1;
        }
        if ((flagged && version == 2) || (!flagged && version == 3))
        {
            uint8_t ignored = 0;
            serialiser->readData(&ignored, 1, 1);
        }
        TVelaName className = serialiser->readName();
        ObjectFactory* factory = VelaObject::getFactory(className);
        if (!factory->createInstance(*this))
            VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR,
                        "Stream工厂未能创建对象！StreamName[" + dataStreamName + "] ClassName[" + className.toString() +
                            "]",
                        "Stream::load");
        if (listener && !flagged && !objects.empty())
            listener->objectLoaded(objects.back(), *serialiser);
    }
    if (!flagged)
    {
        if (listener)
            listener->loadEnded();
        for (size_t i = 0; i < objects.size(); ++i)
            if (!objects[i].object->linkReferences(*this, objects[i].linker))
                linkFailures = true;
        destroyLinkers();
    }
    serialiser->readChunkEnd(expected);
    return true;
}

bool Stream::loadResources()
{
    readResourceChunk();
    return load(true);
}

bool Stream::loadAll()
{
    destroyLinkers();
    objects.clear();
    objectIndex.clear();
    linkFailures = false;
    if (!loadResources())
        return false;
    return load(false);
}

void Stream::readResourceChunk()
{
    if (serialiser->peekNextChunkID() != resourceChunk())
        return;
    const StreamSerialiser::Chunk* chunk = serialiser->readChunkBegin();
    if (!chunk)
        return;
    if (chunk->id != resourceChunk())
    {
        serialiser->undoReadChunk(chunk->id);
        return;
    }
    ObjectFactory* factory = VelaObject::getFactory(TVelaName("ResourceLoaderObject"));
    VelaObject* loader = factory->createObject(TVelaName());
    Linker* linker = new Linker(loader);
    auto release = [&]
    {
        removeLoadedObject(linker);
        delete linker;
        factory->destroyInstance(loader);
    };
    try
    {
        while (!serialiser->isEndOfChunk(resourceChunk()))
        {
            size_t before = serialiser->getOffsetFromChunkStart();
            loader->load(*this, linker);
            // An entry that reads nothing would never reach the end.
            if (serialiser->getOffsetFromChunkStart() == before)
                break;
        }
    }
    catch (...)
    {
        release();
        throw;
    }
    release();
    serialiser->readChunkEnd(resourceChunk());
}

bool Stream::saveChunk(bool flagged)
{
    const uint32_t chunk = flagged ? flaggedChunk() : objectChunk();
    const uint8_t wanted = flagged ? 1 : 0;
    serialiser->writeChunkBegin(chunk, flagged ? kFlaggedVersion : kObjectVersion);
    for (size_t i = 0; i < objects.size(); ++i)
    {
        if (objects[i].flagged != wanted)
            continue;
        VelaObject* object = objects[i].object;
        serialiser->writeData(&objects[i].flag, 1, 1);
        serialiser->writeName(object->getClassInfo()->getName());
        if (!object->save(*this))
        {
            objects.clear();
            return false;
        }
        if (listener && !flagged)
            listener->objectSaved(objects[i], *serialiser);
    }
    serialiser->writeChunkEnd(chunk);
    return true;
}

bool Stream::saveAll()
{
    saveFlaggedObjects();
    saveObjects();
    return true;
}

int32_t Stream::findObjectIndex(const VelaObject* object) const
{
    auto it = objectIndex.find(object);
    return it == objectIndex.end() ? -1 : int32_t(it->second);
}

uint32_t Stream::getObjectId(const VelaObject* object) const
{
    auto it = objectIndex.find(object);
    return it == objectIndex.end() ? 0 : it->second + 1;
}

SharedPtr<VelaObject> Stream::getObject(uint32_t id)
{
    auto shared = sharedObjects.find(id);
    if (shared != sharedObjects.end())
        return shared->second;
    Linker* linker = findLinker(id);
    if (!linker || !linker->object)
        return SharedPtr<VelaObject>();
    SharedPtr<VelaObject> owner(linker->object);
    sharedObjects.emplace(id, owner);
    return owner;
}

Linker* Stream::findLinker(uint32_t id) const
{
    auto it = linkers.find(id);
    return it == linkers.end() ? nullptr : it->second;
}

uint32_t Stream::addSavedObject(VelaObject* object, uint8_t flagged, uint8_t flag)
{
    objects.push_back(ObjectBag{object, nullptr, flagged, flag});
    uint32_t index = uint32_t(objects.size() - 1);
    objectIndex[object] = index;
    return index;
}

void Stream::removeSavedObject(const VelaObject* object)
{
    for (size_t i = objects.size(); i-- > 0;)
        if (objects[i].object == object)
            objects.erase(objects.begin() + ptrdiff_t(i));
    objectIndex.erase(object);
}

void Stream::addLoadedObject(uint32_t id, Linker* linker)
{
    // An object may enter itself more than once; its linker is still deleted once.
    if (ownedLinkers.empty() || ownedLinkers.back() != linker)
        ownedLinkers.push_back(linker);
    linkers[id] = linker;
    objects.push_back(ObjectBag{linker->object, linker, uint8_t(loadingFlagged), uint8_t(currentFlag)});
}

void Stream::removeLoadedObject(Linker* linker)
{
    std::erase(ownedLinkers, linker);
    for (auto it = linkers.begin(); it != linkers.end();)
        it = it->second == linker ? linkers.erase(it) : std::next(it);
    for (size_t i = objects.size(); i-- > 0;)
        if (objects[i].linker == linker)
            objects.erase(objects.begin() + ptrdiff_t(i));
}

void* Stream::findNamedPointer(const TVelaName& pointerName) const
{
    auto it = namedPointers.find(pointerName);
    return it == namedPointers.end() ? nullptr : it->second;
}

} // namespace Vela
