// Reads arbitrary bytes as an object stream. The first byte picks the byte order: with the header chunk, or
// little- or big-endian without it. The classes a stream can name: a node with a field of every property type
// (object-valued ones nest whole streams) and links to other nodes by stored id, a leaf, a class with nothing
// of its own, and a dynamic object template with every supported value type. Whatever loaded is deleted again.
#include "CrtAllocator.h"

#include "../tests/FieldOffset.h"
#include "../tests/SavedObject.h"

#include "vela/BasicProperties.h"
#include "vela/ColourValue.h"
#include "vela/DataStream.h"
#include "vela/DynamicObject.h"
#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/ObjectFactory.h"
#include "vela/ObjectProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Quaternion.h"
#include "vela/Stream.h"
#include "vela/StreamSerialiser.h"
#include "vela/StructProperty.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace ObjectStreamFuzz
{

using namespace Vela;

class Leaf : public SavedObject
{
public:
    VELA_DECLARE_CLASS()
    int32_t value = 0;
    String label;
};

class Node : public Leaf
{
public:
    VELA_DECLARE_CLASS()
    ~Node() override { delete object; }

    bool save(Stream& stream) override
    {
        Leaf::save(stream);
        writeObjectIds(stream, links);
        return true;
    }
    bool load(Stream& stream, Linker* linker) override
    {
        if (!Leaf::load(stream, linker))
            return false;
        readObjectIds(stream, linker);
        return true;
    }
    bool addToStream(Stream& stream, uint8_t flag) override
    {
        if (!VelaObject::addToStream(stream, flag))
            return false;
        for (Node* link : links)
            link->addToStream(stream, 0);
        return true;
    }
    bool linkReferences(Stream& stream, Linker* linker) override
    {
        links.clear();
        for (uint32_t id : linker->references)
            if (Linker* target = stream.findLinker(id))
                links.push_back(dynamic_cast<Node*>(target->object));
        return true;
    }

    uint32_t bits = 0;
    bool flag = false;
    int8_t byteValue = 0;
    int16_t shortValue = 0;
    int32_t enumValue = 0;
    float realValue = 0;
    Radian angle;
    WString wide;
    TVelaName nameValue;
    VelaObject* object = nullptr; // owned
    SharedPtr<VelaObject> shared;
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    ColourValue colour;
    Quaternion rotation;
    Quaternion euler;
    std::vector<Node*> links; // not owned
};

class Bare : public VelaObject
{
public:
    VELA_DECLARE_CLASS()
};

// The property system, the factories and the template, made once.
struct World
{
    World()
    {
        const TVelaName leafClass("FuzzLeaf");
        auto* leaf = new PropertySet(leafClass);
        leaf->addProperty(new IntProperty(offsetIn(&Leaf::value), 0, TVelaName("value"), leafClass));
        leaf->addProperty(new StringProperty(offsetIn(&Leaf::label), 0, TVelaName("label"), leafClass));
        system.registerPropertySet(leaf);

        const TVelaName n("FuzzNode");
        auto* set = new PropertySet(n, leafClass);
        set->addProperty(new BitProperty(offsetIn(&Node::bits), 6, 0, TVelaName("bits"), n));
        set->addProperty(new BoolProperty(offsetIn(&Node::flag), 0, TVelaName("flag"), n));
        set->addProperty(new ByteProperty(offsetIn(&Node::byteValue), 0, TVelaName("byteValue"), n));
        set->addProperty(new ShortProperty(offsetIn(&Node::shortValue), 0, TVelaName("shortValue"), n));
        auto* enumerated = new IntProperty(offsetIn(&Node::enumValue), 0, TVelaName("enumValue"), n);
        enumerated->addEnumValue("Left", 3);
        set->addProperty(enumerated);
        set->addProperty(new RealProperty(offsetIn(&Node::realValue), 0, TVelaName("realValue"), n));
        set->addProperty(new RadianProperty(offsetIn(&Node::angle), 0, TVelaName("angle"), n));
        set->addProperty(new WideStringProperty(offsetIn(&Node::wide), 0, TVelaName("wide"), n));
        set->addProperty(new NameProperty(offsetIn(&Node::nameValue), 0, TVelaName("nameValue"), n));
        set->addProperty(new ObjectProperty(offsetIn(&Node::object), 0, TVelaName("object"), n));
        set->addProperty(new ObjectPtrProperty(offsetIn(&Node::shared), 0, TVelaName("shared"), n));
        set->addProperty(new Vector2Property(offsetIn(&Node::v2), 0, TVelaName("v2"), n));
        set->addProperty(new Vector3Property(offsetIn(&Node::v3), 0, TVelaName("v3"), n));
        set->addProperty(new Vector4Property(offsetIn(&Node::v4), 0, TVelaName("v4"), n));
        set->addProperty(new ColourProperty(offsetIn(&Node::colour), 0, TVelaName("colour"), n));
        set->addProperty(new QuaternionProperty(offsetIn(&Node::rotation), 0, TVelaName("rotation"), n));
        set->addProperty(new EularAnglesProperty(offsetIn(&Node::euler), 0, TVelaName("euler"), n));
        system.registerPropertySet(set);

        registerVelaFactory(leafClass, &leafFactory);
        registerVelaFactory(n, &nodeFactory);
        registerVelaFactory(TVelaName("FuzzBare"), &bareFactory);

        DynamicObjectTemplate* dynamic = templates.createTemplate(TVelaName("FuzzDynamic"));
        const int types[] = {PT_Bool,   PT_Byte,    PT_Short,   PT_Int,     PT_Real,   PT_Radian,    PT_String,
                             PT_Object, PT_Vector2, PT_Vector3, PT_Vector4, PT_Colour, PT_Quaternion};
        for (int type : types)
            dynamic->createProperty(TVelaName("FuzzDynamic"), TVelaName("t" + std::to_string(type)), type, "");
    }

    PropertySystem system;
    DynamicObjectManager templates;
    TObjectFactory<Leaf> leafFactory;
    TObjectFactory<Node> nodeFactory;
    TObjectFactory<Bare> bareFactory;
};

World& world()
{
    static World* made = new World(); // lives to the end of the process, as start-up registrations do
    return *made;
}

} // namespace ObjectStreamFuzz

VELA_IMPLEMENT_CLASS(ObjectStreamFuzz::Leaf, "FuzzLeaf", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(ObjectStreamFuzz::Node, "FuzzNode", ObjectStreamFuzz::Leaf);
VELA_IMPLEMENT_CLASS(ObjectStreamFuzz::Bare, "FuzzBare", Vela::VelaObject);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vela;
    ObjectStreamFuzz::world();
    if (size == 0)
        return 0;
    const uint8_t mode = data[0] % 3;
    DataStreamPtr bytes(new MemoryDataStream(size - 1));
    if (size > 1)
        std::memcpy(bytes->getPtr(), data + 1, size - 1);
    const StreamSerialiser::Endian endian = mode == 0   ? StreamSerialiser::ENDIAN_AUTO
                                            : mode == 1 ? StreamSerialiser::ENDIAN_LITTLE
                                                        : StreamSerialiser::ENDIAN_BIG;
    Stream stream(bytes, endian, mode == 0);
    try
    {
        stream.loadAll();
    }
    catch (const Exception&)
    {
    }
    deleteLoaded(stream);
    return 0;
}
