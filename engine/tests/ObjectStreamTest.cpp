// The object stream: a class with a field of every property type saved, loaded and cloned with its references
// (shared ones and cycles) intact, the chunk format and its older versions, listeners, shared ownership through
// stored ids, and the failures of loading and saving.
#include "FieldOffset.h"
#include "SavedObject.h"
#include "VelaLogCapture.h"

#include "vela/BasicProperties.h"
#include "vela/ColourValue.h"
#include "vela/DataStream.h"
#include "vela/Exception.h"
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

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace Vela;

namespace StreamTest
{

class Leaf : public SavedObject
{
public:
    VELA_DECLARE_CLASS()
    int32_t value = 0;
    String label;
};

// A field of every property type, and links to other nodes of the same stream, written as stored ids.
class Node : public SavedObject
{
public:
    VELA_DECLARE_CLASS()
    ~Node() override { delete object; }

    bool save(Stream& stream) override
    {
        SavedObject::save(stream);
        writeObjectIds(stream, links);
        return true;
    }
    bool load(Stream& stream, Linker* linker) override
    {
        if (!SavedObject::load(stream, linker))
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
        ++linkCalls;
        links.clear();
        for (uint32_t id : linker->references)
        {
            Linker* target = stream.findLinker(id);
            links.push_back(target ? dynamic_cast<Node*>(target->object) : nullptr);
        }
        return true;
    }

    uint32_t bits = 0;
    bool flag = false;
    int8_t byteValue = 0;
    int16_t shortValue = 0;
    int32_t intValue = 0;
    int32_t enumValue = 0;
    float realValue = 0;
    Radian angle;
    String text;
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
    int32_t notSaved = 0;

    std::vector<Node*> links; // not owned
    int linkCalls = 0;
};

// Holds the object stored under an id through the stream's shared pointers.
class Holder : public VelaObject
{
public:
    VELA_DECLARE_CLASS()
    bool save(Stream& stream) override
    {
        VelaObject::save(stream);
        writeObjectId(stream, target.get());
        return true;
    }
    bool load(Stream& stream, Linker* linker) override
    {
        VelaObject::load(stream, linker);
        readObjectId(stream, linker);
        return true;
    }
    bool addToStream(Stream& stream, uint8_t flag) override
    {
        if (!VelaObject::addToStream(stream, flag))
            return false;
        if (target)
            target->addToStream(stream, 0);
        return true;
    }
    bool linkReferences(Stream& stream, Linker* linker) override
    {
        target = stream.getObject(linker->references.at(0));
        again = stream.getObject(linker->references.at(0));
        return true;
    }
    SharedPtr<VelaObject> target;
    SharedPtr<VelaObject> again;
};

// Objects with nothing of their own to write.
class Bare : public VelaObject
{
public:
    VELA_DECLARE_CLASS()
};

// An object whose load and save fail.
class Refuser : public VelaObject
{
public:
    VELA_DECLARE_CLASS()
    bool load(Stream& stream, Linker* linker) override
    {
        VelaObject::load(stream, linker);
        return false;
    }
    bool save(Stream&) override { return false; }
};

class CountingListener : public Stream::Listener
{
public:
    void objectSaved(const Stream::ObjectBag& entry, StreamSerialiser&) override { saved.push_back(entry.object); }
    void objectLoaded(const Stream::ObjectBag& entry, StreamSerialiser&) override { loaded.push_back(entry.object); }
    void loadEnded() override { ++ended; }
    std::vector<VelaObject*> saved;
    std::vector<VelaObject*> loaded;
    int ended = 0;
};

} // namespace StreamTest

