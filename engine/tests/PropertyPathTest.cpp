// Property paths: parsing and printing, resolving into struct components, container elements and referenced
// objects, bad paths reported in the log, and text access with the change reported.
#include "FieldOffset.h"
#include "VelaLogCapture.h"

#include "vela/BaseArrayProperty.h"
#include "vela/BasicProperties.h"
#include "vela/ObjectProperty.h"
#include "vela/PropertyPath.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/SharedPtr.h"
#include "vela/StringConverter.h"
#include "vela/StructProperty.h"
#include "vela/VelaObject.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <vector>

using namespace Vela;

namespace PathTest
{

class Recording : public VelaObject
{
public:
    void onPropertyChanged(Property* property) override { changed.push_back(property); }
    std::vector<Property*> changed;
};

class Material : public Recording
{
public:
    VELA_DECLARE_CLASS()
    ColourValue diffuse;
    float shininess = 0;
};

class Scene : public Recording
{
public:
    VELA_DECLARE_CLASS()
    int32_t count = 0;
    int32_t watched = 0;
    Vector3 position;
    Material* material = nullptr;
    SharedPtr<VelaObject> shared;
    std::vector<int32_t> list;
    std::map<TVelaName, int32_t> map;
    std::vector<Material*> items;
};

// A vector of elements described by an element property; positions only.
template <class T>
class VectorProperty : public BaseArrayProperty
{
public:
    VectorProperty(int32_t offset, const char* name, Property* element)
        : BaseArrayProperty(offset, 0, TVelaName(name), TVelaName("PathScene"), nullptr, element)
    {
    }
    void fromString(const String&, void*) const override {}
    String toString(const void* field) const override { return StringConverter::toString(unsigned(vec(field).size())); }
    size_t getSize() const override { return sizeof(std::vector<T>); }
    void saveValue(const void*, StreamSerialiser&) const override {}
    void loadValue(void*, StreamSerialiser&) const override {}
    void addElement(void* container, const String&, const String&) override { vec(container).emplace_back(); }
    void removeElementAt(void* container, uint32_t index) override
    {
        if (index < vec(container).size())
            vec(container).erase(vec(container).begin() + index);
    }
    uint32_t getElementCount(const void* container) const override { return uint32_t(vec(container).size()); }
    void clearElements(void* container) override { vec(container).clear(); }
    void* getElementAt(void* container, uint32_t index) override
    {
        return index < vec(container).size() ? &vec(container)[index] : nullptr;
    }

private:
    static std::vector<T>& vec(void* field) { return *static_cast<std::vector<T>*>(field); }
    static const std::vector<T>& vec(const void* field) { return *static_cast<const std::vector<T>*>(field); }
};

// A map from names to ints with a name key property.
class NameMapProperty : public BaseArrayProperty
{
public:
    explicit NameMapProperty(int32_t offset)
        : BaseArrayProperty(offset, 0, TVelaName("map"), TVelaName("PathScene"), nullptr,
                            new IntProperty(0, 0, TVelaName(), TVelaName()),
                            new NameProperty(0, 0, TVelaName(), TVelaName()))
    {
    }
    void fromString(const String&, void*) const override {}
    String toString(const void*) const override { return String(); }
    size_t getSize() const override { return sizeof(Map); }
    void saveValue(const void*, StreamSerialiser&) const override {}
    void loadValue(void*, StreamSerialiser&) const override {}
    void addElement(void*, const String&, const String&) override {}
    void removeElementAt(void*, uint32_t) override {}
    uint32_t getElementCount(const void* container) const override
    {
        return uint32_t(static_cast<const Map*>(container)->size());
    }
    void clearElements(void* container) override { static_cast<Map*>(container)->clear(); }
    void* getElementAt(void* container, uint32_t index) override
    {
        Map& map = *static_cast<Map*>(container);
        if (index >= map.size())
            return nullptr;
        auto it = map.begin();
        std::advance(it, index);
        return &it->second;
    }
    void* findElement(void* container, const void* key) override
    {
        Map& map = *static_cast<Map*>(container);
        auto it = map.find(*static_cast<const TVelaName*>(key));
        return it == map.end() ? nullptr : &it->second;
    }

private:
    using Map = std::map<TVelaName, int32_t>;
};

class CountingNotifier : public IPropertyNotifier
{
public:
    explicit CountingNotifier(int& calls) : calls(calls) {}
    void notify(VelaObject*, Property*) override { ++calls; }
    int& calls;
};

} // namespace PathTest

