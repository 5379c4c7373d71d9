// Property classes: text forms of every value type over fields and over getters and setters, struct components
// and their change reports, Euler angles, object references and angles, accessors, property sets and the
// registry.
#include "ReflectTestTypes.h"

#include "vela/DataStream.h"
#include "vela/Exception.h"
#include "vela/StreamSerialiser.h"
#include "vela/StringConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace Vela;
using namespace ReflectTest;

namespace
{

class PropertyTest : public ::testing::Test
{
protected:
    PropertyTest()
    {
        // Accessor-backed twins of the field properties, one per value type.
        const TVelaName cls("Accessors");
        auto* set = new PropertySet(cls);
        auto add = [&](const char* name, Property* property)
        {
            names[name] = property;
            set->addProperty(property);
        };
        add("bool", createMemberFunctionProperty<BoolProperty, bool>(TVelaName("bool"), cls, nullptr,
                                                                     &Accessors::set<bool>, &Accessors::get<bool>));
        add("byte", createMemberFunctionProperty<ByteProperty, char>(TVelaName("byte"), cls, nullptr,
                                                                     &Accessors::set<char>, &Accessors::get<char>));
        add("short", createMemberFunctionProperty<ShortProperty, short>(
                         TVelaName("short"), cls, nullptr, &Accessors::set<short>, &Accessors::get<short>));
        add("int", createMemberFunctionProperty<IntProperty, int>(TVelaName("int"), cls, nullptr, &Accessors::set<int>,
                                                                  &Accessors::get<int>));
        add("real", createMemberFunctionProperty<RealProperty, float>(TVelaName("real"), cls, nullptr,
                                                                      &Accessors::set<float>, &Accessors::get<float>));
        add("angle", createMemberFunctionProperty<RadianProperty, Radian>(
                         TVelaName("angle"), cls, nullptr, &Accessors::set<Radian>, &Accessors::get<Radian>));
        add("text", createMemberFunctionProperty<StringProperty, String>(TVelaName("text"), cls, nullptr,
                                                                         &Accessors::setText, &Accessors::getText));
        add("v2", createMemberFunctionProperty<Vector2Property, Vector2>(
                      TVelaName("v2"), cls, nullptr, &Accessors::set<Vector2>, &Accessors::get<Vector2>));
        add("v3", createMemberFunctionProperty<Vector3Property, Vector3>(
                      TVelaName("v3"), cls, nullptr, &Accessors::set<Vector3>, &Accessors::get<Vector3>));
        add("v4", createMemberFunctionProperty<Vector4Property, Vector4>(
                      TVelaName("v4"), cls, nullptr, &Accessors::set<Vector4>, &Accessors::get<Vector4>));
        add("colour", createMemberFunctionProperty<ColourProperty, ColourValue>(TVelaName("colour"), cls, nullptr,
                                                                                &Accessors::set<ColourValue>,
                                                                                &Accessors::get<ColourValue>));
        add("rotation",
            createMemberFunctionProperty<QuaternionProperty, Quaternion>(
                TVelaName("rotation"), cls, nullptr, &Accessors::set<Quaternion>, &Accessors::get<Quaternion>));
        add("shared", createMemberFunctionProperty<ObjectPtrProperty, SharedPtr<VelaObject>>(
                          TVelaName("shared"), cls, nullptr, &Accessors::set<SharedPtr<VelaObject>>,
                          &Accessors::get<SharedPtr<VelaObject>>));
        registry.system.registerPropertySet(set);
    }

    Property* field(const char* name) { return registry.property("AllTypes", name); }
    Property* accessor(const char* name) { return names.at(name); }

