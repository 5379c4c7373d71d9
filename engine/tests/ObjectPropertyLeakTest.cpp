// Ownership of the objects an object property loads from its nested stream: the first object is kept, the others
// are destroyed, nothing survives a failed or throwing load, and a property loaded twice frees the first object.
// The program runs on the C runtime allocator (chosen before the first engine allocation of the program), so
// LeakSanitizer sees every engine object left behind.
#include "../fuzz/CrtAllocator.h"
#include "FieldOffset.h"
#include "SavedObject.h"
#include "VelaLogCapture.h"

#include "vela/BasicProperties.h"
#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/FMalloc.h"
#include "vela/ObjectFactory.h"
#include "vela/ObjectProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/SharedPtr.h"
#include "vela/Stream.h"
#include "vela/StreamSerialiser.h"
#include "vela/VelaObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

using namespace Vela;

namespace LeakTest
{

// Counts its live instances; saves its properties with its record.
class Part : public SavedObject
{
public:
    VELA_DECLARE_CLASS()
    Part() { ++live; }
    ~Part() override
    {
        delete object;
        --live;
    }
    // Brings its members into the stream it is added to, so a nested stream holds more than one object.
    bool addToStream(Stream& stream, uint8_t flag) override
    {
        if (!VelaObject::addToStream(stream, flag))
            return false;
        for (Part* member : members)
            member->addToStream(stream, 0);
        return true;
    }

    static inline int live = 0;
    int32_t value = 0;
    VelaObject* object = nullptr; // owned
    SharedPtr<VelaObject> shared;
    std::vector<Part*> members; // not owned, not saved
};

// A part whose class loses its factory before loading, so that a nested load throws half-way.
class Missing : public Part
{
public:
    VELA_DECLARE_CLASS()
};

// Holds the object stored under an id through the stream's shared pointers.
class Holder : public Part
{
public:
    VELA_DECLARE_CLASS()
    bool save(Stream& stream) override
    {
        Part::save(stream);
        writeObjectId(stream, target.get());
        return true;
    }
    bool load(Stream& stream, Linker* linker) override
    {
        Part::load(stream, linker);
        readObjectId(stream, linker);
        return true;
    }
    bool linkReferences(Stream& stream, Linker* linker) override
    {
        target = stream.getObject(linker->references.at(0));
        return true;
    }
    bool addToStream(Stream& stream, uint8_t flag) override
    {
        if (!Part::addToStream(stream, flag))
            return false;
        if (target)
            target->addToStream(stream, 0);
        return true;
    }
    SharedPtr<VelaObject> target;
};

} // namespace LeakTest