VELA_IMPLEMENT_CLASS(PathTest::Material, "PathMaterial", Vela::VelaObject);
VELA_IMPLEMENT_CLASS(PathTest::Scene, "PathScene", Vela::VelaObject);

namespace
{

using namespace PathTest;

class PropertyPathTest : public ::testing::Test
{
protected:
    PropertyPathTest()
    {
        const TVelaName mat("PathMaterial");
        auto* materialSet = new PropertySet(mat);
        materialSet->addProperty(new ColourProperty(offsetIn(&Material::diffuse), 0, TVelaName("diffuse"), mat));
        materialSet->addProperty(new RealProperty(offsetIn(&Material::shininess), 0, TVelaName("shininess"), mat));
        system.registerPropertySet(materialSet);

        const TVelaName sc("PathScene");
        auto* sceneSet = new PropertySet(sc);
        sceneSet->addProperty(new IntProperty(offsetIn(&Scene::count), 0, TVelaName("count"), sc));
        sceneSet->addProperty(
            new IntProperty(offsetIn(&Scene::watched), 0, TVelaName("watched"), sc, new CountingNotifier(notified)));
        sceneSet->addProperty(new Vector3Property(offsetIn(&Scene::position), 0, TVelaName("position"), sc));
        sceneSet->addProperty(new ObjectProperty(offsetIn(&Scene::material), 0, TVelaName("material"), sc));
        sceneSet->addProperty(new ObjectPtrProperty(offsetIn(&Scene::shared), 0, TVelaName("shared"), sc));
        sceneSet->addProperty(new VectorProperty<int32_t>(offsetIn(&Scene::list), "list",
                                                          new IntProperty(0, 0, TVelaName(), TVelaName())));
        sceneSet->addProperty(new NameMapProperty(offsetIn(&Scene::map)));
        sceneSet->addProperty(new VectorProperty<Material*>(offsetIn(&Scene::items), "items",
                                                            new ObjectProperty(0, 0, TVelaName(), TVelaName())));
        system.registerPropertySet(sceneSet);

        scene.material = &material;
        scene.list = {10, 11, 12, 13};
        scene.map[TVelaName("abc")] = 7;
        scene.map[TVelaName("def")] = 8;
        scene.items = {&first, &second};
        scene.shared = SharedPtr<VelaObject>(new Material());
    }

    struct Resolved
    {
        bool ok = false;
        VelaObject* owner = nullptr;
        void* value = nullptr;
        Property* property = nullptr;
    };
    Resolved resolve(const PropertyPath& path)
    {
        Resolved r;
        r.ok = path.resolve(&scene, r.owner, r.value, r.property);
        return r;
    }