    Registry registry;
    std::map<std::string, Property*> names;
};

struct TextCase
{
    const char* fieldName;    // the AllTypes property
    const char* accessorName; // its accessor twin, or null
    const char* text;
    const char* shown;
};

const TextCase kTextCases[] = {
    {"flag", "bool", "YES", "true"},
    {"flag", "bool", "True", "true"},
    {"flag", "bool", "10", "true"},
    {"flag", "bool", "y", "false"},
    {"flag", "bool", "on", "false"},
    {"flag", "bool", "tru", "false"},
    {"flag", "bool", "", "false"},
    {"byteValue", "byte", "  42", "42"},
    {"byteValue", "byte", "42 ", "0"},
    {"byteValue", "byte", "-1", "-1"},
    {"byteValue", "byte", "255", "-1"},
    {"byteValue", "byte", "300", "44"},
    {"byteValue", "byte", "2.9", "2"},
    {"byteValue", "byte", "1e3", "1"},
    {"byteValue", "byte", ".5", "0"},
    {"byteValue", "byte", "", "0"},
    {"byteValue", "byte", "2147483648", "0"},
    {"shortValue", "short", "70000", "4464"},
    {"shortValue", "short", "-300", "-300"},
    {"shortValue", "short", "abc", "0"},
    {"intValue", "int", "1e3", "1"},
    {"intValue", "int", "0x10", "0"},
    {"intValue", "int", "1,5", "0"},
    {"intValue", "int", "2147483648", "0"},
    {"intValue", "int", "-2147483648", "-2147483648"},
    {"enumValue", nullptr, "Centre", "Centre"},
    {"enumValue", nullptr, "Bottom", "Bottom"},
    {"enumValue", nullptr, "centre", "Top"}, // no match gives 0, which is named Top
    {"realValue", "real", "1e3", "1000"},
    {"realValue", "real", "1.0", "1"},
    {"realValue", "real", "0.1", "0.1"},
    {"realValue", "real", "-3.5", "-3.5"},
    {"realValue", "real", "1234567", "1.23457e+06"},
    {"realValue", "real", "42 ", "0"},
    {"realValue", "real", "abc", "0"},
    {"angle", "angle", "180", "180"},
    {"angle", "angle", "-90", "-90"},
    {"angle", "angle", "half", "0"},
    {"text", "text", "", ""},
    {"text", "text", "任意 text, 逗号", "任意 text, 逗号"},
    {"wide", nullptr, "宽字符 abc", "宽字符 abc"},
    {"nameValue", nullptr, "Entity12", "Entity12"},
    {"v2", "v2", "1 2", "1 2"},
    {"v2", "v2", "1 2 3", "0 0"},
    {"v3", "v3", "1  2\t3", "1 2 3"},
    {"v3", "v3", "1 2", "0 0 0"},
    {"v3", "v3", "1 2 3 4", "0 0 0"},
    {"v4", "v4", "1 2 3 4", "1 2 3 4"},
    {"colour", "colour", "0.5 0.25 1", "0.5 0.25 1 1"},
    {"colour", "colour", "0.1 0.2 0.3 0.4", "0.1 0.2 0.3 0.4"},
    {"colour", "colour", "1 2", "0 0 0 1"},
    {"rotation", "rotation", "0 1 0 0", "0 1 0 0"},
    {"rotation", "rotation", "1 2", "1 0 0 0"},
};

TEST_F(PropertyTest, TextFormsOverFieldsAndAccessorsAgree)
{
    for (const TextCase& c : kTextCases)
    {
        AllTypes object;
        Property* p = field(c.fieldName);
        p->fromString(c.text, p->getField(&object));
        EXPECT_EQ(p->toString(p->getField(&object)), c.shown) << c.fieldName << " <- '" << c.text << "'";
        if (!c.accessorName)
            continue;
        Accessors owner;
        Property* a = accessor(c.accessorName);
        a->fromString(c.text, a->getField(&owner));
        EXPECT_EQ(a->toString(a->getField(&owner)), c.shown) << c.accessorName << " <- '" << c.text << "'";
    }
}

TEST_F(PropertyTest, RawValuesBehindTheTextForms)
{
    AllTypes object;
    auto set = [&](const char* name, const char* text)
    { field(name)->fromString(text, field(name)->getField(&object)); };
    set("byteValue", "255");
    EXPECT_EQ(uint8_t(object.byteValue), 0xFF);
    set("shortValue", "70000");
    EXPECT_EQ(object.shortValue, 4464);
    set("enumValue", "Centre");
    EXPECT_EQ(object.enumValue, 1);
    set("angle", "180");
    EXPECT_FLOAT_EQ(object.angle.valueRadians(), Math::PI);
    set("wide", "宽");
    EXPECT_EQ(object.wide, u"宽");
    set("flag", "yes");
    EXPECT_EQ(reinterpret_cast<const uint8_t&>(object.flag), 1);

    object.enumValue = 7;
    EXPECT_EQ(field("enumValue")->toString(&object.enumValue), "INVALID");
    object.enumValue = 2;
    EXPECT_EQ(field("enumValue")->toString(&object.enumValue), "Bottom");
}

TEST_F(PropertyTest, EnumeratorLookupsKeepTheFirstEntry)
{
    IntProperty p(0, 0, TVelaName("e"), TVelaName());
    p.addEnumValue("One", 1);
    p.addEnumValue("Uno", 1);
    p.addEnumValue("Three", 3);
    const PropertyEnumTable& table = *p.getEnumTable();
    EXPECT_EQ(IntProperty::findEnumName(table, 1), "One");
    EXPECT_EQ(IntProperty::findEnumName(table, 5), "");
    EXPECT_EQ(IntProperty::findEnumValueByName(table, "Three"), 3);
    EXPECT_EQ(IntProperty::findEnumValueByName(table, "Thre"), 0);
    int32_t value = 1;
    EXPECT_EQ(p.toString(&value), "One");
}

TEST_F(PropertyTest, BitPropertyTouchesOnlyItsMask)
{
    BitProperty p(0, 4, 0, TVelaName("b"), TVelaName());
    uint32_t word = 5;
    EXPECT_EQ(p.toString(&word), "true");
    p.fromString("false", &word);
    EXPECT_EQ(word, 1u);
    p.fromString("1", &word);
    EXPECT_EQ(word, 5u);
    uint32_t target = 0xF0;
    p.copyValue(&word, &target);
    EXPECT_EQ(target, 0xF4u);
    EXPECT_EQ(p.getType(), PT_Bit);
}

TEST_F(PropertyTest, AngleUnitRadiansLeavesNumbersAsTheyAre)
{
    Math::setAngleUnit(Math::AU_RADIAN);
    AllTypes object;
    Property* p = field("angle");
    p->fromString("3", p->getField(&object));
    EXPECT_EQ(object.angle.valueRadians(), 3.0f);
    EXPECT_EQ(p->toString(p->getField(&object)), "3");
    Math::setAngleUnit(Math::AU_DEGREE);
    EXPECT_EQ(p->toString(p->getField(&object)), "171.887");
}

TEST_F(PropertyTest, TypeIdsAndSizes)
{
    struct Case
    {
        const char* name;
        int type;
        size_t size;
    };
    const Case cases[] = {
        {"bits", 1, 4},
        {"flag", 2, 1},
        {"byteValue", 3, 1},
        {"shortValue", 4, 2},
        {"intValue", 5, 4},
        {"realValue", 6, 4},
        {"angle", 7, 4},
        {"text", 8, sizeof(String)},
        {"wide", 8, sizeof(WString)},
        {"nameValue", 9, 8},
        {"object", 11, sizeof(void*)},
        {"shared", 11, sizeof(SharedPtr<VelaObject>)},
        {"v2", 13, 8},
        {"v3", 14, 12},
        {"v4", 15, 16},
        {"colour", 17, 16},
        {"rotation", 19, 16},
        {"euler", 14, 16},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(field(c.name)->getType(), c.type) << c.name;
        EXPECT_EQ(field(c.name)->getSize(), c.size) << c.name;
    }
    EXPECT_EQ(accessor("v3")->getType(), PT_Vector3);
    EXPECT_EQ(accessor("text")->getSize(), sizeof(String));
}

TEST_F(PropertyTest, ValuesMadeByAPropertyGoBackToIt)
{
    AllTypes object;
    object.text = "一个比短字符串缓冲区更长的字符串值";
    for (const char* name : {"intValue", "text", "nameValue", "shared", "v3"})
    {
        Property* p = field(name);
        void* value = p->createValue();
        p->getValue(p->getField(&object), value);
        p->setValue(p->getField(&object), value);
        p->destroyValue(value);
    }
    EXPECT_EQ(object.text, "一个比短字符串缓冲区更长的字符串值");
    field("text")->destroyValue(nullptr);
}

// Struct components

TEST_F(PropertyTest, StructChildrenAddressComponentsAndReportTheStruct)
{
    struct Case
    {
        const char* name;
        const char* children;
    };
    const Case cases[] = {{"v2", "xy"}, {"v3", "xyz"}, {"v4", "xyzw"}, {"colour", "rgba"}, {"rotation", "wxyz"}};
    for (const Case& c : cases)
    {
        for (const char* propertyName : {c.name, static_cast<const char*>(nullptr)})
        {
            // The field property, then its accessor twin.
            Property* p = propertyName ? field(c.name) : accessor(c.name);
            std::string names;
            for (Property* child : p->getChildren())
            {
                names += child->getName().toString();
                EXPECT_EQ(child->getParent(), p);
                EXPECT_EQ(child->getType(), PT_Real);
            }
            EXPECT_EQ(names, c.children) << c.name;
        }
    }

    AllTypes object;
    object.v3 = Vector3(1, 1, 1);
    Property* y = field("v3")->findChild(TVelaName("y"));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->getOffset(), field("v3")->getOffset() + 4);
    y->fromString("2", y->getField(&object));
    VelaObject::notifyPropertyChanged(&object, y);
    EXPECT_EQ(object.v3, Vector3(1, 2, 1));
    EXPECT_EQ(object.changed, std::vector<Property*>{field("v3")});
}

