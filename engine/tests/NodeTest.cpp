// Nodes: local and derived transforms, the hierarchy and its failures, the dirty-flag protocol with changes made
// during an update, world values set directly, and the object-stream record.
#include "vela/Node.h"
#include "vela/Exception.h"
#include "vela/ObjectFactory.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Vela;

namespace
{

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Quaternion yawQuat(float degrees)
{
    return Quaternion(Radian(Degree(degrees)), Vector3::UNIT_Y);
}

template <class E>
std::string messageOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const E& e)
    {
        return e.getDescription();
    }
    return "<no exception>";
}

} // namespace

TEST(NodeTest, UnnamedNodesCountFromOneWhateverNamedOnesAreMadeBetween)
{
    // Other tests of this program may have made unnamed nodes; the counter runs on from there.
    Node first;
    Node named(TVelaName("Named"));
    Node second;
    const std::string a = first.getName().toString(), b = second.getName().toString();
    ASSERT_EQ(a.rfind("Unnamed_", 0), 0u);
    EXPECT_EQ(std::stoi(b.substr(8)), std::stoi(a.substr(8)) + 1);
}

struct DerivedCase
{
    const char* label;
    Vector3 parentPos;
    Quaternion parentRot;
    Vector3 parentScale;
    bool inheritRot, inheritScale;
    Vector3 childPos;
    Vector3 expectPos;
    Vector3 expectScale;
};

TEST(NodeTest, DerivedTransformsFollowTheParentWhateverTheInheritFlags)
{
    const DerivedCase cases[] = {
        {"plain", {1, 2, 3}, Quaternion::IDENTITY, {1, 1, 1}, true, true, {1, 0, 0}, {2, 2, 3}, {1, 1, 1}},
        {"scaled", {0, 0, 0}, Quaternion::IDENTITY, {2, 2, 2}, true, true, {1, 0, 0}, {2, 0, 0}, {2, 2, 2}},
        {"scale not inherited",
         {0, 0, 0},
         Quaternion::IDENTITY,
         {2, 2, 2},
         true,
         false,
         {1, 0, 0},
         {2, 0, 0},
         {1, 1, 1}},
        {"rotated", {5, 0, 0}, yawQuat(90), {2, 2, 2}, true, true, {1, 0, 0}, {5, 0, -2}, {2, 2, 2}},
        {"rotation not inherited", {5, 0, 0}, yawQuat(90), {1, 1, 1}, false, true, {1, 0, 0}, {5, 0, -1}, {1, 1, 1}},
    };
    for (const DerivedCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Node parent, child;
        parent.setPosition(c.parentPos);
        parent.setOrientation(c.parentRot);
        parent.setScale(c.parentScale);
        parent.addChild(&child);
        child.setPosition(c.childPos);
        child.setInheritOrientation(c.inheritRot);
        child.setInheritScale(c.inheritScale);
        parent._update(true, false);
        expectNear(child._getDerivedPosition(), c.expectPos);
        expectNear(child._getDerivedScale(), c.expectScale);
        const Quaternion expectRot = c.inheritRot ? c.parentRot : Quaternion::IDENTITY;
        EXPECT_TRUE(child._getDerivedOrientation().equals(expectRot, Radian(1e-3f)));
        parent.removeChild(&child);
    }
}

TEST(NodeTest, RootDerivedValuesEqualLocalOnesAndFullTransformIsScaleRotateTranslate)
{
    Node n;
    n.setPosition(1, 2, 3);
    n.setScale(2, 3, 4);
    n.setOrientation(yawQuat(90));
    n._update(true, false);
    expectNear(n._getDerivedPosition(), {1, 2, 3});
    const Matrix4& m = n._getFullTransform();
    expectNear(m * Vector3(1, 0, 0), Vector3(1, 2, 3) + Vector3(0, 0, -2));
    expectNear(m.getTrans(), {1, 2, 3});
}