    CapturedLog log;
    PropertySystem system;
    int notified = 0;
    Scene scene;
    Material material;
    Material first;
    Material second;
};

TEST(PropertyPathParse, ElementsAndTextForm)
{
    struct Case
    {
        const char* text;
        std::vector<String> names;
        std::vector<String> keys; // "-" for no index
        const char* printed;
    };
    const Case cases[] = {
        {"count", {"count"}, {"-"}, "count"},
        {"position.y", {"position", "y"}, {"-", "-"}, "position.y"},
        {"a..b", {"a", "b"}, {"-", "-"}, "a.b"},
        {".a.", {"a"}, {"-"}, "a"},
        {"list[3].x", {"list", "x"}, {"3", "-"}, "list[3].x"},
        {"map[abc]", {"map"}, {"abc"}, "map[abc]"},
        {"m[a][b]", {"m[a]"}, {"b"}, "m[a][b]"},
        {"open[", {"open["}, {"-"}, "open["},
        {"x]", {"x]"}, {"-"}, "x]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        PropertyPath path(c.text);
        ASSERT_EQ(path.getNames(), c.names);
        for (size_t i = 0; i < c.keys.size(); ++i)
        {
            const PropertyIndex& index = path.getIndices()[i];
            if (c.keys[i] == "-")
                EXPECT_EQ(index.kind, PropertyIndex::NONE);
            else
            {
                // Digits included, an index parsed from text is a key.
                EXPECT_EQ(index.kind, PropertyIndex::KEY);
                EXPECT_EQ(index.key, c.keys[i]);
                EXPECT_EQ(index.number, 0);
            }
        }
        EXPECT_EQ(path.toString(), c.printed);
    }
}

TEST(PropertyPathParse, BuiltPathsPrintAndEdit)
{
    PropertyPath path;
    path.append("list", 3);
    path.append("x");
    path.append("map", String("k"));
    EXPECT_EQ(path.toString(), "list[3].x.map[k]");
    EXPECT_EQ(path.elementToString(0), "list[3]");
    EXPECT_EQ(path.elementToString(3), "");
    path.remove(7);
    EXPECT_EQ(path.size(), 3u);
    path.remove(1);
    EXPECT_EQ(path.toString(), "list[3].map[k]");
    path.setPath("a.b");
    EXPECT_EQ(path.toString(), "a.b");
    path.clear();
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(path.getIndices().size(), 0u);
}

TEST_F(PropertyPathTest, AssignedElementsSelectByNumberOrKey)
{
    PropertyPath path("position");
    path.setElement(0, PropertyIndex::NUMBER, 2, String());
    path.setElement(5, PropertyIndex::NUMBER, 0, String()); // past the end: nothing
    EXPECT_EQ(path.toString(), "position[2]");
    EXPECT_EQ(resolve(path).value, &scene.position.z);
    // A compound has as many members as components: the count itself selects nothing.
    path.setElement(0, PropertyIndex::NUMBER, 3, String());
    EXPECT_FALSE(resolve(path).ok);
    // A numeric key picks a position in a container without key converter.
    PropertyPath element("list");
    element.setElement(0, PropertyIndex::KEY, 0, "3");
    EXPECT_EQ(resolve(element).value, &scene.list[3]);
}

TEST_F(PropertyPathTest, EmptyTextAndEmptyPathAreLogged)
{
    PropertyPath path("");
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(log.collector().contains("路径不能为空"));
    EXPECT_FALSE(resolve(path).ok);
    EXPECT_TRUE(log.collector().contains("parsePath时路径为空"));
    EXPECT_EQ(PropertyPath::getProperty(&scene, ""), nullptr);
}

TEST_F(PropertyPathTest, ResolvesFieldsComponentsElementsAndReferences)
{
    Material* sharedMaterial = static_cast<Material*>(scene.shared.get());
    struct Case
    {
        PropertyPath path;
        VelaObject* owner;
        void* value;
        const char* property; // null: an element without a name
    };
    PropertyPath appended;
    appended.append("position", 2);
    PropertyPath componentByNumber;
    componentByNumber.append("material");
    componentByNumber.append("diffuse", 3);
    const Case cases[] = {
        {PropertyPath("count"), &scene, &scene.count, "count"},
        {PropertyPath("position.y"), &scene, &scene.position.y, "y"},
        {appended, &scene, &scene.position.z, "z"},
        {PropertyPath("position[1]"), &scene, &scene.position.y, "y"},
        {PropertyPath("position[z]"), &scene, &scene.position.z, "z"},
        {PropertyPath("material"), &scene, &scene.material, "material"},
        {PropertyPath("material.diffuse"), &material, &material.diffuse, "diffuse"},
        {PropertyPath("material.diffuse.b"), &material, &material.diffuse.b, "b"},
        {componentByNumber, &material, &material.diffuse.a, "a"},
        {PropertyPath("shared.shininess"), sharedMaterial, &sharedMaterial->shininess, "shininess"},
        {PropertyPath("list[3]"), &scene, &scene.list[3], nullptr},
        {PropertyPath("map[def]"), &scene, &scene.map[TVelaName("def")], nullptr},
        {PropertyPath("items[1].shininess"), &second, &second.shininess, "shininess"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.toString());
        Resolved r = resolve(c.path);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.owner, c.owner);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.property->getName(), c.property ? TVelaName(c.property) : TVelaName());
    }
    // A container step hands over to the element property.
    EXPECT_EQ(resolve(PropertyPath("list[0]")).property->getParent()->getName(), TVelaName("list"));
}

