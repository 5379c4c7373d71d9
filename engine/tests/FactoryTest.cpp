// Object factories by class name, and the object stream re-creating objects through them.
#include "ReflectTestTypes.h"
#include "SavedObject.h"
#include "VelaLogCapture.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/Stream.h"
#include "vela/StreamSerialiser.h"

#include <gtest/gtest.h>

using namespace Vela;
using namespace ReflectTest;

namespace
{

// Counts what it makes and destroys; its objects fail to load when told to.
class CountingFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& objectName) override
    {
        ++created;
        auto* tag = new Tag();
        tag->setName(objectName);
        return tag;
    }
    void destroyInstance(VelaObject* object) override
    {
        ++destroyed;
        ObjectFactory::destroyInstance(object);
    }
    int created = 0;
    int destroyed = 0;
};

class FactoryTest : public ::testing::Test
{
protected:
    CapturedLog log;
    Registry registry;
};

TEST_F(FactoryTest, RegistryOperationsLogAndReplace)
{
    const TVelaName name("Counted");
    CountingFactory first;
    auto* second = new CountingFactory();
    log.collector().clear();
    registerVelaFactory(name, &first);
    registerVelaFactory(name, second);
    EXPECT_EQ(VelaObject::getFactory(name), second);
    EXPECT_TRUE(VelaObject::hasFactory(name));
    EXPECT_EQ(unregisterVelaFactory(TVelaName("NeverRegistered")), 0u);
    destroyFactory(TVelaName("NeverRegistered"));
    destroyFactory(name); // deletes second
    EXPECT_FALSE(VelaObject::hasFactory(name));
    registerVelaFactory(&Accessors::sClassInfo, &first);
    EXPECT_EQ(findVelaFactory(TVelaName("Accessors")), &first);
    EXPECT_EQ(unregisterVelaFactory(&Accessors::sClassInfo), 1u);

    std::vector<std::string> lines;
    for (const LoggedMessage& m : log.collector().messages())
    {
        lines.push_back(m.text);
        EXPECT_EQ(m.level, LML_NORMAL);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"registerVelaFactory Counted", "registerVelaFactory Counted",
                                               "unregisterVelaFactory NeverRegistered",
                                               "destroyFactory NeverRegistered", "destroyFactory Counted",
                                               "registerVelaFactory Accessors", "unregisterVelaFactory Accessors"}));
}

TEST_F(FactoryTest, MissingFactoryThrowsOnlyFromGetFactory)
{
    const TVelaName name("Unmade");
    EXPECT_FALSE(VelaObject::hasFactory(name));
    EXPECT_EQ(VelaObject::createObjectByClass(name, TVelaName("x")), nullptr);
    Recorder orphan;
    EXPECT_FALSE(VelaObject::destroyObject(&orphan));
    EXPECT_FALSE(VelaObject::destroyObject(nullptr));
    try
    {
        VelaObject::getFactory(name);
        FAIL() << "no exception";
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getNumber(), 5);
        EXPECT_EQ(e.getDescription(), "Unmade这个类工厂找不到!");
        EXPECT_EQ(e.getSource(), "VelaObject::getFactory");
    }
}