// A notifier that records what it is told.
struct RecordingNotifier : IPropertyNotifier
{
    std::vector<std::pair<VelaObject*, Property*>>* log;
    explicit RecordingNotifier(std::vector<std::pair<VelaObject*, Property*>>* l) : log(l) {}
    void notify(VelaObject* object, Property* property) override { log->push_back({object, property}); }
};

TEST_F(PropertyTest, NestedStructsReportTheOutermostProperty)
{
    Vector4Property outer(0, 0, TVelaName("outer"), TVelaName("X"));
    auto* inner = new Vector2Property(8, 0, TVelaName("inner"), TVelaName(), static_cast<IPropertyNotifier*>(&outer));
    outer.addChild(inner);
    Recorder object;
    VelaObject::notifyPropertyChanged(&object, inner->getChildren()[1]);
    EXPECT_EQ(object.changed, std::vector<Property*>{&outer});

    std::vector<std::pair<VelaObject*, Property*>> told;
    Vector3Property withNotifier(0, 0, TVelaName("p"), TVelaName("X"), new RecordingNotifier(&told));
    VelaObject::notifyPropertyChanged(&object, withNotifier.getChildren()[0]);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, &object);
    EXPECT_EQ(told[0].second, &withNotifier);
    EXPECT_EQ(object.changed.size(), 1u);
}

