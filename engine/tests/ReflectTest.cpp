// Class records and the reflected-object base: the class tree built before main, property sets through the
// class chain, change reports, copying, saving and loading properties, cloning and raw value access.
#include "ReflectTestTypes.h"

#include "vela/DataStream.h"
#include "vela/Stream.h"
#include "vela/StreamSerialiser.h"

#include <gtest/gtest.h>

#include <set>

using namespace Vela;
using namespace ReflectTest;

namespace
{

// Built by a dynamic initialiser, as class tables hold their properties; not in any set.
Property* const gStaticOut =
    createStaticProperty<Vector3Property>(int32_t(16), uint32_t(PF_OUTPUT), TVelaName("out"), TVelaName("AllTypes"));

std::vector<const ClassInfo*> childrenOf(const ClassInfo& record)
{
    std::vector<const ClassInfo*> out;
    for (const ClassInfo* child = record.getFirstDerived(); child; child = child->getNextSibling())
        out.push_back(child);
    return out;
}

// Two subclasses registered in the order first, second, at run time under a private parent.
struct LateTree
{
    ClassInfo parent;
    ClassInfo first;
    ClassInfo second;
    LateTree()
    {
        second.registerClass("LateSecond", &parent); // a child before its parent
        parent.registerClass("LateParent", &ClassInfo::getRoot());
        first.registerClass("LateFirst", &parent);
    }
    ~LateTree()
    {
        first.unregisterClass();
        second.unregisterClass();
        parent.unregisterClass();
    }
};

TEST(ClassTree, RecordsAreLinkedBeforeMainWhateverTheOrder)
{
    // AllTypes and ReflectBase registered before their parents and still hang below them.
    EXPECT_EQ(AllTypes::sClassInfo.getParent(), &Base::sClassInfo);
    EXPECT_EQ(Base::sClassInfo.getParent(), &Recorder::sClassInfo);
    auto baseChildren = childrenOf(Base::sClassInfo);
    EXPECT_EQ(baseChildren, std::vector<const ClassInfo*>{&AllTypes::sClassInfo});
    auto recorderChildren = childrenOf(Recorder::sClassInfo);
    EXPECT_EQ(recorderChildren.size(), 2u);
    // The root and the engine's own streams are there too.
    EXPECT_EQ(VelaObject::sClassInfo.getParent(), nullptr);
    EXPECT_EQ(VelaObject::sClassInfo.getName(), TVelaName("VelaObject"));
    EXPECT_EQ(&ClassInfo::getRoot(), &VelaObject::sClassInfo);
    EXPECT_NE(VelaObject::findClassInfo(TVelaName("DataStream")), nullptr);
}

TEST(ClassTree, ChildrenListNewestFirstAndIdsFollowRegistration)
{
    uint16_t before = ClassInfo::getClassCount();
    LateTree tree;
    EXPECT_EQ(tree.second.getClassId(), before);
    EXPECT_EQ(tree.parent.getClassId(), uint16_t(before + 1));
    EXPECT_EQ(tree.first.getClassId(), uint16_t(before + 2));
    EXPECT_EQ(ClassInfo::getClassCount(), uint16_t(before + 3));
    EXPECT_EQ(childrenOf(tree.parent), (std::vector<const ClassInfo*>{&tree.first, &tree.second}));
    EXPECT_EQ(VelaObject::findClassInfo(TVelaName("LateSecond")), &tree.second);
}

TEST(ClassTree, RegisteringARecordAgainLinksItOnce)
{
    LateTree tree;
    tree.second.registerClass("LateSecond", &tree.parent);
    EXPECT_EQ(childrenOf(tree.parent), (std::vector<const ClassInfo*>{&tree.second, &tree.first}));
    tree.second.registerClass("LateSecond", &tree.first);
    EXPECT_EQ(childrenOf(tree.parent), std::vector<const ClassInfo*>{&tree.first});
    EXPECT_EQ(childrenOf(tree.first), std::vector<const ClassInfo*>{&tree.second});
    EXPECT_TRUE(tree.second.isDerivedFrom(&tree.parent));
    tree.second.unregisterClass();
}

TEST(ClassTree, UnregisteredRecordsLeaveTheTree)
{
    {
        LateTree tree;
        ASSERT_NE(VelaObject::findClassInfo(TVelaName("LateParent")), nullptr);
    }
    EXPECT_EQ(VelaObject::findClassInfo(TVelaName("LateParent")), nullptr);
    EXPECT_EQ(VelaObject::findClassInfo(TVelaName("LateFirst")), nullptr);
}

TEST(ClassTree, FindAndKinship)
{
    struct Case
    {
        const char* name;
        const ClassInfo* expected;
    };
    const Case cases[] = {
        {"VelaObject", &VelaObject::sClassInfo},
        {"AllTypes", &AllTypes::sClassInfo},
        {"ReflectBase", &Base::sClassInfo},
        {"alltypes", &AllTypes::sClassInfo}, // names fold case
        {"NoSuchClass", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VelaObject::findClassInfo(TVelaName(c.name)), c.expected) << c.name;

    AllTypes all;
    Part part;
    EXPECT_TRUE(all.isKindOf(all.getClassInfo()));
    EXPECT_TRUE(all.isKindOf(&Recorder::sClassInfo));
    EXPECT_TRUE(all.isKindOf(&VelaObject::sClassInfo));
    EXPECT_FALSE(all.isKindOf(&Accessors::sClassInfo)); // a sibling branch
    EXPECT_FALSE(part.isKindOf(&Recorder::sClassInfo));
    EXPECT_EQ(classCast<Recorder>(static_cast<VelaObject*>(&all)), &all);
    EXPECT_EQ(classCast<Recorder>(static_cast<VelaObject*>(&part)), nullptr);
    EXPECT_EQ(classCast<Recorder>(static_cast<VelaObject*>(nullptr)), nullptr);
}

TEST(ClassTree, StaticPropertiesExistBeforeMain)
{
    ASSERT_NE(gStaticOut, nullptr);
    EXPECT_EQ(gStaticOut->getOffset(), 16);
    EXPECT_EQ(gStaticOut->getFlags(), uint32_t(PF_OUTPUT));
    EXPECT_EQ(gStaticOut->getName(), TVelaName("out"));
    EXPECT_EQ(gStaticOut->getClassName(), TVelaName("AllTypes"));
    EXPECT_EQ(gStaticOut->getPropertySet(), nullptr);
    EXPECT_EQ(gStaticOut->getChildren().size(), 3u);
}

TEST(ClassTree, CollectDerivedClassNames)
{
    std::set<TVelaName> names;
    VelaObject::collectDerivedClassNames(&Recorder::sClassInfo, names);
    EXPECT_EQ(names, (std::set<TVelaName>{TVelaName("Recorder"), TVelaName("ReflectBase"), TVelaName("AllTypes"),
                                          TVelaName("Accessors")}));
}

class ObjectTest : public ::testing::Test
{
protected:
    Registry registry;
};

TEST_F(ObjectTest, PropertySetComesFromTheNearestClassThatHasOne)
{
    AllTypes all;
    Accessors accessors; // neither it nor Recorder has a set
    Part part;
    EXPECT_EQ(all.getPropertySet(), registry.system.getPropertySet(TVelaName("AllTypes")));
    EXPECT_EQ(accessors.getPropertySet(), nullptr);
    auto* recorderSet = new PropertySet(TVelaName("Recorder"));
    registry.system.registerPropertySet(recorderSet);
    EXPECT_EQ(accessors.getPropertySet(), recorderSet);
    EXPECT_EQ(part.getPropertySet()->getClassName(), TVelaName("Part"));
}

TEST(Object, NoPropertySystemMeansNoProperties)
{
    ASSERT_EQ(PropertySystem::getSingletonPtr(), nullptr);
    AllTypes all;
    EXPECT_EQ(all.getPropertySet(), nullptr);
    all.notifyAllPropertiesChanged();
    EXPECT_TRUE(all.changed.empty());
}

TEST_F(ObjectTest, NotifyAllReportsEveryCollectedTopLevelProperty)
{
    AllTypes all;
    all.notifyAllPropertiesChanged();
    std::vector<Property*> expected;
    registry.system.collectProperties(TVelaName("AllTypes"), true, expected);
    EXPECT_EQ(all.changed, expected);
    EXPECT_EQ(all.changed.back()->getName(), TVelaName("baseInt")); // own properties first, then the base's
}

TEST_F(ObjectTest, CopyPropertiesSkipsNotSavedAndHidden)
{
    AllTypes from;
    from.baseInt = 7;
    from.intValue = 42;
    from.text = "文本";
    from.v3 = Vector3(1, 2, 3);
    from.hidden = 5;
    from.notSaved = 9;
    from.bits = 4;
    AllTypes to;
    to.bits = 1;
    from.copyPropertiesTo(&to);
    EXPECT_EQ(to.baseInt, 7);
    EXPECT_EQ(to.intValue, 42);
    EXPECT_EQ(to.text, "文本");
    EXPECT_EQ(to.v3, Vector3(1, 2, 3));
    EXPECT_EQ(to.bits, 5u); // only the mask bit is copied
    EXPECT_EQ(to.hidden, 0);
    EXPECT_EQ(to.notSaved, 0);
}

// A serialiser over a growing memory stream, written and then read back.
struct MemorySerialiser
{
    DataStreamPtr data{new DynamicMemoryDataStream(256)};
    std::unique_ptr<StreamSerialiser> writer{new StreamSerialiser(data, StreamSerialiser::ENDIAN_LITTLE, false)};
    StreamSerialiser& reader()
    {
        data->seek(0);
        readerSerialiser.reset(new StreamSerialiser(data, StreamSerialiser::ENDIAN_LITTLE, false));
        return *readerSerialiser;
    }
    std::unique_ptr<StreamSerialiser> readerSerialiser;
};

TEST_F(ObjectTest, SavedPropertiesLoadIntoAFreshObject)
{
    AllTypes from;
    from.baseInt = -3;
    from.bits = 4;
    from.flag = true;
    from.byteValue = -1;
    from.shortValue = -300;
    from.intValue = 123456;
    from.enumValue = 2;
    from.realValue = 0.25f;
    from.angle = Radian(1.5f);
    from.text = "";
    from.wide = u"宽字符";
    from.nameValue = TVelaName("Entity12");
    from.v2 = Vector2(1, 2);
    from.v3 = Vector3(3, 4, 5);
    from.v4 = Vector4(6, 7, 8, 9);
    from.colour = ColourValue(0.1f, 0.2f, 0.3f, 0.4f);
    from.rotation = Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    from.euler = Quaternion(0, 1, 0, 0);
    from.notSaved = 77;
    Part* part = new Part();
    part->setName(TVelaName("wheel"));
    part->count = 3;
    part->label = "ab";
    from.shared.bind(part);

    MemorySerialiser memory;
    from.saveProperties(*memory.writer);

    AllTypes to;
    to.text = "replaced";
    ASSERT_TRUE(to.loadProperties(memory.reader()));
    EXPECT_EQ(to.baseInt, -3);
    EXPECT_EQ(to.bits, 4u);
    EXPECT_TRUE(to.flag);
    EXPECT_EQ(to.byteValue, -1);
    EXPECT_EQ(to.shortValue, -300);
    EXPECT_EQ(to.intValue, 123456);
    EXPECT_EQ(to.enumValue, 2);
    EXPECT_EQ(to.realValue, 0.25f);
    EXPECT_EQ(to.angle.valueRadians(), 1.5f);
    EXPECT_EQ(to.text, "");
    EXPECT_EQ(to.wide, u"宽字符");
    EXPECT_EQ(to.nameValue, TVelaName("Entity12"));
    EXPECT_EQ(to.v2, Vector2(1, 2));
    EXPECT_EQ(to.v3, Vector3(3, 4, 5));
    EXPECT_EQ(to.v4, Vector4(6, 7, 8, 9));
    EXPECT_EQ(to.colour, ColourValue(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(to.rotation, Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(to.euler, Quaternion(0, 1, 0, 0));
    EXPECT_EQ(to.notSaved, 0);
    EXPECT_EQ(to.object, nullptr); // an empty object field saved nothing and loads as empty
    ASSERT_FALSE(to.shared.isNull());
    // A new object of the class with the saved name; the object's own record holds nothing more.
    EXPECT_NE(to.shared.get(), part);
    EXPECT_TRUE(to.shared->isKindOf(&Part::sClassInfo));
    EXPECT_EQ(to.shared->getName(), TVelaName("wheel"));
    EXPECT_EQ(to.shared.getUseCount(), 1);
    EXPECT_TRUE(to.changed.empty()); // loading reports nothing
}

// Writes "PPTR" with the given property chunks, each a name and a 4-byte int.
void writeProperties(StreamSerialiser& s, const std::vector<std::pair<const char*, int32_t>>& entries)
{
    s.writeChunkBegin(StreamSerialiser::makeIdentifier("PPTR"), 1);
    for (const auto& [name, value] : entries)
    {
        s.writeChunkBegin(StreamSerialiser::makeIdentifier("PPTP"), 1);
        s.writeName(TVelaName(name));
        s.writeData(&value, 4, 1);
        s.writeChunkEnd(StreamSerialiser::makeIdentifier("PPTP"));
    }
    s.writeChunkEnd(StreamSerialiser::makeIdentifier("PPTR"));
}

TEST_F(ObjectTest, LoadingSkipsUnknownNamesAndStillLoadsNotSavedOnes)
{
    MemorySerialiser memory;
    writeProperties(*memory.writer, {{"intValue", 5}, {"gone", 6}, {"notSaved", 7}, {"baseInt", 8}});
    AllTypes to;
    to.realValue = 2.5f;
    ASSERT_TRUE(to.loadProperties(memory.reader()));
    EXPECT_EQ(to.intValue, 5);
    EXPECT_EQ(to.notSaved, 7);
    EXPECT_EQ(to.baseInt, 8); // found through the base class's set
    EXPECT_EQ(to.realValue, 2.5f);
}

TEST_F(ObjectTest, LoadingAnotherChunkReadsNothing)
{
    MemorySerialiser memory;
    memory.writer->writeChunkBegin(StreamSerialiser::makeIdentifier("OBJS"), 1);
    memory.writer->writeChunkEnd(StreamSerialiser::makeIdentifier("OBJS"));
    AllTypes to;
    EXPECT_FALSE(to.loadProperties(memory.reader()));
}

TEST_F(ObjectTest, PropertyChunksAreNamedAndFramed)
{
    Part part;
    part.count = 0x01020304;
    part.label = "ab";
    MemorySerialiser memory;
    part.saveProperties(*memory.writer);
    StreamSerialiser& s = memory.reader();
    const StreamSerialiser::Chunk* outer = s.readChunkBegin();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->id, 0x52545050u); // "PPTR", first character in the low byte
    EXPECT_EQ(outer->version, 1);
    const StreamSerialiser::Chunk* first = s.readChunkBegin();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 0x50545050u); // "PPTP"
    EXPECT_EQ(s.readString(), "count");
    int32_t value = 0;
    s.readData(&value, 4, 1);
    EXPECT_EQ(value, 0x01020304);
}

TEST_F(ObjectTest, CloneMakesAnIndependentCopyThroughTheFactory)
{
    AllTypes original;
    original.setName(TVelaName("Original3"));
    original.intValue = 9;
    original.v3 = Vector3(1, 2, 3);
    original.text = "克隆";
    std::unique_ptr<VelaObject> copy(original.clone());
    ASSERT_NE(copy, nullptr);
    auto* all = classCast<AllTypes>(copy.get());
    ASSERT_NE(all, nullptr);
    EXPECT_NE(all, &original);
    EXPECT_EQ(all->getName(), TVelaName("Original3"));
    // The class adds nothing to its stream record, so the values are those a new object starts with.
    EXPECT_EQ(all->intValue, 0);

    Recorder noFactory;
    EXPECT_EQ(noFactory.clone(), nullptr);
}

TEST_F(ObjectTest, RawValueAccessByNameUsesTheOwnSetOnly)
{
    AllTypes all;
    all.intValue = 11;
    all.baseInt = 12;
    int32_t value = 0;
    EXPECT_TRUE(VelaObject::getPropertyValue("intValue", &all, &value));
    EXPECT_EQ(value, 11);
    value = 33;
    EXPECT_TRUE(VelaObject::setPropertyValue("intValue", &all, &value));
    EXPECT_EQ(all.intValue, 33);
    EXPECT_FALSE(VelaObject::getPropertyValue("baseInt", &all, &value)); // a base class's property
    EXPECT_FALSE(VelaObject::setPropertyValue("missing", &all, &value));
    String text;
    all.text = "值";
    EXPECT_TRUE(VelaObject::getPropertyValue("text", &all, &text));
    EXPECT_EQ(text, "值");
    EXPECT_TRUE(all.changed.empty());
}

} // namespace