TEST(NodeTest, HierarchyFailuresLeaveNodesUnchanged)
{
    Node parent(TVelaName("P")), other(TVelaName("O")), child(TVelaName("C"));
    parent.addChild(&child);
    EXPECT_EQ(messageOf<InvalidParametersException>([&] { other.addChild(&child); }),
              "Node 'C' already was a child of 'P'.");
    EXPECT_EQ(child.getParent(), &parent);
    EXPECT_EQ(other.numChildren(), 0);

    EXPECT_EQ(messageOf<ItemIdentityException>([&] { parent.getChild(TVelaName("Missing")); }),
              "Child node named Missing does not exist.");
    EXPECT_EQ(messageOf<ItemIdentityException>([&] { parent.removeChild(TVelaName("Missing")); }),
              "Child node named Missing does not exist.");
    EXPECT_EQ(parent.getChild(uint16_t(1)), nullptr);
    EXPECT_EQ(messageOf<InvalidParametersException>([&] { parent.removeChild(uint16_t(1)); }),
              "Child index out of bounds.");
    // Removing a node that is not this node's child answers it and unlinks nothing.
    EXPECT_EQ(other.removeChild(&child), &child);
    EXPECT_EQ(child.getParent(), &parent);
    EXPECT_EQ(parent.removeChild(static_cast<Node*>(nullptr)), nullptr);

    // A second child of the same name is refused: it must not name a parent that does not list it.
    Node twin(TVelaName("C"));
    EXPECT_THROW(parent.addChild(&twin), InvalidParametersException);
    EXPECT_EQ(twin.getParent(), nullptr);
    EXPECT_EQ(parent.getChild(TVelaName("C")), &child);

    // Neither a node nor its ancestor can go below it.
    EXPECT_EQ(messageOf<InvalidParametersException>([&] { child.addChild(&parent); }),
              "Node 'P' cannot become a child of its own descendant 'C'.");
    EXPECT_THROW(child.addChild(&child), InvalidParametersException);
    EXPECT_EQ(child.numChildren(), 0);
    EXPECT_EQ(parent.getParent(), nullptr);
}

TEST(NodeTest, ChildrenAreOrderedByInternedNameAndIndexed)
{
    Node parent;
    // Texts interned in this order sort in this order, not alphabetically.
    Node z(TVelaName("NodeTestOrderZulu")), a(TVelaName("NodeTestOrderAlpha")), m(TVelaName("NodeTestOrderMike"));
    parent.addChild(&a);
    parent.addChild(&m);
    parent.addChild(&z);
    EXPECT_EQ(parent.getChild(uint16_t(0)), &z);
    EXPECT_EQ(parent.getChild(uint16_t(1)), &a);
    EXPECT_EQ(parent.getChild(uint16_t(2)), &m);
    EXPECT_EQ(parent.getChild(uint16_t(3)), nullptr);
    EXPECT_EQ(parent.removeChild(uint16_t(1)), &a);
    EXPECT_EQ(a.getParent(), nullptr);
    EXPECT_EQ(parent.numChildren(), 2);
}

TEST(NodeTest, DirtyProtocolTouchesOnlyChangedBranches)
{
    Node root, left, right, leaf;
    root.addChild(&left);
    root.addChild(&right);
    left.addChild(&leaf);
    root._update(true, false);
    EXPECT_FALSE(leaf.getNeedParentUpdate());

    leaf.setPosition(1, 0, 0);
    EXPECT_TRUE(leaf.getNeedParentUpdate());
    EXPECT_EQ(left.getChildrenToUpdate().count(&leaf), 1u);
    EXPECT_EQ(root.getChildrenToUpdate().count(&left), 1u);
    EXPECT_EQ(root.getChildrenToUpdate().count(&right), 0u);
    EXPECT_TRUE(leaf.isParentNotified());

    root._update(true, false);
    EXPECT_FALSE(leaf.getNeedParentUpdate());
    EXPECT_TRUE(root.getChildrenToUpdate().empty());
    expectNear(leaf._getDerivedPosition(), {1, 0, 0});

    // A pending child request is withdrawn up the path when cancelled.
    leaf.setPosition(2, 0, 0);
    left.removeChild(&leaf);
    EXPECT_TRUE(left.getChildrenToUpdate().empty());
    EXPECT_EQ(root.getChildrenToUpdate().count(&left), 0u);
}

// Moves another node from inside an update, as a listener of the game might.
class MovingListener : public Node::Listener
{
public:
    Node* target = nullptr;
    int moves = 3;
    void nodeUpdated(const Node*) override
    {
        for (int i = 0; i < moves; ++i)
            target->setPosition(float(i + 1), 0, 0);
    }
};

