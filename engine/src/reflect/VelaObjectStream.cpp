// The object side of the object stream: an object's own record, its entry in a stream, cloning, and creation
// of objects while a stream is read.
#include "LoadedObjects.h"
#include "vela/DataStream.h"
#include "vela/ObjectFactory.h"
#include "vela/Stream.h"
#include "vela/VelaObject.h"

namespace Vela
{

bool VelaObject::load(Stream& stream, Linker* linker)
{
    StreamSerialiser& serialiser = stream.getSerialiser();
    int32_t id = 0;
    serialiser.readData(&id, sizeof(id), 1);
    serialiser.readName(name);
    stream.addLoadedObject(uint32_t(id), linker);
    return true;
}

bool VelaObject::save(Stream& stream)
{
    StreamSerialiser& serialiser = stream.getSerialiser();
    int32_t id = int32_t(stream.getObjectId(this));
    serialiser.writeData(&id, sizeof(id), 1);
    serialiser.writeName(name);
    return true;
}

bool VelaObject::addToStream(Stream& stream, uint8_t flag)
{
    int32_t index = stream.findObjectIndex(this);
    if (index != -1)
    {
        stream.getObjectList()[size_t(index)].flag = flag;
        return false;
    }
    stream.addSavedObject(this, 0, flag);
    return true;
}

VelaObject* VelaObject::clone() const
{
    if (!hasFactory(getClassInfo()->getName()))
        return nullptr;
    DataStreamPtr data(new DynamicMemoryDataStream(1024));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_AUTO, true);
        const_cast<VelaObject*>(this)->addToStream(writer, 1);
        writer.saveFlaggedObjects();
        writer.saveObjects();
    }
    data->seek(0);
    Stream reader(data, StreamSerialiser::ENDIAN_AUTO, true);
    // The copy is the caller's alone: objects loaded with it are freed, and a copy that its own companions
    // share cannot be handed out as a plain pointer.
    SharedPtr<VelaObject> sharedOwner;
    VelaObject* copy = takeFirstLoaded(reader, sharedOwner);
    return sharedOwner.isNull() ? copy : nullptr;
}

VelaObject* ObjectFactory::createInstance(Stream& stream)
{
    VelaObject* object = createObject(TVelaName());
    if (!object)
        return nullptr;
    Linker* linker = new Linker(object);
    bool loaded;
    try
    {
        loaded = object->load(stream, linker);
    }
    catch (...)
    {
        stream.removeLoadedObject(linker);
        delete linker;
        destroyInstance(object);
        throw;
    }
    if (loaded)
        return object;
    // The list must not keep an object that is about to be destroyed.
    stream.removeLoadedObject(linker);
    delete linker;
    destroyInstance(object);
    return nullptr;
}

} // namespace Vela
