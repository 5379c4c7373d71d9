// Dynamic objects: templates made at run time, their aligned instance buffers and initial values, text and typed
// access, the refusals (duplicate names, unsupported types, changes while objects live), registration as class,
// property set and factory, and saving through the object stream.
#include "VelaLogCapture.h"

#include "vela/DataStream.h"
#include "vela/DynamicObject.h"
#include "vela/Exception.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Stream.h"
#include "vela/VelaObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace Vela;

namespace
{

// The exception a call throws: its number, description and source.
template <class F>
Exception thrownBy(F&& call)
{
    try
    {
        call();
    }
    catch (const Exception& e)
    {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    return Exception(-1, "", "");
}

// A call that must throw an internal error with this description and source.
struct ErrorCase
{
    std::function<void()> call;
    const char* description;
    const char* source;
};

void expectInternalErrors(std::span<const ErrorCase> cases)
{
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.description);
        Exception e = thrownBy(c.call);
        EXPECT_EQ(e.getNumber(), Exception::ERR_INTERNAL_ERROR);
        EXPECT_EQ(e.getDescription(), c.description);
        EXPECT_EQ(e.getSource(), c.source);
    }
}

class CountingNotifier : public IPropertyNotifier
{
public:
    void notify(VelaObject*, Property* property) override { told.push_back(property); }
    std::vector<Property*> told;
};

class DynamicObjectTest : public ::testing::Test
{
protected:
    DynamicObjectTemplate* make(const char* name, const std::vector<int>& types)
    {
        DynamicObjectTemplate* t = manager.createTemplate(TVelaName(name));
        for (size_t i = 0; i < types.size(); ++i)
            t->createProperty(TVelaName("Owner"), TVelaName("p" + std::to_string(i)), types[i], "desc");
        return t;
    }
    std::vector<int32_t> offsets(const DynamicObjectTemplate* t)
    {
        std::vector<int32_t> out;
        for (uint32_t i = 0; i < t->getNumProperties(); ++i)
            out.push_back(t->getProperty(i)->getOffset());
        return out;
    }

    CapturedLog log;
    PropertySystem system;
    DynamicObjectManager manager;
};

TEST_F(DynamicObjectTest, ValuesAreLaidOutInOrderEachAtItsAlignment)
{
    const int32_t s = int32_t(sizeof(String));
    const int32_t p = int32_t(sizeof(SharedPtr<VelaObject>));
    struct Case
    {
        std::vector<int> types;
        std::vector<int32_t> offsets;
        size_t size;
    };
    const Case cases[] = {
        {{PT_Int, PT_Real, PT_Vector2}, {0, 4, 8}, 16},
        {{PT_Bool, PT_Int, PT_Vector3}, {0, 4, 8}, 20},
        {{PT_Bool, PT_Byte, PT_Short, PT_Radian}, {0, 1, 2, 4}, 8},
        {{PT_Int, PT_String, PT_Bool}, {0, 8, 8 + s}, size_t(8 + s + 1)},
        {{PT_Byte, PT_Object, PT_Colour}, {0, 8, 8 + p}, size_t(8 + p + 16)},
        {{PT_Vector4, PT_Quaternion, PT_Short}, {0, 16, 32}, 34},
        {{}, {}, 0},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(n);
        DynamicObjectTemplate* t = make(("Layout" + std::to_string(n++)).c_str(), c.types);
        EXPECT_EQ(offsets(t), c.offsets);
        EXPECT_EQ(t->getBufferSize(), c.size);
        std::unique_ptr<DynamicObject> object(static_cast<DynamicObject*>(t->createObject(TVelaName("ignored"))));
        EXPECT_TRUE(object->getName().isEmpty());
        for (uint32_t i = 0; i < t->getNumProperties(); ++i)
        {
            const Property* property = t->getProperty(i);
            uintptr_t at = uintptr_t(object->getBuffer() + property->getOffset());
            size_t align = property->getType() == PT_String   ? alignof(String)
                           : property->getType() == PT_Object ? alignof(SharedPtr<VelaObject>)
                                                              : std::min<size_t>(property->getSize(), 4);
            EXPECT_EQ(at % align, 0u) << property->getType();
        }
    }
}