TEST(NodeTest, ChangesDuringAnUpdateAreQueuedOnceAndReplayed)
{
    Node root, a, b;
    root.addChild(&a);
    root.addChild(&b);
    root._update(true, false);

    MovingListener moving;
    moving.target = &b;
    a.setListener(&moving);
    a.setPosition(5, 0, 0);
    root._update(true, false);
    a.setListener(nullptr);

    const auto& queued = Node::getQueuedUpdates();
    EXPECT_EQ(std::count(queued.begin(), queued.end(), &b), 1);
    EXPECT_TRUE(b.isQueuedForUpdate());
    // The value is stored, but the tree was not told.
    EXPECT_EQ(b.getPosition(), Vector3(3, 0, 0));
    EXPECT_TRUE(root.getChildrenToUpdate().empty());

    Node::processQueuedUpdates();
    EXPECT_FALSE(b.isQueuedForUpdate());
    EXPECT_EQ(root.getChildrenToUpdate().count(&b), 1u);
    root._update(true, false);
    expectNear(b._getDerivedPosition(), {3, 0, 0});
}

TEST(NodeTest, DestroyingAQueuedNodeTakesItOffTheList)
{
    Node root;
    auto* first = new Node();
    auto* second = new Node();
    Node third;
    for (Node* n : {first, second, &third})
        root.addChild(n);
    root._update(true, false);
    // Queue all three as an update would.
    Node::queueNeedUpdate(first);
    Node::queueNeedUpdate(second);
    Node::queueNeedUpdate(&third);
    const size_t before = Node::getQueuedUpdates().size();
    delete first;
    const auto& queued = Node::getQueuedUpdates();
    ASSERT_EQ(queued.size(), before - 1);
    // The last entry took the destroyed one's place.
    EXPECT_EQ(std::find(queued.begin(), queued.end(), &third) + 1, std::find(queued.begin(), queued.end(), second));
    Node::processQueuedUpdates();
    delete second;
}

// Calls an operation refused inside an update from the node's own listener.
class RefusingListener : public Node::Listener
{
public:
    Node* self = nullptr;
    std::function<void()> call;
    std::string caught;
    void nodeUpdated(const Node*) override
    {
        try
        {
            call();
        }
        catch (const InvalidStateException& e)
        {
            caught = e.getDescription();
        }
    }
};

TEST(NodeTest, RemovalsAndCancelsInsideTheNodesOwnUpdateAreRefused)
{
    Node parent(TVelaName("Updating")), child(TVelaName("Kid"));
    parent.addChild(&child);
    RefusingListener refusing;
    refusing.self = &parent;
    parent.setListener(&refusing);

    refusing.call = [&] { parent.removeAllChildren(); };
    parent.setPosition(1, 0, 0);
    parent._update(true, false);
    EXPECT_EQ(refusing.caught, "正在更新过程中删除节点是不允许的，updating Node[Updating]");

    refusing.call = [&] { parent.removeChild(TVelaName("Kid")); };
    parent.setPosition(2, 0, 0);
    parent._update(true, false);
    EXPECT_EQ(refusing.caught, "正在更新过程中取消更新是不允许的，updating Node[Updating]，cancelUpdate Node[Kid]");
    EXPECT_EQ(child.getParent(), &parent);
    parent.setListener(nullptr);
    Node::processQueuedUpdates();
}

TEST(NodeTest, TranslateAndRotateBySpace)
{
    Node parent, n;
    parent.setOrientation(yawQuat(90));
    parent.setScale(2, 2, 2);
    parent.addChild(&n);
    n.setOrientation(yawQuat(90));

    n.translate(Vector3(1, 0, 0), Node::TS_LOCAL);
    expectNear(n.getPosition(), {0, 0, -1});
    n.setPosition(0, 0, 0);
    n.translate(Vector3(1, 0, 0), Node::TS_PARENT);
    expectNear(n.getPosition(), {1, 0, 0});
    n.setPosition(0, 0, 0);
    n.translate(Vector3(2, 0, 0), Node::TS_WORLD);
    expectNear(n.getPosition(), {0, 0, 1});
    n._update(true, false);
    n.setPosition(7, 0, 0);
    parent._update(true, false);
    n.translate(Vector3(1, 1, 1), Node::TransformSpace(3));
    expectNear(n.getPosition(), {7, 0, 0});
    EXPECT_TRUE(n.getNeedParentUpdate());

    n.setOrientation(Quaternion::IDENTITY);
    n.rotate(Vector3::UNIT_X, Radian(Math::HALF_PI), Node::TS_WORLD);
    parent._update(true, false);
    // A world X turn seen from the child's derived frame.
    expectNear(n._getDerivedOrientation() * Vector3::UNIT_Y,
               (Quaternion(Radian(Math::HALF_PI), Vector3::UNIT_X) * yawQuat(90)) * Vector3::UNIT_Y, 1e-4f);
}

