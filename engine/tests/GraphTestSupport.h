// Test helpers for compute nodes and node graphs: a property system with the engine's node classes
// registered, a log capture, and an object-stream round trip that hands back what was loaded.
#pragma once

#include "VelaLogCapture.h"

#include "vela/ComputeNodeClasses.h"
#include "vela/DataStream.h"
#include "vela/PropertySystem.h"
#include "vela/Stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class NodeClasses
{
public:
    NodeClasses() { Vela::registerComputeNodeClasses(); }
    ~NodeClasses() { Vela::unregisterComputeNodeClasses(); }
    NodeClasses(const NodeClasses&) = delete;
    NodeClasses& operator=(const NodeClasses&) = delete;
};

// Owns the objects an object stream loaded.
class Loaded
{
public:
    ~Loaded()
    {
        for (Vela::VelaObject* object : objects)
            if (!Vela::VelaObject::destroyObject(object))
                delete object;
    }
    // Gives the object up (an owner such as a graph takes it).
    void release(Vela::VelaObject* object) { std::erase(objects, object); }
    template <class T>
    T* find(const char* name) const
    {
        for (Vela::VelaObject* object : objects)
            if (object->getName() == Vela::TVelaName(name))
                return dynamic_cast<T*>(object);
        return nullptr;
    }
    std::vector<Vela::VelaObject*> objects;
};

// Saves what add puts in a stream, then loads it back into loaded; the stream's named pointers are set on
// the reading stream by prepare.
inline bool roundTrip(const std::function<void(Vela::Stream&)>& add, Loaded& loaded,
                      const std::function<void(Vela::Stream&)>& prepare = {})
{
    using namespace Vela;
    DataStreamPtr data(new DynamicMemoryDataStream(512));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_LITTLE, true);
        add(writer);
        if (!writer.saveFlaggedObjects() || !writer.saveObjects())
            return false;
    }
    data->seek(0);
    Stream reader(data, StreamSerialiser::ENDIAN_AUTO, true);
    if (prepare)
        prepare(reader);
    bool ok = reader.loadAll();
    for (const Stream::ObjectBag& entry : reader.getObjectList())
        loaded.objects.push_back(entry.object);
    return ok;
}

// A log capture and a property system with the node classes registered.
class GraphTest : public ::testing::Test
{
protected:
    CapturedLog log;
    Vela::PropertySystem system;
    NodeClasses classes;
};