bool near(const Vector3& a, const Vector3& b)
{
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

TEST_F(PropertyTest, EulerAnglesRoundTripThroughTheQuaternion)
{
    Property* p = field("euler");
    AllTypes object;
    const Vector3 triples[] = {Vector3(10, 20, 30), Vector3(30, 40, 0), Vector3(-120, 45, 170), Vector3(0, 0, 0)};
    for (const Vector3& degrees : triples)
    {
        p->setValue(p->getField(&object), &degrees);
        Vector3 back;
        p->getValue(p->getField(&object), &back);
        EXPECT_TRUE(near(back, degrees)) << degrees.x << " " << degrees.y << " " << degrees.z;
        Vector3 parsed = StringConverter::parseVector3(p->toString(p->getField(&object)));
        EXPECT_TRUE(near(parsed, degrees));
    }
    Vector3 zero(0, 0, 0);
    p->setValue(p->getField(&object), &zero);
    EXPECT_EQ(object.euler, Quaternion(1, 0, 0, 0));

    // One component: 45 degrees about Y on the identity.
    Property* y = p->findChild(TVelaName("y"));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->getType(), PT_Real);
    y->fromString("45", y->getField(&object));
    EXPECT_NEAR(object.euler.w, std::cos(Math::PI / 8), 1e-5f);
    EXPECT_NEAR(object.euler.y, std::sin(Math::PI / 8), 1e-5f);
    EXPECT_NEAR(object.euler.x, 0.0f, 1e-6f);
    EXPECT_NEAR(object.euler.z, 0.0f, 1e-6f);
    EXPECT_EQ(y->toString(y->getField(&object)), "45");

    // The exchange value is three floats, the field four.
    void* value = p->createValue();
    p->getValue(p->getField(&object), value);
    p->destroyValue(value);
}