TEST(NodeTest, WorldValuesSetDirectly)
{
    Node parent, n;
    parent.setPosition(10, 0, 0);
    parent.setScale(2, 0, 1);
    parent.addChild(&n);
    parent._update(true, false);
    n._setDerivedScale(Vector3(4, 4, 4));
    expectNear(n.getScale(), {2, 0, 4});

    parent.setScale(1, 1, 1);
    parent.setOrientation(yawQuat(90));
    parent._update(true, false);
    n._setDerivedPosition(Vector3(10, 0, -3));
    expectNear(n.getPosition(), {3, 0, 0}, 1e-4f);
    n._setDerivedOrientation(yawQuat(90));
    EXPECT_TRUE(n.getOrientation().equals(Quaternion::IDENTITY, Radian(1e-3f)));
}

TEST(NodeTest, EulerRotationRoundTrips)
{
    Node n;
    n.setEulerRotation(Vector3(0, 90, 0));
    expectNear(n.getEulerRotation(), {0, 90, 0}, 1e-3f);
    n.setEulerRotation(Vector3(10, 20, 30));
    expectNear(n.getEulerRotation(), {10, 20, 30}, 1e-3f);
}

TEST(NodeTest, ListenerHearsAttachDetachAndDestroy)
{
    struct Recorder : Node::Listener
    {
        std::vector<std::string> events;
        void nodeAttached(const Node*) override { events.push_back("attached"); }
        void nodeDetached(const Node*) override { events.push_back("detached"); }
        void nodeDestroyed(const Node*) override { events.push_back("destroyed"); }
    } recorder;
    Node parent;
    {
        Node child;
        child.setListener(&recorder);
        parent.addChild(&child);
        parent.removeChild(&child);
        parent.addChild(&child);
    }
    // The destroyed node still leaves its parent after telling the listener it is going.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"attached", "detached", "attached", "destroyed", "detached"}));
    EXPECT_EQ(parent.numChildren(), 0);
}

TEST(NodeTest, RecordWritesChildIdsAndLinksThemBack)
{
    NodeFactory factory;
    registerVelaFactory(TVelaName("Node"), &factory);
    DataStreamPtr data(new DynamicMemoryDataStream(256));
    Node root(TVelaName("RecRoot")), a(TVelaName("RecA")), b(TVelaName("RecB")), c(TVelaName("RecC"));
    root.addChild(&a);
    root.addChild(&b);
    root.addChild(&c);
    root.setPosition(1, 2, 3);
    root.setInheritScale(false);
    root.setInitialState();
    {
        Stream writer(data, StreamSerialiser::ENDIAN_LITTLE, true);
        // Only the root, A and C are entered: B's id is written as 0.
        writer.addSavedObject(&root, 0, 0);
        writer.addSavedObject(&a, 0, 0);
        writer.addSavedObject(&c, 0, 0);
        ASSERT_TRUE(writer.saveObjects());
    }
    data->seek(0);
    Stream reader(data, StreamSerialiser::ENDIAN_LITTLE, true);
    ASSERT_TRUE(reader.loadObjects());
    std::vector<std::unique_ptr<VelaObject>> loaded;
    for (auto& bag : reader.getObjectList())
        loaded.emplace_back(bag.object);
    ASSERT_EQ(loaded.size(), 3u);
    auto* r = classCast<Node>(loaded[0].get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getName().toString(), "RecRoot");
    EXPECT_EQ(r->getPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(r->getInheritScale());
    EXPECT_EQ(r->getInitialPosition(), Vector3(1, 2, 3));
    ASSERT_EQ(r->numChildren(), 2);
    EXPECT_EQ(r->getChild(uint16_t(0))->getName().toString(), "RecA");
    EXPECT_EQ(r->getChild(uint16_t(1))->getName().toString(), "RecC");
    // Children are destroyed before their parent goes.
    loaded[1].reset();
    loaded[2].reset();
    unregisterVelaFactory(TVelaName("Node"));
}

TEST(NodeTest, PropertyWriteDirtiesTheNodeAndWorldPositionIsOverwritten)
{
    PropertySystem system;
    Node::registerProperties();
    Node n;
    n._update(true, false);
    ASSERT_TRUE(n.setPropertyFromString("Position", "1 2 3"));
    EXPECT_TRUE(n.getNeedParentUpdate());
    n._update(true, false);
    expectNear(n._getDerivedPosition(), {1, 2, 3});
    ASSERT_TRUE(n.setPropertyFromString("WorldPosition", "9 9 9"));
    n._update(true, false);
    expectNear(n._getDerivedPosition(), {1, 2, 3});
    Node::unregisterProperties();
}