TEST_F(PropertyPathTest, BadPathsFailWithALogLine)
{
    struct Case
    {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"nothing", "解析属性路径“nothing”时找不到属性名:nothing"},
        {"material.bogus", "时找不到属性名:bogus"},
        // A component the value does not have must not leave the walk on the whole value.
        {"position.w", "解析属性路径“position.w”时找不到属性名:w"},
        {"count.x", "时找不到属性名:x"},
        {"count[0]", "解析属性路径“count[0]”时找不到属性索引:count[0]"},
        {"list[4]", "时找不到属性索引:list[4]"},
        {"list[-1]", "时找不到属性索引:list[-1]"},
        {"map[zzz]", "时找不到属性索引:map[zzz]"},
        {"position[3]", "时找不到属性索引:position[3]"},
        {"position[q]", "时找不到属性索引:position[q]"},
        {"items[2].shininess", "时找不到属性索引:items[2]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        log.collector().clear();
        EXPECT_FALSE(resolve(PropertyPath(c.path)).ok);
        EXPECT_TRUE(log.collector().contains(c.logged));
        for (const LoggedMessage& m : log.collector().messages())
            EXPECT_EQ(m.level, LML_WARNING);
    }
    // A missing referenced object ends the walk as well.
    scene.material = nullptr;
    EXPECT_FALSE(resolve(PropertyPath("material.diffuse")).ok);
    PropertyPath negative;
    negative.append("position", -1);
    EXPECT_FALSE(resolve(negative).ok);
    VelaObject* owner;
    void* value;
    Property* property;
    EXPECT_FALSE(PropertyPath("count").resolve(nullptr, owner, value, property));
}

TEST_F(PropertyPathTest, TextAccessReportsTheChange)
{
    String text;
    scene.count = 7;
    ASSERT_TRUE(PropertyPath::getValueAsString(&scene, "count", text));
    EXPECT_EQ(text, "7");
    EXPECT_FALSE(PropertyPath::getValueAsString(&scene, "missing", text));

    // A component changed: the vector property is reported to the owner.
    ASSERT_TRUE(scene.setPropertyFromString("position.y", "5"));
    EXPECT_EQ(scene.position, Vector3(0, 5, 0));
    ASSERT_EQ(scene.changed.size(), 1u);
    EXPECT_EQ(scene.changed[0]->getName(), TVelaName("position"));

    // A referenced object's property: reported to that object.
    ASSERT_TRUE(scene.setPropertyFromString("material.shininess", "0.5"));
    EXPECT_FLOAT_EQ(material.shininess, 0.5f);
    ASSERT_EQ(material.changed.size(), 1u);
    EXPECT_EQ(material.changed[0]->getName(), TVelaName("shininess"));

    // A property with a notifier tells the notifier only.
    ASSERT_TRUE(scene.setPropertyFromString("watched", "3"));
    EXPECT_EQ(scene.watched, 3);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(scene.changed.size(), 1u);

    ASSERT_TRUE(scene.getPropertyAsString("material.diffuse.g", text));
    EXPECT_EQ(text, "1");
    EXPECT_FALSE(scene.setPropertyFromString("position.w", "9"));
    EXPECT_EQ(scene.position, Vector3(0, 5, 0));
    EXPECT_EQ(PropertyPath::getProperty(&scene, "list[2]")->getType(), PT_Int);
}

TEST_F(PropertyPathTest, FullNamesFollowTheParents)
{
    EXPECT_EQ(PropertyPath::getPropertyFullName(PropertyPath::getProperty(&scene, "position.y")), "position.y");
    EXPECT_EQ(PropertyPath::getPropertyFullName(PropertyPath::getProperty(&scene, "count")), "count");
    EXPECT_EQ(PropertyPath::getPropertyFullName(PropertyPath::getProperty(&scene, "material.diffuse.r")), "diffuse.r");
}

} // namespace