// Object references and angles

TEST_F(PropertyTest, ObjectTextFormListsThePlainValues)
{
    AllTypes object;
    Property* p = field("object");
    EXPECT_EQ(p->toString(p->getField(&object)), "");
    Part part;
    part.count = 3;
    part.label = "ab";
    object.object = &part;
    EXPECT_EQ(p->toString(p->getField(&object)), "Part,3,ab");
    EXPECT_EQ(static_cast<ObjectProperty*>(p)->getObject(p->getField(&object)), &part);
    object.object = nullptr;
}

// Counts the objects it destroys.
struct CountingTagFactory : TObjectFactory<Tag>
{
    int destroyed = 0;
    void destroyInstance(VelaObject* object) override
    {
        ++destroyed;
        TObjectFactory<Tag>::destroyInstance(object);
    }
};

TEST_F(PropertyTest, ObjectFromTextReplacesTheHeldObject)
{
    CountingTagFactory factory;
    registerVelaFactory(TVelaName("Tag"), &factory);
    AllTypes object;
    Property* p = field("object");
    struct Case
    {
        const char* text;
        const char* name; // of the new object, null for none
    };
    const Case cases[] = {
        {"Tag,first", "first"}, {"Tag,second7", "second7"}, {"Tag", nullptr},
        {"Tag,a,b", nullptr},   {"Recorder,x", nullptr},    {"Tag,,third", "third"}, // empty pieces are dropped
    };
    int expectedDestroyed = 0;
    for (const Case& c : cases)
    {
        bool held = object.object != nullptr;
        p->fromString(c.text, p->getField(&object));
        expectedDestroyed += held ? 1 : 0;
        EXPECT_EQ(factory.destroyed, expectedDestroyed) << c.text;
        if (!c.name)
        {
            EXPECT_EQ(object.object, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(object.object, nullptr) << c.text;
        EXPECT_TRUE(object.object->isKindOf(&Tag::sClassInfo));
        EXPECT_EQ(object.object->getName(), TVelaName(c.name));
    }
    p->fromString("", p->getField(&object));
    registerVelaFactory(TVelaName("Tag"), &registry.tagFactory);
}

TEST_F(PropertyTest, SharedObjectsAreSharedNotCopied)
{
    AllTypes a;
    AllTypes b;
    Property* p = field("shared");
    p->fromString("Tag,t1", p->getField(&a));
    ASSERT_FALSE(a.shared.isNull());
    EXPECT_EQ(a.shared.getUseCount(), 1);
    p->copyValue(p->getField(&a), p->getField(&b));
    EXPECT_EQ(b.shared.get(), a.shared.get());
    EXPECT_EQ(a.shared.getUseCount(), 2);
    EXPECT_EQ(p->toString(p->getField(&b)), "Tag,0");
    p->fromString("Tag", p->getField(&b));
    EXPECT_TRUE(b.shared.isNull());
    EXPECT_EQ(a.shared.getUseCount(), 1);
}

TEST_F(PropertyTest, EmptyObjectFieldSavesNothing)
{
    DataStreamPtr data(new DynamicMemoryDataStream(64));
    StreamSerialiser s(data, StreamSerialiser::ENDIAN_LITTLE, false);
    AllTypes object;
    field("object")->saveValue(field("object")->getField(&object), s);
    field("shared")->saveValue(field("shared")->getField(&object), s);
    EXPECT_EQ(data->tell(), 0u);
}

// Member-function properties and accessors

TEST_F(PropertyTest, WritingOneComponentIsOneGetAndOneSetOfTheWhole)
{
    Accessors owner;
    std::get<Vector3>(owner.values) = Vector3(1, 2, 3);
    Property* y = accessor("v3")->findChild(TVelaName("y"));
    ASSERT_NE(y, nullptr);
    y->fromString("5", y->getField(&owner));
    EXPECT_EQ(owner.gets, 2);
    EXPECT_EQ(owner.sets, 1);
    EXPECT_EQ(std::get<Vector3>(owner.values), Vector3(1, 5, 3));
    VelaObject::notifyPropertyChanged(&owner, y);
    EXPECT_EQ(owner.changed, std::vector<Property*>{accessor("v3")});

    std::get<Quaternion>(owner.values) = Quaternion(1, 0, 0, 0);
    Property* w = accessor("rotation")->getChildren()[0];
    w->fromString("0.5", w->getField(&owner));
    EXPECT_EQ(std::get<Quaternion>(owner.values), Quaternion(0.5f, 0, 0, 0));
}

TEST_F(PropertyTest, NonNumberOnARealAccessorSetsZero)
{
    Accessors owner;
    std::get<float>(owner.values) = 7;
    accessor("real")->fromString("seven", &owner);
    EXPECT_EQ(owner.sets, 1);
    EXPECT_EQ(std::get<float>(owner.values), 0.0f);
}

TEST_F(PropertyTest, AccessorValuesSaveLoadAndCopyThroughTheSetters)
{
    Accessors from;
    from.values = std::make_tuple(true, char(-5), short(-700), 70000, 2.5f, Radian(0.75f), String("串"), Vector2(1, 2),
                                  Vector3(3, 4, 5), Vector4(6, 7, 8, 9), ColourValue(0.1f, 0.2f, 0.3f, 0.4f),
                                  Quaternion(0, 0, 1, 0), SharedPtr<VelaObject>());
    DataStreamPtr data(new DynamicMemoryDataStream(256));
    {
        StreamSerialiser writer(data, StreamSerialiser::ENDIAN_BIG, false);
        from.saveProperties(writer);
    }
    data->seek(0);
    StreamSerialiser reader(data, StreamSerialiser::ENDIAN_BIG, false);
    Accessors to;
    ASSERT_TRUE(to.loadProperties(reader));
    EXPECT_EQ(to.values, from.values);

    Accessors copy;
    from.copyPropertiesTo(&copy);
    EXPECT_EQ(copy.values, from.values);
    EXPECT_EQ(copy.sets, int(names.size()));
}

TEST_F(PropertyTest, ValueExchangeGoesThroughTheAccessor)
{
    Accessors owner;
    Property* v = accessor("v2");
    Vector2 in(4, 5);
    v->setValue(v->getField(&owner), &in);
    EXPECT_EQ(std::get<Vector2>(owner.values), in);
    Vector2 out;
    v->getValue(v->getField(&owner), &out);
    EXPECT_EQ(out, in);
    Property* text = accessor("text");
    void* value = text->createValue();
    *static_cast<String*>(value) = "值";
    text->setValue(text->getField(&owner), value);
    text->destroyValue(value);
    EXPECT_EQ(std::get<String>(owner.values), "值");
}

TEST_F(PropertyTest, SharedObjectThroughAnAccessorKeepsItsCount)
{
    Accessors owner;
    SharedPtr<VelaObject> held(new Tag());
    std::get<SharedPtr<VelaObject>>(owner.values) = held;
    EXPECT_EQ(held.getUseCount(), 2);
    auto* p = static_cast<ObjectProperty*>(accessor("shared"));
    EXPECT_EQ(p->getObject(p->getField(&owner)), held.get());
    EXPECT_EQ(held.getUseCount(), 2);
    p->fromString("Tag,fresh", p->getField(&owner));
    EXPECT_EQ(held.getUseCount(), 1);
    ASSERT_FALSE(std::get<SharedPtr<VelaObject>>(owner.values).isNull());
    EXPECT_EQ(std::get<SharedPtr<VelaObject>>(owner.values)->getName(), TVelaName("fresh"));
    EXPECT_EQ(std::get<SharedPtr<VelaObject>>(owner.values).getUseCount(), 1);
}

// Form 4: one accessor pair serving several properties, told apart by the property.
class Bag : public VelaObject
{
public:
    std::map<TVelaName, float> values;
    const float& get(const Property* property) const { return values.at(property->getName()); }
    void set(const Property* property, const float& value) { values[property->getName()] = value; }
};

TEST_F(PropertyTest, SharedAccessorPairTellsPropertiesApart)
{
    std::unique_ptr<Property> a(createMemberFunctionProperty<RealProperty, float>(TVelaName("a"), TVelaName("Bag"),
                                                                                  nullptr, &Bag::set, &Bag::get));
    std::unique_ptr<Property> b(createMemberFunctionProperty<RealProperty, float>(TVelaName("b"), TVelaName("Bag"),
                                                                                  nullptr, &Bag::set, &Bag::get));
    Bag bag;
    bag.values[TVelaName("a")] = 0;
    bag.values[TVelaName("b")] = 0;
    a->fromString("1.5", &bag);
    b->fromString("2.5", &bag);
    EXPECT_EQ(bag.values[TVelaName("a")], 1.5f);
    EXPECT_EQ(b->toString(&bag), "2.5");
}

TEST(ClassPropertyValue, ConstReferenceGetterHandsBackACopy)
{
    using Accessor = ClassPropertyValue<GetClassPolicy<Accessors>, String, decltype(&Accessors::getText),
                                        decltype(&Accessors::setText), GetSetFunctionType<0>>;
    Accessor value(&Accessors::getText, &Accessors::setText);
    Accessors owner;
    std::get<String>(owner.values) = "before";
    String got = value.get(nullptr, &owner);
    std::get<String>(owner.values) = "after";
    EXPECT_EQ(got, "before");
    // Form 0 ignores the property.
    IntProperty any(0, 0, TVelaName("any"), TVelaName());
    EXPECT_EQ(value.get(&any, &owner), "after");
    value.set(&any, &owner, String(100, 'x'));
    EXPECT_EQ(std::get<String>(owner.values), String(100, 'x'));
}

TEST(ClassPropertyValue, SharedPointerReferencesComeAndGo)
{
    using Ptr = SharedPtr<VelaObject>;
    using Accessor = ClassPropertyValue<GetClassPolicy<Accessors>, Ptr, decltype(&Accessors::get<Ptr>),
                                        decltype(&Accessors::set<Ptr>), GetSetFunctionType<0>>;
    Accessor value(&Accessors::get<Ptr>, &Accessors::set<Ptr>);
    Accessors owner;
    Ptr mine(new Tag());
    value.set(nullptr, &owner, mine);
    EXPECT_EQ(mine.getUseCount(), 2); // the caller's and the stored one
    {
        Ptr got = value.get(nullptr, &owner);
        EXPECT_EQ(mine.getUseCount(), 3);
    }
    EXPECT_EQ(mine.getUseCount(), 2);
}

// A sub-value accessor over a counting accessor of a Vector2.
struct CountingVector2 : PropertyValue<Vector2>
{
    mutable Vector2 value{1, 2};
    mutable int gets = 0;
    mutable int sets = 0;
    mutable std::vector<Vector2> written;
    Vector2 get(const Property*, void*) const override
    {
        ++gets;
        return value;
    }
    void set(const Property*, void*, Vector2 v) const override
    {
        ++sets;
        written.push_back(v);
        value = v;
    }
};

TEST(SubPropertyValue, ReadModifyWriteOfTheWhole)
{
    CountingVector2 whole;
    RealProperty parent(0, 0, TVelaName("p"), TVelaName());
    auto* child = new RealProperty(4, 0, TVelaName("y"), TVelaName());
    parent.addChild(child);
    {
        SubPropertyValue<Vector2, float, SubValuePolicy<Vector2, float, 1>> y(&whole);
        y.set(child, nullptr, 5.0f);
        EXPECT_EQ(whole.gets, 1);
        EXPECT_EQ(whole.sets, 1);
        EXPECT_EQ(whole.written, std::vector<Vector2>{Vector2(1, 5)});
        EXPECT_EQ(y.get(child, nullptr), 5.0f);
    }
    EXPECT_EQ(whole.get(nullptr, nullptr), Vector2(1, 5)); // still usable
    Quaternion q(1, 2, 3, 4);
    EXPECT_EQ((SubValuePolicy<Quaternion, float, 0>::get(q)), 1.0f);
}

// Property sets and the registry

TEST_F(PropertyTest, CollectingLeavesHiddenOutAndAppendsTheBases)
{
    std::vector<Property*> own;
    registry.system.collectProperties(TVelaName("AllTypes"), false, own);
    std::vector<Property*> all;
    registry.system.collectProperties(TVelaName("AllTypes"), true, all);
    EXPECT_EQ(all.size(), own.size() + 1);
    EXPECT_EQ(all.back(), registry.property("ReflectBase", "baseInt"));
    for (Property* p : all)
        EXPECT_NE(p->getName(), TVelaName("hidden"));
    std::vector<Property*> byRecord;
    registry.system.collectProperties(&AllTypes::sClassInfo, true, byRecord);
    EXPECT_EQ(byRecord, all);

    // Every own property hidden: only the base's are left.
    auto* hiddenOnly = new PropertySet(TVelaName("HiddenOnly"), TVelaName("ReflectBase"));
    hiddenOnly->addProperty(new IntProperty(0, PF_HIDDEN, TVelaName("h"), TVelaName("HiddenOnly")));
    registry.system.registerPropertySet(hiddenOnly);
    std::vector<Property*> rest;
    registry.system.collectProperties(TVelaName("HiddenOnly"), true, rest);
    EXPECT_EQ(rest, std::vector<Property*>{registry.property("ReflectBase", "baseInt")});
}

TEST_F(PropertyTest, FindPropertyWalksTwoLevelsOfBases)
{
    auto* middle = new PropertySet(TVelaName("Middle"), TVelaName("ReflectBase"));
    registry.system.registerPropertySet(middle);
    auto* leaf = new PropertySet(TVelaName("Leaf"), TVelaName("Middle"));
    registry.system.registerPropertySet(leaf);
    EXPECT_EQ(leaf->findProperty(TVelaName("baseInt")), registry.property("ReflectBase", "baseInt"));
    EXPECT_EQ(leaf->findOwnProperty(TVelaName("baseInt")), nullptr);
    auto* orphan = new PropertySet(TVelaName("Orphan"), TVelaName("NoSuchBase"));
    registry.system.registerPropertySet(orphan);
    EXPECT_EQ(orphan->findProperty(TVelaName("baseInt")), nullptr);
    auto* loop = new PropertySet(TVelaName("Loop"), TVelaName("Loop"));
    registry.system.registerPropertySet(loop);
    EXPECT_EQ(loop->findProperty(TVelaName("baseInt")), nullptr);
}

TEST_F(PropertyTest, SecondSetForAClassIsRefused)
{
    PropertySet* first = registry.system.getPropertySet(TVelaName("Part"));
    std::unique_ptr<PropertySet> second(new PropertySet(TVelaName("Part")));
    try
    {
        registry.system.registerPropertySet(second.get());
        FAIL() << "no exception";
    }
    catch (const ItemIdentityException& e)
    {
        EXPECT_EQ(e.getNumber(), 4);
        EXPECT_EQ(e.getDescription().rfind("重复的类型", 0), 0u);
        EXPECT_NE(e.getDescription().find("Part"), String::npos);
        EXPECT_EQ(e.getSource(), "PropertySystem::registerPropertySet");
    }
    EXPECT_EQ(registry.system.getPropertySet(TVelaName("Part")), first);
    registry.system.unregisterPropertySet(TVelaName("Part"));
    EXPECT_EQ(registry.system.getPropertySet(TVelaName("Part")), nullptr);
    registry.system.unregisterPropertySet(TVelaName("Part"));
}

TEST_F(PropertyTest, RemovingAPropertyKeepsItAlive)
{
    PropertySet* set = registry.system.getPropertySet(TVelaName("Tag"));
    std::unique_ptr<Property> value(set->findOwnProperty(TVelaName("value")));
    set->removeProperty(TVelaName("value"));
    EXPECT_EQ(set->findOwnProperty(TVelaName("value")), nullptr);
    EXPECT_EQ(value->getPropertySet(), set);
}

} // namespace