VELA_IMPLEMENT_CLASS(StreamTest::Leaf, "StreamLeaf", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(StreamTest::Node, "StreamNode", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(StreamTest::Holder, "StreamHolder", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(StreamTest::Bare, "StreamBare", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(StreamTest::Refuser, "StreamRefuser", Vela::VelaObject);

namespace
{

using namespace StreamTest;

const uint32_t kFlagged = StreamSerialiser::makeIdentifier("BKOS");
const uint32_t kPlain = StreamSerialiser::makeIdentifier("OBJS");

class ObjectStreamTest : public ::testing::Test
{
protected:
    ObjectStreamTest()
    {
        const TVelaName leafClass("StreamLeaf");
        auto* leaf = new PropertySet(leafClass);
        leaf->addProperty(new IntProperty(offsetIn(&Leaf::value), 0, TVelaName("value"), leafClass));
        leaf->addProperty(new StringProperty(offsetIn(&Leaf::label), 0, TVelaName("label"), leafClass));
        system.registerPropertySet(leaf);

        const TVelaName n("StreamNode");
        auto* set = new PropertySet(n);
        set->addProperty(new BitProperty(offsetIn(&Node::bits), 4, 0, TVelaName("bits"), n));
        set->addProperty(new BoolProperty(offsetIn(&Node::flag), 0, TVelaName("flag"), n));
        set->addProperty(new ByteProperty(offsetIn(&Node::byteValue), 0, TVelaName("byteValue"), n));
        set->addProperty(new ShortProperty(offsetIn(&Node::shortValue), 0, TVelaName("shortValue"), n));
        set->addProperty(new IntProperty(offsetIn(&Node::intValue), 0, TVelaName("intValue"), n));
        auto* enumerated = new IntProperty(offsetIn(&Node::enumValue), 0, TVelaName("enumValue"), n);
        enumerated->addEnumValue("Left", 3);
        enumerated->addEnumValue("Right", 7);
        set->addProperty(enumerated);
        set->addProperty(new RealProperty(offsetIn(&Node::realValue), 0, TVelaName("realValue"), n));
        set->addProperty(new RadianProperty(offsetIn(&Node::angle), 0, TVelaName("angle"), n));
        set->addProperty(new StringProperty(offsetIn(&Node::text), 0, TVelaName("text"), n));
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
        set->addProperty(new IntProperty(offsetIn(&Node::notSaved), PF_NOT_SAVED, TVelaName("notSaved"), n));
        system.registerPropertySet(set);

        for (auto& [name, factory] : factories)
            registerVelaFactory(TVelaName(name), factory);
    }
    ~ObjectStreamTest() override
    {
        for (auto& [name, factory] : factories)
            unregisterVelaFactory(TVelaName(name));
    }

    // A node with a distinct value in every field.
    static void fill(Node& node)
    {
        node.setName(TVelaName("Root42"));
        node.bits = 4;
        node.flag = true;
        node.byteValue = -5;
        node.shortValue = -1234;
        node.intValue = 0x12345678;
        node.enumValue = 7;
        node.realValue = 1.5f;
        node.angle = Radian(0.25f);
        node.text = "文本 text";
        node.wide = u"宽字符";
        node.nameValue = TVelaName("SomeName3");
        auto* leaf = new Leaf();
        leaf->value = 5;
        leaf->label = "叶子";
        node.object = leaf;
        auto* sharedLeaf = new Leaf();
        sharedLeaf->value = 6;
        node.shared = SharedPtr<VelaObject>(sharedLeaf);
        node.v2 = Vector2(1, 2);
        node.v3 = Vector3(3, 4, 5);
        node.v4 = Vector4(6, 7, 8, 9);
        node.colour = ColourValue(0.1f, 0.2f, 0.3f, 0.4f);
        node.rotation = Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
        node.euler = Quaternion(0.7071068f, 0.7071068f, 0, 0);
        node.notSaved = 99;
    }

    static void expectSameValues(const Node& copy, const Node& original)
    {
        EXPECT_EQ(copy.getName(), original.getName());
        EXPECT_EQ(copy.bits, original.bits);
        EXPECT_EQ(copy.flag, original.flag);
        EXPECT_EQ(copy.byteValue, original.byteValue);
        EXPECT_EQ(copy.shortValue, original.shortValue);
        EXPECT_EQ(copy.intValue, original.intValue);
        EXPECT_EQ(copy.enumValue, original.enumValue);
        EXPECT_EQ(copy.realValue, original.realValue);
        EXPECT_EQ(copy.angle.valueRadians(), original.angle.valueRadians());
        EXPECT_EQ(copy.text, original.text);
        EXPECT_EQ(copy.wide, original.wide);
        EXPECT_EQ(copy.nameValue, original.nameValue);
        EXPECT_EQ(copy.v2, original.v2);
        EXPECT_EQ(copy.v3, original.v3);
        EXPECT_EQ(copy.v4, original.v4);
        EXPECT_EQ(copy.colour, original.colour);
        EXPECT_EQ(copy.rotation, original.rotation);
        EXPECT_EQ(copy.euler, original.euler);
        EXPECT_EQ(copy.notSaved, 0);
        // Referenced objects travel whole, as new objects.
        auto* leaf = dynamic_cast<Leaf*>(copy.object);
        ASSERT_NE(leaf, nullptr);
        EXPECT_NE(leaf, original.object);
        EXPECT_EQ(leaf->value, 5);
        EXPECT_EQ(leaf->label, "叶子");
        auto* sharedLeaf = dynamic_cast<Leaf*>(copy.shared.get());
        ASSERT_NE(sharedLeaf, nullptr);
        EXPECT_NE(sharedLeaf, original.shared.get());
        EXPECT_EQ(sharedLeaf->value, 6);
    }

    // Writes the objects added by the caller through a stream of the given byte order, then reads them back.
    template <class Add>
    std::unique_ptr<Stream> roundTrip(StreamSerialiser::Endian endian, Add add)
    {
        DataStreamPtr data(new DynamicMemoryDataStream(512));
        {
            Stream writer(data, endian, true);
            add(writer);
            EXPECT_TRUE(writer.saveAll());
        }
        data->seek(0);
        auto reader = std::make_unique<Stream>(data, StreamSerialiser::ENDIAN_AUTO, true);
        EXPECT_TRUE(reader->loadAll());
        return reader;
    }

    CapturedLog log;
    PropertySystem system;
    TObjectFactory<Leaf> leafFactory;
    TObjectFactory<Node> nodeFactory;
    TObjectFactory<Holder> holderFactory;
    TObjectFactory<Bare> bareFactory;
    TObjectFactory<Refuser> refuserFactory;
    const std::vector<std::pair<const char*, ObjectFactory*>> factories{{"StreamLeaf", &leafFactory},
                                                                        {"StreamNode", &nodeFactory},
                                                                        {"StreamHolder", &holderFactory},
                                                                        {"StreamBare", &bareFactory},
                                                                        {"StreamRefuser", &refuserFactory}};
};

// Hand-made chunks: a flagged chunk and a plain chunk of given versions, each with records of StreamBare.
class ChunkWriter
{
public:
    ChunkWriter() : data(new DynamicMemoryDataStream(256)), out(data, StreamSerialiser::ENDIAN_LITTLE, false) {}

    void begin(uint32_t id, uint16_t version) { out.writeChunkBegin(id, version); }
    void end(uint32_t id) { out.writeChunkEnd(id); }
    void record(const std::vector<uint8_t>& prefix, const char* className, int32_t id, const char* name)
    {
        if (!prefix.empty())
            out.writeData(prefix.data(), 1, prefix.size());
        out.writeName(TVelaName(className));
        out.writeData(&id, 4, 1);
        out.writeName(TVelaName(name));
    }
    // A stream over what was written.
    std::unique_ptr<Stream> reader()
    {
        data->seek(0);
        return std::make_unique<Stream>(data, StreamSerialiser::ENDIAN_LITTLE, false);
    }

    DataStreamPtr data;
    StreamSerialiser out;
};

TEST_F(ObjectStreamTest, EveryPropertyTypeSurvivesARoundTripInBothByteOrders)
{
    for (StreamSerialiser::Endian endian : {StreamSerialiser::ENDIAN_LITTLE, StreamSerialiser::ENDIAN_BIG})
    {
        SCOPED_TRACE(int(endian));
        Node original;
        fill(original);
        std::unique_ptr<Stream> reader = roundTrip(endian, [&](Stream& s) { original.addToStream(s, 0); });
        ASSERT_EQ(reader->getObjectList().size(), 1u);
        auto* copy = dynamic_cast<Node*>(reader->getFirstObject());
        ASSERT_NE(copy, nullptr);
        expectSameValues(*copy, original);
        deleteLoaded(*reader);
    }
}

TEST_F(ObjectStreamTest, SharedReferencesAndCyclesLinkToTheLoadedObjects)
{
    Node a, b, c, d;
    a.links = {&b, &c, &b};
    b.links = {&c};
    c.links = {&a, &d}; // a cycle back to the root
    d.links = {&d};     // and one onto itself
    std::unique_ptr<Stream> reader = roundTrip(StreamSerialiser::ENDIAN_LITTLE,
                                               [&](Stream& s)
                                               {
                                                   EXPECT_TRUE(a.addToStream(s, 0));
                                                   EXPECT_FALSE(b.addToStream(s, 0));
                                                   EXPECT_EQ(s.getObjectId(&a), 1u);
                                                   EXPECT_EQ(s.getObjectId(&d), 4u);
                                                   EXPECT_EQ(s.getObjectId(nullptr), 0u);
                                               });
    std::vector<Stream::ObjectBag>& list = reader->getObjectList();
    ASSERT_EQ(list.size(), 4u);
    Node* nodes[4];
    for (size_t i = 0; i < 4; ++i)
    {
        nodes[i] = dynamic_cast<Node*>(list[i].object);
        ASSERT_NE(nodes[i], nullptr);
        EXPECT_EQ(nodes[i]->linkCalls, 1);
        EXPECT_EQ(list[i].linker, nullptr); // linkers go once the references are linked
    }
    Node* la = nodes[0];
    Node* lb = nodes[1];
    Node* lc = nodes[2];
    Node* ld = nodes[3];
    EXPECT_EQ(la->links, (std::vector<Node*>{lb, lc, lb}));
    EXPECT_EQ(lb->links, (std::vector<Node*>{lc}));
    EXPECT_EQ(lc->links, (std::vector<Node*>{la, ld}));
    EXPECT_EQ(ld->links, (std::vector<Node*>{ld}));
    for (Node* loaded : nodes)
        for (Node* original : {&a, &b, &c, &d})
            EXPECT_NE(loaded, original);
    deleteLoaded(*reader);
}

TEST_F(ObjectStreamTest, CloneCopiesNameAndEveryValue)
{
    Node original;
    fill(original);
    std::unique_ptr<VelaObject> copy(original.clone());
    auto* node = dynamic_cast<Node*>(copy.get());
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node, &original);
    expectSameValues(*node, original);
}

TEST_F(ObjectStreamTest, ACloneIsAnEmptyFlaggedChunkAndAPlainChunkWithFlagOne)
{
    Bare bare;
    DataStreamPtr data(new DynamicMemoryDataStream(64));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_AUTO, true);
        bare.addToStream(writer, 1);
        EXPECT_TRUE(writer.saveFlaggedObjects());
        EXPECT_TRUE(writer.saveObjects());
    }
    data->seek(0);
    StreamSerialiser in(data, StreamSerialiser::ENDIAN_AUTO, true);
    const StreamSerialiser::Chunk* flagged = in.readChunkBegin();
    ASSERT_NE(flagged, nullptr);
    EXPECT_EQ(flagged->id, kFlagged);
    EXPECT_EQ(flagged->version, 3);
    EXPECT_EQ(flagged->length, 0u);
    in.readChunkEnd(kFlagged);
    const StreamSerialiser::Chunk* plain = in.readChunkBegin();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->id, kPlain);
    EXPECT_EQ(plain->version, 4);
    uint8_t flag = 0;
    in.readData(&flag, 1, 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(in.readString(), "StreamBare");
    int32_t id = 0;
    in.readData(&id, 4, 1);
    EXPECT_EQ(id, 1);
}

TEST_F(ObjectStreamTest, OlderChunkVersionsCarryOtherBytesBeforeTheClassName)
{
    struct Case
    {
        bool flaggedChunk;
        uint16_t version;
        std::vector<uint8_t> prefix;
        bool flag;
    };
    const Case cases[] = {
        {false, 1, {}, false},      {false, 2, {1}, true},  {false, 3, {1, 0xEE}, true},
        {false, 4, {0}, false},     {false, 4, {2}, false}, {true, 1, {}, false},
        {true, 2, {1, 0xEE}, true}, {true, 3, {1}, true},   {true, 4, {0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.flaggedChunk ? "BKOS v" : "OBJS v") << c.version);
        ChunkWriter w;
        uint32_t id = c.flaggedChunk ? kFlagged : kPlain;
        if (!c.flaggedChunk)
        {
            w.begin(kFlagged, 3);
            w.end(kFlagged);
        }
        w.begin(id, c.version);
        w.record(c.prefix, "StreamBare", 1, "one");
        w.record(c.prefix, "StreamBare", 2, "two");
        w.end(id);
        if (c.flaggedChunk)
        {
            w.begin(kPlain, 4);
            w.end(kPlain);
        }
        std::unique_ptr<Stream> reader = w.reader();
        ASSERT_TRUE(reader->loadAll());
        std::vector<Stream::ObjectBag>& list = reader->getObjectList();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].object->getName(), TVelaName("one"));
        EXPECT_EQ(list[1].object->getName(), TVelaName("two"));
        for (const Stream::ObjectBag& entry : list)
        {
            EXPECT_EQ(entry.flagged, c.flaggedChunk ? 1 : 0);
            EXPECT_EQ(entry.flag, c.flag ? 1 : 0);
        }
        deleteLoaded(*reader);
    }
}