TEST_F(FactoryTest, CreateAndDestroyByClassName)
{
    CountingFactory factory;
    registerVelaFactory(TVelaName("Tag"), &factory);
    VelaObject* object = VelaObject::createObjectByClass(TVelaName("tag"), TVelaName("Made5"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(factory.created, 1);
    EXPECT_TRUE(object->isKindOf(&Tag::sClassInfo));
    EXPECT_EQ(object->getName(), TVelaName("Made5"));
    EXPECT_TRUE(VelaObject::destroyObject(object));
    EXPECT_EQ(factory.destroyed, 1);
    registerVelaFactory(TVelaName("Tag"), &registry.tagFactory);
}

// A record of the object stream written by hand: flag byte, extra byte, class name, id, name.
struct RecordWriter
{
    DataStreamPtr data{new DynamicMemoryDataStream(256)};
    StreamSerialiser writer{data, StreamSerialiser::ENDIAN_LITTLE, false};

    void begin(const char* code, uint16_t version)
    {
        writer.writeChunkBegin(StreamSerialiser::makeIdentifier(code), version);
    }
    void end(const char* code) { writer.writeChunkEnd(StreamSerialiser::makeIdentifier(code)); }
    // An empty flagged chunk, then an open object chunk of that version.
    void beginObjects(uint16_t version = 4)
    {
        begin("BKOS", 3);
        end("BKOS");
        begin("OBJS", version);
    }
    void byte(uint8_t b) { writer.writeData(&b, 1, 1); }
    void object(const char* className, int32_t id, const char* name)
    {
        writer.writeName(TVelaName(className));
        writer.writeData(&id, 4, 1);
        writer.writeName(TVelaName(name));
    }
    StreamSerialiser* reader()
    {
        data->seek(0);
        return new StreamSerialiser(data, StreamSerialiser::ENDIAN_LITTLE, false);
    }
};

TEST_F(FactoryTest, ObjectChunkVersionsDecideTheBytesBeforeEachClassName)
{
    struct Case
    {
        uint16_t version;
        int bytes; // written before each class name
        bool flag; // what the flag byte 1 reads as
    };
    const Case cases[] = {{1, 0, false}, {2, 1, true}, {3, 2, true}, {4, 1, true}};
    for (const Case& c : cases)
    {
        RecordWriter w;
        w.beginObjects(c.version);
        for (int i = 0; i < c.bytes; ++i)
            w.byte(1);
        w.object("Tag", 1, "first");
        w.end("OBJS");
        std::unique_ptr<StreamSerialiser> serialiser(w.reader());
        Stream stream(serialiser.get());
        ASSERT_TRUE(stream.loadAll()) << c.version;
        ASSERT_EQ(stream.getObjectList().size(), 1u) << c.version;
        const Stream::ObjectBag& entry = stream.getObjectList()[0];
        EXPECT_EQ(entry.object->getName(), TVelaName("first")) << c.version;
        EXPECT_EQ(entry.flag, c.flag ? 1 : 0) << c.version;
        EXPECT_EQ(entry.flagged, 0);
        deleteLoaded(stream);
    }
}

TEST_F(FactoryTest, LoadingNeedsTheFlaggedChunkFirst)
{
    RecordWriter w;
    w.begin("OBJS", 4);
    w.end("OBJS");
    std::unique_ptr<StreamSerialiser> serialiser(w.reader());
    Stream stream(serialiser.get());
    EXPECT_FALSE(stream.loadAll());
    // The chunk was put back: it can still be read as plain objects.
    EXPECT_TRUE(stream.loadObjects());
}

// Hears the end of loading.
struct EndListener : Stream::Listener
{
    int loaded = 0;
    int ended = 0;
    void objectLoaded(const Stream::ObjectBag&, StreamSerialiser&) override { ++loaded; }
    void loadEnded() override { ++ended; }
};

TEST_F(FactoryTest, EmptyObjectChunkStillEndsTheLoad)
{
    RecordWriter w;
    w.beginObjects();
    w.end("OBJS");
    std::unique_ptr<StreamSerialiser> serialiser(w.reader());
    Stream stream(serialiser.get());
    EndListener listener;
    stream.setListener(&listener);
    EXPECT_TRUE(stream.loadAll());
    EXPECT_TRUE(stream.getObjectList().empty());
    EXPECT_EQ(listener.ended, 1);
}

TEST_F(FactoryTest, UnknownClassStopsLoadingWithTheFactoryMessage)
{
    RecordWriter w;
    w.beginObjects();
    w.byte(0);
    w.object("Tag", 1, "kept");
    w.byte(0);
    w.object("NoFactoryClass", 2, "lost");
    w.end("OBJS");
    std::unique_ptr<StreamSerialiser> serialiser(w.reader());
    Stream stream(serialiser.get());
    try
    {
        stream.loadAll();
        FAIL() << "no exception";
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getNumber(), 5);
        EXPECT_EQ(e.getDescription(), "NoFactoryClass这个类工厂找不到!");
    }
    ASSERT_EQ(stream.getObjectList().size(), 1u); // the objects loaded before stay
    deleteLoaded(stream);
}

// Fails its load after the base load entered it in the stream.
class FailingTag : public Tag
{
public:
    bool load(Stream& stream, Linker* linker) override
    {
        Tag::load(stream, linker);
        return false;
    }
};

TEST_F(FactoryTest, FailedLoadTakesTheHalfMadeObjectBack)
{
    struct FailingFactory : CountingFactory
    {
        VelaObject* createObject(const TVelaName&) override
        {
            ++created;
            return new FailingTag();
        }
    } factory;
    registerVelaFactory(TVelaName("Tag"), &factory);
    RecordWriter w;
    w.beginObjects();
    w.byte(0);
    w.object("Tag", 1, "broken");
    w.end("OBJS");
    std::unique_ptr<StreamSerialiser> serialiser(w.reader());
    Stream stream(serialiser.get());
    try
    {
        stream.loadAll();
        FAIL() << "no exception";
    }
    catch (const InternalErrorException& e)
    {
        EXPECT_NE(e.getDescription().find("Stream工厂未能创建对象！"), String::npos);
        EXPECT_NE(e.getDescription().find("ClassName[Tag]"), String::npos);
        EXPECT_EQ(e.getSource(), "Stream::load");
    }
    EXPECT_EQ(factory.destroyed, 1);
    EXPECT_TRUE(stream.getObjectList().empty());
    EXPECT_EQ(stream.findLinker(1), nullptr);
    registerVelaFactory(TVelaName("Tag"), &registry.tagFactory);
}

TEST_F(FactoryTest, CloneWritesTheTwoChunksAndReadsBackAnObjectOfTheClass)
{
    Tag original;
    original.setName(TVelaName("orig"));
    DataStreamPtr data(new DynamicMemoryDataStream(64));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_LITTLE, false);
        original.addToStream(writer, 1);
        EXPECT_FALSE(original.addToStream(writer, 0)); // already there: only the flag changes
        EXPECT_EQ(writer.getObjectList()[0].flag, 0);
        original.addToStream(writer, 1);
        EXPECT_EQ(writer.getObjectId(&original), 1u);
        EXPECT_TRUE(writer.saveAll());
    }
    data->seek(0);
    StreamSerialiser reader(data, StreamSerialiser::ENDIAN_LITTLE, false);
    const StreamSerialiser::Chunk* flagged = reader.readChunkBegin();
    ASSERT_NE(flagged, nullptr);
    EXPECT_EQ(flagged->id, StreamSerialiser::makeIdentifier("BKOS"));
    EXPECT_EQ(flagged->version, 3);
    EXPECT_EQ(flagged->length, 0u);
    reader.readChunkEnd(flagged->id);
    const StreamSerialiser::Chunk* plain = reader.readChunkBegin();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->id, StreamSerialiser::makeIdentifier("OBJS"));
    EXPECT_EQ(plain->version, 4);
    uint8_t flag = 0;
    reader.readData(&flag, 1, 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(reader.readString(), "Tag");
    int32_t id = 0;
    reader.readData(&id, 4, 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(reader.readString(), "orig");

    std::unique_ptr<VelaObject> copy(original.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isKindOf(&Tag::sClassInfo));
    EXPECT_EQ(copy->getName(), TVelaName("orig"));
}

TEST_F(FactoryTest, AnObjectOutsideTheStreamSavesIdZero)
{
    Tag outside;
    DataStreamPtr data(new DynamicMemoryDataStream(64));
    {
        StreamSerialiser serialiser(data, StreamSerialiser::ENDIAN_LITTLE, false);
        Stream stream(&serialiser);
        EXPECT_TRUE(outside.save(stream));
    }
    data->seek(0);
    StreamSerialiser reader(data, StreamSerialiser::ENDIAN_LITTLE, false);
    int32_t id = -1;
    reader.readData(&id, 4, 1);
    EXPECT_EQ(id, 0);
}

// Keeps a reference to another object of the same stream by its id.
class Linked : public Tag
{
public:
    Linked* other = nullptr;
    SharedPtr<VelaObject> otherOwner;
    bool save(Stream& stream) override
    {
        Tag::save(stream);
        writeObjectId(stream, other);
        return true;
    }
    bool load(Stream& stream, Linker* linker) override
    {
        Tag::load(stream, linker);
        readObjectId(stream, linker);
        return true;
    }
    bool linkReferences(Stream& stream, Linker* linker) override
    {
        otherOwner = stream.getObject(linker->references.at(0));
        other = static_cast<Linked*>(otherOwner.get());
        return true;
    }
};

TEST_F(FactoryTest, ReferencesBetweenObjectsOfOneStreamAreRelinked)
{
    TObjectFactory<Linked> factory;
    registerVelaFactory(TVelaName("Tag"), &factory);
    Linked a;
    Linked b;
    a.setName(TVelaName("a"));
    b.setName(TVelaName("b"));
    a.other = &b;
    b.other = &a;
    DataStreamPtr data(new DynamicMemoryDataStream(64));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_LITTLE, false);
        a.addToStream(writer, 0);
        b.addToStream(writer, 0);
        writer.saveAll();
    }
    data->seek(0);
    Linked* loadedA = nullptr;
    Linked* loadedB = nullptr;
    {
        Stream reader(data, StreamSerialiser::ENDIAN_LITTLE, false);
        ASSERT_TRUE(reader.loadAll());
        ASSERT_EQ(reader.getObjectList().size(), 2u);
        loadedA = static_cast<Linked*>(reader.getObjectList()[0].object);
        loadedB = static_cast<Linked*>(reader.getObjectList()[1].object);
        EXPECT_EQ(loadedA->other, loadedB);
        EXPECT_EQ(loadedB->other, loadedA);
        EXPECT_EQ(loadedA->getName(), TVelaName("a"));
        // Each object is shared by the other and by the stream's table.
        EXPECT_EQ(loadedB->otherOwner.getUseCount(), 2);
    }
    // The stream let go of its references: the objects now keep each other alive, so break the cycle.
    EXPECT_EQ(loadedA->otherOwner.getUseCount(), 1);
    loadedA->otherOwner.setNull(); // deletes B, whose pointer deletes A
    registerVelaFactory(TVelaName("Tag"), &registry.tagFactory);
}

} // namespace
