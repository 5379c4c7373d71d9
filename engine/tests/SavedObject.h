// What the object-stream tests and fuzzer share: an object that saves its property values with its record,
// references to other objects of the same stream written as stored ids, and freeing what a stream loaded.
#pragma once

#include "vela/Stream.h"
#include "vela/StreamSerialiser.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <vector>

// Adds the property values to the object's own record.
class SavedObject : public Vela::VelaObject
{
public:
    bool save(Vela::Stream& stream) override
    {
        VelaObject::save(stream);
        saveProperties(stream.getSerialiser());
        return true;
    }
    bool load(Vela::Stream& stream, Vela::Linker* linker) override
    {
        VelaObject::load(stream, linker);
        return loadProperties(stream.getSerialiser());
    }
};

// The object's stored id (0 for none).
inline void writeObjectId(Vela::Stream& stream, const Vela::VelaObject* object)
{
    uint32_t id = stream.getObjectId(object);
    stream.getSerialiser().writeData(&id, 4, 1);
}

// What writeObjectId wrote, into the linker's references.
inline void readObjectId(Vela::Stream& stream, Vela::Linker* linker)
{
    uint32_t id = 0;
    stream.getSerialiser().readData(&id, 4, 1);
    linker->references.push_back(id);
}

// A count, then the stored id of each object.
template <class T>
void writeObjectIds(Vela::Stream& stream, const std::vector<T*>& objects)
{
    auto count = uint32_t(objects.size());
    stream.getSerialiser().writeData(&count, 4, 1);
    for (T* object : objects)
        writeObjectId(stream, object);
}

// What writeObjectIds wrote, into the linker's references; a damaged count stops at the end of the chunk.
inline void readObjectIds(Vela::Stream& stream, Vela::Linker* linker)
{
    Vela::StreamSerialiser& in = stream.getSerialiser();
    uint32_t count = 0;
    in.readData(&count, 4, 1);
    for (uint32_t i = 0; i < count && !in.isEndOfChunk(0) && !in.eof(); ++i)
        readObjectId(stream, linker);
}

// The loaded objects are the caller's, whether loading finished or not.
inline void deleteLoaded(Vela::Stream& stream)
{
    for (Vela::Stream::ObjectBag& entry : stream.getObjectList())
        delete entry.object;
    stream.getObjectList().clear();
}