TEST_F(ObjectStreamTest, ListenersHearPlainObjectsAndTheEndOfLoading)
{
    Bare flaggedOne, plainOne, plainTwo;
    CountingListener saving;
    DataStreamPtr data(new DynamicMemoryDataStream(128));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_LITTLE, true);
        writer.setListener(&saving);
        writer.addSavedObject(&flaggedOne, 1, 0);
        plainOne.addToStream(writer, 0);
        plainTwo.addToStream(writer, 0);
        writer.saveAll();
    }
    EXPECT_EQ(saving.saved, (std::vector<VelaObject*>{&plainOne, &plainTwo}));

    data->seek(0);
    CountingListener loading;
    Stream reader(data, StreamSerialiser::ENDIAN_AUTO, true);
    reader.setListener(&loading);
    ASSERT_TRUE(reader.loadAll());
    ASSERT_EQ(reader.getObjectList().size(), 3u);
    EXPECT_EQ(reader.getObjectList()[0].flagged, 1);
    EXPECT_EQ(loading.loaded,
              (std::vector<VelaObject*>{reader.getObjectList()[1].object, reader.getObjectList()[2].object}));
    EXPECT_EQ(loading.ended, 1);
    deleteLoaded(reader);

    // An empty plain chunk still ends the load.
    ChunkWriter w;
    w.begin(kFlagged, 3);
    w.end(kFlagged);
    w.begin(kPlain, 4);
    w.end(kPlain);
    std::unique_ptr<Stream> empty = w.reader();
    CountingListener none;
    empty->setListener(&none);
    EXPECT_TRUE(empty->loadAll());
    EXPECT_TRUE(empty->getObjectList().empty());
    EXPECT_EQ(none.ended, 1);
}