TEST_F(DynamicObjectTest, RemovingAPropertyLaysTheRestOutAgain)
{
    DynamicObjectTemplate* t = make("Relayout", {PT_Bool, PT_Int, PT_Vector3});
    t->destroyProperty(TVelaName("p1"));
    ASSERT_EQ(t->getNumProperties(), 2u);
    EXPECT_EQ(offsets(t), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(t->getBufferSize(), 16u);
    EXPECT_EQ(t->getProperty(TVelaName("p2")), t->getProperty(1u));
    EXPECT_EQ(t->getProperty(TVelaName("p1")), nullptr);
    EXPECT_EQ(t->getObjectPropertySet()->getProperties().size(), 2u);
    t->destroyProperty(TVelaName("unknown"));
    EXPECT_EQ(t->getNumProperties(), 2u);
    t->destroyAllProperties();
    EXPECT_EQ(t->getNumProperties(), 0u);
    EXPECT_TRUE(t->getObjectPropertySet()->getProperties().empty());
}

TEST_F(DynamicObjectTest, NewObjectsStartWithTheInitialValues)
{
    DynamicObjectTemplate* t = manager.createTemplate(TVelaName("Initial"));
    const std::pair<int, const char*> cases[] = {
        {PT_Bool, "false"},
        {PT_Byte, "0"},
        {PT_Short, "0"},
        {PT_Int, "0"},
        {PT_Real, "0"},
        {PT_Radian, "0"},
        {PT_String, ""},
        {PT_Object, ""},
        {PT_Vector2, "0 0"},
        {PT_Vector3, "0 0 0"},
        {PT_Vector4, "0 0 0 0"},
        {PT_Colour, "1 1 1 1"},
        {PT_Quaternion, "1 0 0 0"},
    };
    for (const auto& [type, text] : cases)
        t->createProperty(TVelaName("Initial"), TVelaName("t" + std::to_string(type)), type, "");
    std::unique_ptr<DynamicObject> object(manager.createDynamicObject(TVelaName("Initial")));
    for (const auto& [type, text] : cases)
        EXPECT_EQ(object->getAsString("t" + std::to_string(type)), text) << type;
    EXPECT_EQ(object->getProperty<Quaternion>("t19"), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(object->getProperty<ColourValue>("t17"), ColourValue(1, 1, 1, 1));
}

TEST_F(DynamicObjectTest, TextAndTypedAccess)
{
    make("Access", {PT_Int, PT_Real, PT_Vector2, PT_String, PT_Vector3, PT_Object});
    std::unique_ptr<DynamicObject> object(manager.createDynamicObject(TVelaName("Access")));

    object->setFromString("p0", "42");
    EXPECT_EQ(object->getProperty<int32_t>("p0"), 42);
    object->setFromString(1u, "2.5");
    EXPECT_EQ(object->getAsString(1u), "2.5");
    object->setProperty<Vector3>("p4", Vector3(1, 2, 3));
    EXPECT_EQ(object->getAsString("p4"), "1 2 3");
    object->setFromString("p3", "一段很长的文本，长到放不进字符串对象自己的缓冲区里");
    EXPECT_EQ(object->getProperty<String>("p3"), "一段很长的文本，长到放不进字符串对象自己的缓冲区里");

    // A component set from text changes only its own float.
    object->setProperty<Vector2>("p2", Vector2(7, 8));
    ASSERT_TRUE(object->setPropertyFromString("p2.x", "3"));
    EXPECT_EQ(object->getProperty<Vector2>("p2"), Vector2(3, 8));
    String text;
    ASSERT_TRUE(object->getPropertyAsString("p4.z", text));
    EXPECT_EQ(text, "3");

    // An object reference is released with the object (the sanitizer sees a leak otherwise).
    object->setProperty<SharedPtr<VelaObject>>("p5", SharedPtr<VelaObject>(new VelaObject(TVelaName("held"))));
    EXPECT_EQ(object->getProperty<SharedPtr<VelaObject>>("p5")->getName(), TVelaName("held"));

    const ErrorCase cases[] = {
        {[&] { object->getAsString("none"); }, "属性集中找不到属性[none]", "DynamicObject::getAsString"},
        {[&] { object->setFromString("none", "1"); }, "属性集中找不到属性[none]", "DynamicObject::setFromString"},
        {[&] { object->getAsString(6u); }, "属性集中找不到属性索引[6]", "DynamicObject::getAsString"},
        {[&] { object->setFromString(99u, "1"); }, "属性集中找不到属性索引[99]", "DynamicObject::setFromString"},
        {[&] { object->setProperty<int32_t>("p1", 5); }, "错误的属性类型，属性[p1]的类型是6，但期望的类型是5",
         "DynamicObject::setProperty"},
        {[&] { object->getProperty<Vector3>("p2"); }, "错误的属性类型，属性[p2]的类型是13，但期望的类型是14",
         "DynamicObject::getProperty"},
        {[&] { object->getProperty<Real>("none"); }, "属性集中找不到属性[none]", "DynamicObject::getProperty"},
    };
    expectInternalErrors(cases);
    EXPECT_FLOAT_EQ(object->getProperty<Real>("p1"), 2.5f);
}

TEST_F(DynamicObjectTest, UnsupportedTypesAndTakenNamesAreRefused)
{
    DynamicObjectTemplate* t = make("Refusals", {PT_Int});
    const std::pair<int, const char*> refused[] = {
        {PT_Bit, "暂不支持PT_Bit类型的属性，正在创建属性：bad , 说明 , Cls"},
        {PT_Array, "暂不支持PT_Array类型的属性，正在创建属性：bad , 说明 , Cls"},
        {PT_Name, "暂不支持当前类型的属性，正在创建属性：bad , 说明 , Cls"},
        {12, "暂不支持当前类型的属性，正在创建属性：bad , 说明 , Cls"},
        {PT_URect, "暂不支持当前类型的属性，正在创建属性：bad , 说明 , Cls"},
        {PT_ColourRect, "暂不支持当前类型的属性，正在创建属性：bad , 说明 , Cls"},
        {0, "暂不支持当前类型的属性，正在创建属性：bad , 说明 , Cls"},
        {20, "暂不支持当前类型的属性，正在创建属性：bad , 说明 , Cls"},
    };
    CountingNotifier notifier;
    for (const auto& [type, description] : refused)
    {
        SCOPED_TRACE(type);
        Exception e = thrownBy([&] { t->createProperty(TVelaName("Cls"), TVelaName("bad"), type, "说明", &notifier); });
        EXPECT_EQ(e.getNumber(), Exception::ERR_INVALIDPARAMS);
        EXPECT_EQ(e.getDescription(), description);
        EXPECT_EQ(e.getSource(), "DynamicObjectTemplate::createProperty");
    }
    Exception taken = thrownBy([&] { t->createProperty(TVelaName("Cls"), TVelaName("p0"), PT_Real, ""); });
    EXPECT_EQ(taken.getNumber(), Exception::ERR_DUPLICATE_ITEM);
    EXPECT_EQ(taken.getDescription(), "正在添加属性[p0]时，发现此属性名的属性已存在");
    EXPECT_EQ(t->getNumProperties(), 1u);
    EXPECT_EQ(t->getProperty(0u)->getType(), PT_Int);
    EXPECT_EQ(t->getBufferSize(), 4u);
}

TEST_F(DynamicObjectTest, LayoutChangesAreRefusedWhileObjectsLive)
{
    DynamicObjectTemplate* t = make("Busy", {PT_Int, PT_String});
    auto* object = static_cast<DynamicObject*>(VelaObject::createObjectByClass(TVelaName("Busy"), TVelaName()));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(t->getInstanceCount(), 1u);
    const ErrorCase cases[] = {
        {[&] { t->destroyProperty(TVelaName("p0")); },
         "正在删除属性[p0]时，发现实例至少有一个，请先清空对象，再删除属性", "DynamicObjectTemplate::destroyProperty"},
        {[&] { t->destroyAllProperties(); }, "正在删除所有属性时，发现实例至少有一个，请先清空对象，再删除属性",
         "DynamicObjectTemplate::destroyAllProperties"},
        {[&] { t->createProperty(TVelaName("Busy"), TVelaName("late"), PT_Int, ""); },
         "正在添加属性[late]时，发现实例至少有一个，请先清空对象，再添加属性", "DynamicObjectTemplate::createProperty"},
        {[&] { manager.destroyTemplate(TVelaName("Busy")); },
         "正在删除所有属性时，发现实例至少有一个，请先清空对象，再删除属性",
         "DynamicObjectTemplate::destroyAllProperties"},
    };
    expectInternalErrors(cases);
    // Nothing changed: the object still works through its template.
    EXPECT_EQ(manager.getTemplate(TVelaName("Busy")), t);
    EXPECT_EQ(t->getNumProperties(), 2u);
    object->setFromString("p1", "still here");
    EXPECT_EQ(object->getAsString("p1"), "still here");

    EXPECT_TRUE(VelaObject::destroyObject(object));
    EXPECT_EQ(t->getInstanceCount(), 0u);
    t->destroyProperty(TVelaName("p0"));
    EXPECT_EQ(t->getNumProperties(), 1u);
}

TEST_F(DynamicObjectTest, TemplatesRegisterAsClassSetAndFactory)
{
    const TVelaName name("Registered");
    DynamicObjectTemplate* t = make("Registered", {PT_Int});
    const ClassInfo* record = VelaObject::findClassInfo(name);
    ASSERT_EQ(record, t->getObjectClassInfo());
    EXPECT_EQ(record->getParent(), &VelaObject::sClassInfo);
    EXPECT_EQ(t->getClassInfo(), &DynamicObjectTemplate::sClassInfo);
    EXPECT_EQ(t->getClassInfo()->getName(), TVelaName("DynamicObjectTemplate"));
    EXPECT_EQ(system.getPropertySet(name), t->getObjectPropertySet());
    EXPECT_EQ(t->getObjectPropertySet()->getBaseClassName(), TVelaName("VelaObject"));
    EXPECT_EQ(findVelaFactory(name), static_cast<ObjectFactory*>(t));
    EXPECT_TRUE(log.collector().contains("registerVelaFactory Registered"));

    std::unique_ptr<DynamicObject> object(manager.createDynamicObject(name));
    EXPECT_EQ(object->getClassInfo(), record);
    EXPECT_TRUE(object->isKindOf(&VelaObject::sClassInfo));
    EXPECT_FALSE(object->isKindOf(&DynamicObjectTemplate::sClassInfo));
    EXPECT_EQ(object->getPropertySet(), t->getObjectPropertySet());
    object.reset();

    manager.destroyTemplate(name);
    EXPECT_EQ(manager.getTemplate(name), nullptr);
    EXPECT_EQ(VelaObject::findClassInfo(name), nullptr);
    EXPECT_EQ(system.getPropertySet(name), nullptr);
    EXPECT_FALSE(VelaObject::hasFactory(name));
    manager.destroyTemplate(name);
}

TEST_F(DynamicObjectTest, DuplicateRegistrationsAreRefused)
{
    struct PlainFactory : ObjectFactory
    {
        VelaObject* createObject(const TVelaName& n) override { return new VelaObject(n); }
    } compiled;
    registerVelaFactory(TVelaName("CompiledClass"), &compiled);
    make("Once", {});

    struct Case
    {
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {"CompiledClass", "已经存在名为[CompiledClass]的对象工厂"},
        // The template is the factory of its own name, so that test comes first.
        {"Once", "已经存在名为[Once]的对象工厂"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Exception e = thrownBy([&] { manager.createTemplate(TVelaName(c.name)); });
        EXPECT_EQ(e.getNumber(), Exception::ERR_DUPLICATE_ITEM);
        EXPECT_EQ(e.getDescription(), c.description);
        EXPECT_EQ(e.getSource(), "DynamicObjectManager::createTemplate");
    }
    unregisterVelaFactory(TVelaName("Once"));
    Exception e = thrownBy([&] { manager.createTemplate(TVelaName("Once")); });
    EXPECT_EQ(e.getDescription(), "已经存在名为[Once]的模板");
    unregisterVelaFactory(TVelaName("CompiledClass"));

    Exception missing = thrownBy([&] { manager.createDynamicObject(TVelaName("Missing")); });
    EXPECT_EQ(missing.getNumber(), Exception::ERR_ITEM_NOT_FOUND);
    EXPECT_EQ(missing.getDescription(), "找不到名为[Missing]的模板");
    EXPECT_EQ(missing.getSource(), "DynamicObjectManager::createDynamicObject");

    // A class that already has a property set: nothing of the template is left behind.
    system.registerPropertySet(new PropertySet(TVelaName("SetOnly")));
    EXPECT_THROW(manager.createTemplate(TVelaName("SetOnly")), ItemIdentityException);
    EXPECT_EQ(VelaObject::findClassInfo(TVelaName("SetOnly")), nullptr);
    EXPECT_FALSE(VelaObject::hasFactory(TVelaName("SetOnly")));
    EXPECT_EQ(manager.getTemplate(TVelaName("SetOnly")), nullptr);
}

TEST_F(DynamicObjectTest, NotifiersStayTheCallersAndHearComponentChanges)
{
    CountingNotifier notifier;
    {
        DynamicObjectManager local;
        DynamicObjectTemplate* t = local.createTemplate(TVelaName("Notified"));
        Property* vec = t->createProperty(TVelaName("Notified"), TVelaName("v"), PT_Vector2, "", &notifier);
        std::unique_ptr<VelaObject> object(local.createDynamicObject(TVelaName("Notified")));
        ASSERT_TRUE(object->setPropertyFromString("v.y", "4"));
        ASSERT_TRUE(object->setPropertyFromString("v", "1 2"));
        ASSERT_EQ(notifier.told.size(), 2u);
        EXPECT_EQ(notifier.told[0], vec);
        EXPECT_EQ(notifier.told[1], vec);
    }
    // The properties and their wrappers are gone; the caller's notifier is whole.
    notifier.notify(nullptr, nullptr);
    EXPECT_EQ(notifier.told.size(), 3u);
}

TEST_F(DynamicObjectTest, TheManagerLeavesATemplateToItsLastObject)
{
    std::unique_ptr<DynamicObject> survivor;
    {
        DynamicObjectManager local;
        DynamicObjectTemplate* t = local.createTemplate(TVelaName("Orphan"));
        t->createProperty(TVelaName("Orphan"), TVelaName("s"), PT_String, "");
        local.createTemplate(TVelaName("Unused"));
        survivor.reset(local.createDynamicObject(TVelaName("Orphan")));
    }
    EXPECT_TRUE(log.collector().contains("销毁模板[Orphan]时"));
    EXPECT_FALSE(VelaObject::hasFactory(TVelaName("Unused")));
    survivor->setFromString("s", "still usable");
    EXPECT_EQ(survivor->getAsString("s"), "still usable");
    survivor.reset();
    EXPECT_FALSE(VelaObject::hasFactory(TVelaName("Orphan")));
    EXPECT_EQ(VelaObject::findClassInfo(TVelaName("Orphan")), nullptr);
}

TEST_F(DynamicObjectTest, StreamsAndClonesRecreateObjectsByTemplateName)
{
    make("Streamed", {PT_Int, PT_String});
    std::unique_ptr<DynamicObject> original(manager.createDynamicObject(TVelaName("Streamed")));
    original->setName(TVelaName("first7"));

    DataStreamPtr data(new DynamicMemoryDataStream(256));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_LITTLE, true);
        original->addToStream(writer, 0);
        ASSERT_TRUE(writer.saveAll());
    }
    data->seek(0);
    Stream reader(data, StreamSerialiser::ENDIAN_AUTO, true);
    ASSERT_TRUE(reader.loadAll());
    ASSERT_EQ(reader.getObjectList().size(), 1u);
    std::unique_ptr<VelaObject> loaded(reader.getFirstObject());
    auto* dynamic = dynamic_cast<DynamicObject*>(loaded.get());
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->getTemplate(), original->getTemplate());
    EXPECT_EQ(dynamic->getName(), TVelaName("first7"));

    std::unique_ptr<VelaObject> copy(original->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getClassInfo(), original->getClassInfo());
    EXPECT_EQ(original->getTemplate()->getInstanceCount(), 3u);
}

} // namespace