VELA_IMPLEMENT_CLASS(LeakTest::Part, "LeakPart", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(LeakTest::Missing, "LeakMissing", LeakTest::Part);
VELA_IMPLEMENT_CLASS(LeakTest::Holder, "LeakHolder", LeakTest::Part);

namespace
{

using namespace LeakTest;

// Writes an object as an object property saves it.
struct NestedWriter : ObjectProperty
{
    using ObjectProperty::saveObject;
};

class ObjectPropertyLeakTest : public ::testing::Test
{
protected:
    ObjectPropertyLeakTest()
    {
        const TVelaName part("LeakPart");
        auto* set = new PropertySet(part);
        set->addProperty(new IntProperty(offsetIn(&Part::value), 0, TVelaName("value"), part));
        set->addProperty(objectProperty = new ObjectProperty(offsetIn(&Part::object), 0, TVelaName("object"), part));
        set->addProperty(sharedProperty = new ObjectPtrProperty(offsetIn(&Part::shared), 0, TVelaName("shared"), part));
        system.registerPropertySet(set);
        registerVelaFactory(TVelaName("LeakPart"), &partFactory);
        registerVelaFactory(TVelaName("LeakMissing"), &missingFactory);
        registerVelaFactory(TVelaName("LeakHolder"), &holderFactory);
    }
    ~ObjectPropertyLeakTest() override
    {
        unregisterVelaFactory(TVelaName("LeakPart"));
        unregisterVelaFactory(TVelaName("LeakMissing"));
        unregisterVelaFactory(TVelaName("LeakHolder"));
    }

    // A nested stream as saveValue writes it, made by the caller's writer, read back into a property field.
    static DataStreamPtr nestedData(const std::function<void(Stream&)>& write)
    {
        DataStreamPtr data(new DynamicMemoryDataStream(256));
        StreamSerialiser out(data, StreamSerialiser::ENDIAN_LITTLE, false);
        Stream writer(&out);
        write(writer);
        data->seek(0);
        return data;
    }
    static void load(const Property* property, void* field, const DataStreamPtr& data)
    {
        data->seek(0);
        StreamSerialiser in(data, StreamSerialiser::ENDIAN_LITTLE, false);
        property->loadValue(field, in);
    }

    // The plain-pointer property, then the shared-pointer one.
    std::vector<const Property*> bothKinds() const { return {objectProperty, sharedProperty}; }

    PropertySystem system;
    TObjectFactory<Part> partFactory;
    TObjectFactory<Missing> missingFactory;
    TObjectFactory<Holder> holderFactory;
    ObjectProperty* objectProperty = nullptr;
    ObjectPtrProperty* sharedProperty = nullptr;
};

TEST_F(ObjectPropertyLeakTest, TheProgramRunsOnTheCRuntimeAllocator)
{
    EXPECT_EQ(getMalloc(), gMalloc);
    EXPECT_EQ(gMallocState.load(), 1);
}

TEST_F(ObjectPropertyLeakTest, OnlyTheFirstNestedObjectIsKeptAndTheOthersAreDestroyed)
{
    DataStreamPtr data;
    {
        Part root, a, b;
        root.value = 7;
        root.members = {&a, &b};
        data = nestedData([&](Stream& s) { NestedWriter::saveObject(&root, s.getSerialiser()); });
    }
    ASSERT_EQ(Part::live, 0);
    for (const Property* property : bothKinds())
    {
        Part owner;
        load(property, property->getField(&owner), data);
        auto* kept = dynamic_cast<Part*>(owner.object ? owner.object : owner.shared.get());
        ASSERT_NE(kept, nullptr) << property->getName().toString();
        EXPECT_EQ(kept->value, 7);
        EXPECT_EQ(Part::live, 2) << property->getName().toString();
    }
    EXPECT_EQ(Part::live, 0);
}

TEST_F(ObjectPropertyLeakTest, CloneKeepsOnlyTheCopyOfTheObject)
{
    Part root, a, b;
    root.value = 9;
    root.members = {&a, &b};
    ASSERT_EQ(Part::live, 3);
    VelaObject* copy = root.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<Part*>(copy)->value, 9);
    EXPECT_EQ(Part::live, 4); // the copies of the members brought along went with the clone's stream
    delete copy;
    EXPECT_EQ(Part::live, 3);
}

TEST_F(ObjectPropertyLeakTest, FailedOrThrowingNestedLoadsLeaveNothingBehind)
{
    struct Case
    {
        const char* name;
        std::function<void(Stream&, Part& root)> write;
        bool throws;
    };
    const Case cases[] = {
        // The third object names a class whose factory is gone when loading.
        {"missing factory after two objects",
         [](Stream& s, Part& root)
         {
             root.addToStream(s, 0);
             s.saveAll();
         },
         true},
        // Flagged objects load, then another chunk stands where the plain one should.
        {"another chunk after flagged objects",
         [](Stream& s, Part& root)
         {
             s.addSavedObject(&root, 1, 0);
             s.addSavedObject(root.members[0], 1, 0);
             s.saveFlaggedObjects();
             s.getSerialiser().writeChunkBegin(StreamSerialiser::makeIdentifier("XXXX"), 1);
             s.getSerialiser().writeChunkEnd(StreamSerialiser::makeIdentifier("XXXX"));
         },
         false},
    };
    for (const Case& c : cases)
    {
        DataStreamPtr data;
        {
            Part root, a;
            Missing gone;
            root.members = {&a, &gone};
            data = nestedData([&](Stream& s) { c.write(s, root); });
        }
        unregisterVelaFactory(TVelaName("LeakMissing"));
        for (const Property* property : bothKinds())
        {
            Part owner;
            auto* held = new Part();
            owner.object = held;
            owner.shared = SharedPtr<VelaObject>(new Part());
            VelaObject* sharedBefore = owner.shared.get();
            if (c.throws)
                EXPECT_THROW(load(property, property->getField(&owner), data), ItemIdentityException) << c.name;
            else
                load(property, property->getField(&owner), data);
            // Owner and its two held parts, and nothing loaded.
            if (c.throws)
            {
                EXPECT_EQ(owner.object, held) << c.name;
                EXPECT_EQ(owner.shared.get(), sharedBefore) << c.name;
                EXPECT_EQ(Part::live, 3) << c.name << " " << property->getName().toString();
            }
            else
                EXPECT_EQ(Part::live, 2) << c.name << " " << property->getName().toString();
        }
        registerVelaFactory(TVelaName("LeakMissing"), &missingFactory);
        EXPECT_EQ(Part::live, 0) << c.name;
    }
}

TEST_F(ObjectPropertyLeakTest, APropertyLoadedTwiceFreesTheObjectItHeld)
{
    DataStreamPtr data;
    {
        Part root;
        root.value = 3;
        data = nestedData([&](Stream& s) { NestedWriter::saveObject(&root, s.getSerialiser()); });
    }
    for (const Property* property : bothKinds())
    {
        Part owner;
        load(property, property->getField(&owner), data);
        VelaObject* first = property == objectProperty ? owner.object : owner.shared.get();
        load(property, property->getField(&owner), data);
        VelaObject* second = property == objectProperty ? owner.object : owner.shared.get();
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_EQ(Part::live, 2) << property->getName().toString();
    }
    EXPECT_EQ(Part::live, 0);
}

TEST_F(ObjectPropertyLeakTest, ObjectsTheNestedObjectsShareStayWithTheirSharedOwners)
{
    // The root holds the second object through the stream's shared pointer: it lives as long as the root.
    DataStreamPtr down;
    {
        Holder root;
        root.target = SharedPtr<VelaObject>(new Part());
        down = nestedData([&](Stream& s) { NestedWriter::saveObject(&root, s.getSerialiser()); });
    }
    // The second object holds the root the same way: a shared pointer field shares it, a plain one cannot own
    // it and stays empty.
    DataStreamPtr up;
    {
        Holder child;
        auto* root = new Part();
        child.target = SharedPtr<VelaObject>(root);
        root->members = {&child};
        up = nestedData([&](Stream& s) { NestedWriter::saveObject(root, s.getSerialiser()); });
    }
    ASSERT_EQ(Part::live, 0);
    for (const Property* property : bothKinds())
    {
        {
            Part owner;
            load(property, property->getField(&owner), down);
            auto* holder = dynamic_cast<Holder*>(owner.object ? owner.object : owner.shared.get());
            ASSERT_NE(holder, nullptr);
            ASSERT_NE(holder->target.get(), nullptr);
            EXPECT_EQ(holder->target.getUseCount(), 1);
            EXPECT_EQ(Part::live, 3);
        }
        EXPECT_EQ(Part::live, 0);
        {
            Part owner;
            load(property, property->getField(&owner), up);
            if (property == objectProperty)
            {
                EXPECT_EQ(owner.object, nullptr);
                EXPECT_EQ(Part::live, 1);
            }
            else
            {
                ASSERT_NE(owner.shared.get(), nullptr);
                EXPECT_EQ(owner.shared.getUseCount(), 1);
                EXPECT_EQ(Part::live, 2);
            }
        }
        EXPECT_EQ(Part::live, 0);
    }
}

} // namespace