TEST_F(ObjectStreamTest, MissingChunksMakeTheLoadFail)
{
    ChunkWriter plainFirst;
    plainFirst.begin(kPlain, 4);
    plainFirst.end(kPlain);
    EXPECT_FALSE(plainFirst.reader()->loadAll());

    ChunkWriter plainMissing;
    plainMissing.begin(kFlagged, 3);
    plainMissing.end(kFlagged);
    plainMissing.begin(kFlagged, 3);
    plainMissing.end(kFlagged);
    EXPECT_FALSE(plainMissing.reader()->loadAll());

    // Data that ends before a chunk is the serialiser's error.
    ChunkWriter flaggedOnly;
    flaggedOnly.begin(kFlagged, 3);
    flaggedOnly.end(kFlagged);
    EXPECT_THROW(flaggedOnly.reader()->loadAll(), InvalidStateException);
}

TEST_F(ObjectStreamTest, LoadingFailuresNameTheClassAndTheStream)
{
    struct Case
    {
        const char* className;
        int number;
        const char* description;
        const char* source;
    };
    const Case cases[] = {
        {"NoSuchClass", Exception::ERR_ITEM_NOT_FOUND, "NoSuchClass这个类工厂找不到!", "VelaObject::getFactory"},
        {"StreamRefuser", Exception::ERR_INTERNAL_ERROR,
         "Stream工厂未能创建对象！StreamName[records] ClassName[StreamRefuser]", "Stream::load"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        ChunkWriter w;
        w.data->setName(TVelaName("records"));
        w.begin(kFlagged, 3);
        w.end(kFlagged);
        w.begin(kPlain, 4);
        w.record({0}, "StreamBare", 1, "before");
        w.record({0}, c.className, 2, "bad");
        w.record({0}, "StreamBare", 3, "after");
        w.end(kPlain);
        std::unique_ptr<Stream> reader = w.reader();
        try
        {
            reader->loadAll();
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const Exception& e)
        {
            EXPECT_EQ(e.getNumber(), c.number);
            EXPECT_EQ(e.getDescription(), c.description);
            EXPECT_EQ(e.getSource(), c.source);
        }
        // What was loaded before stays the caller's; the failed object is gone.
        ASSERT_EQ(reader->getObjectList().size(), 1u);
        EXPECT_EQ(reader->getFirstObject()->getName(), TVelaName("before"));
        deleteLoaded(*reader);
    }
}

TEST_F(ObjectStreamTest, AFailedSaveEmptiesTheList)
{
    Bare first;
    Refuser refuser;
    DataStreamPtr data(new DynamicMemoryDataStream(64));
    Stream writer(data, StreamSerialiser::ENDIAN_LITTLE, true);
    first.addToStream(writer, 0);
    refuser.addToStream(writer, 0);
    EXPECT_FALSE(writer.saveObjects());
    EXPECT_TRUE(writer.getObjectList().empty());
}

TEST_F(ObjectStreamTest, ObjectsFetchedByIdAreSharedAndOutliveTheStream)
{
    Holder holder;
    holder.target = SharedPtr<VelaObject>(new Leaf());
    holder.target->setName(TVelaName("held"));
    std::unique_ptr<Stream> reader =
        roundTrip(StreamSerialiser::ENDIAN_LITTLE, [&](Stream& s) { holder.addToStream(s, 0); });
    ASSERT_EQ(reader->getObjectList().size(), 2u);
    std::unique_ptr<Holder> loaded(dynamic_cast<Holder*>(reader->getFirstObject()));
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->target.get(), nullptr);
    EXPECT_EQ(loaded->target.get(), reader->getObjectList()[1].object);
    EXPECT_EQ(loaded->again.get(), loaded->target.get());
    EXPECT_EQ(loaded->target->getName(), TVelaName("held"));
    // The stream's table holds one more reference until the stream goes; an id never loaded gives nothing.
    EXPECT_EQ(loaded->target.getUseCount(), 3);
    EXPECT_TRUE(reader->getObject(77).isNull());
    reader.reset();
    EXPECT_EQ(loaded->target.getUseCount(), 2);
    EXPECT_EQ(loaded->target->getName(), TVelaName("held"));
}

} // namespace
