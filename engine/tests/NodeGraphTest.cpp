// Node graphs and their registry: nodes made and destroyed by class name, evaluation of the chosen nodes,
// saving and loading graphs with their nodes, connections and output plugs, and graphs kept by name.
#include "GraphTestSupport.h"

#include "vela/ComputeNodeManager.h"
#include "vela/Exception.h"
#include "vela/MathNodes.h"
#include "vela/NodeGraph.h"
#include "vela/PropertyPath.h"
#include "vela/StreamSerialiser.h"

#include <string>
#include <vector>

using namespace Vela;

namespace
{

// A graph written in the older form without output plug paths (flag 0); saved under "NodeGraph".
class PathlessGraph : public NodeGraph
{
public:
    using NodeGraph::NodeGraph;
    bool save(Stream& stream) override
    {
        VelaObject::save(stream);
        StreamSerialiser& s = stream.getSerialiser();
        s.writeUInt32(uint32_t(getNodes().size()));
        for (const ComputeNode* node : getNodes())
            s.writeUInt32(stream.getObjectId(node));
        s.writeUInt32(uint32_t(getEvaluatedNodes().size()));
        for (const ComputeNode* node : getEvaluatedNodes())
            s.writeUInt32(stream.getObjectId(node));
        return true;
    }
};

class Recorder : public ComputeNodeManager::Listener
{
public:
    void nodeGraphRemoving(NodeGraph* graph) override { events.push_back("-" + graph->getName().toString()); }
    void nodeGraphAdded(NodeGraph* graph) override { events.push_back("+" + graph->getName().toString()); }
    std::vector<std::string> events;
};

class NodeGraphTest : public GraphTest
{
protected:
    // Registers the graph factory, as the base services do.
    ComputeNodeManager registry;

    static Plug* plug(ComputeNode* node, const char* path) { return node->getPlug(node->resolveProperty(path)); }

    // Loaded graphs own their nodes.
    static void handOverNodes(Loaded& loaded, NodeGraph* graph)
    {
        for (ComputeNode* node : graph->getNodes())
            loaded.release(node);
    }

    // a.input1 = 1, b.input1 = a.out, b.input2 = 2; b evaluated.
    static void build(NodeGraph& graph)
    {
        auto* a = static_cast<AddNode*>(graph.createNode(TVelaName("AddNode"), TVelaName("a")));
        auto* b = static_cast<AddNode*>(graph.createNode(TVelaName("AddNode"), TVelaName("b")));
        a->input1 = 1;
        b->input2 = 2;
        b->connect("input1", a, "out");
        plug(b, "out");
        graph.addEvaluatedNode(b);
    }
};

TEST_F(NodeGraphTest, NodesAreMadeAndDestroyedByClassName)
{
    NodeGraph graph(TVelaName("Nodes"));
    EXPECT_TRUE(graph.isEnabled());
    ComputeNode* add = graph.createNode(TVelaName("AddNode"), TVelaName("add"));
    ComputeNode* abs = graph.createNode(TVelaName("AbsNode"), TVelaName("abs"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->getClassInfo(), &AddNode::sClassInfo);
    EXPECT_EQ(graph.getNode(TVelaName("abs")), abs);
    EXPECT_EQ(graph.getNodeAt(1), abs);
    EXPECT_EQ(graph.getNodeAt(2), nullptr);
    EXPECT_FALSE(graph.addNode(add));
    EXPECT_EQ(graph.getNodeCount(), 2u);

    // An unknown class throws and changes nothing; a factory making no node gives null.
    EXPECT_THROW(graph.createNode(TVelaName("NoSuchNode"), TVelaName("x")), ItemIdentityException);
    EXPECT_EQ(graph.createNode(TVelaName("NodeGraph"), TVelaName("x")), nullptr);
    registerVelaFactory(TVelaName("EmptyFactory"), nullptr);
    EXPECT_EQ(graph.createNode(TVelaName("EmptyFactory"), TVelaName("x")), nullptr);
    unregisterVelaFactory(TVelaName("EmptyFactory"));
    EXPECT_EQ(graph.getNodeCount(), 2u);

    graph.addEvaluatedNode(abs);
    EXPECT_FALSE(graph.addEvaluatedNode(abs));
    EXPECT_TRUE(graph.destroyNode(TVelaName("abs")));
    EXPECT_TRUE(graph.getEvaluatedNodes().empty());
    EXPECT_FALSE(graph.destroyNode(TVelaName("abs")));

    EXPECT_TRUE(graph.removeNodeByName(TVelaName("add")));
    EXPECT_FALSE(graph.hasNode(add));
    delete add;
}

TEST_F(NodeGraphTest, DestroyingNodesOfAClassWithoutFactoryThrowsAndKeepsTheRest)
{
    NodeGraph graph(TVelaName("Mixed"));
    graph.createNode(TVelaName("AddNode"), TVelaName("first"));
    auto* orphan = new SinNode();
    orphan->setName(TVelaName("orphan"));
    graph.addNode(orphan);
    graph.createNode(TVelaName("AddNode"), TVelaName("last"));
    ObjectFactory* sinFactory = VelaObject::getFactory(TVelaName("SinNode"));
    unregisterVelaFactory(TVelaName("SinNode"));
    EXPECT_THROW(graph.destroyNode(TVelaName("orphan")), ItemIdentityException);
    EXPECT_TRUE(graph.hasNode(orphan));
    EXPECT_THROW(graph.destroyAllNodes(), ItemIdentityException);
    EXPECT_EQ(graph.getNodes(), (NodeGraph::NodeList{orphan, graph.getNode(TVelaName("last"))}));
    registerVelaFactory(TVelaName("SinNode"), sinFactory);
    graph.destroyAllNodes();
    EXPECT_EQ(graph.getNodeCount(), 0u);
}

TEST_F(NodeGraphTest, EvaluationPullsOnlyThroughEnabledGraphsAndTheirChosenNodes)
{
    NodeGraph graph(TVelaName("Sum"));
    build(graph);
    auto* a = static_cast<AddNode*>(graph.getNode(TVelaName("a")));
    auto* b = static_cast<AddNode*>(graph.getNode(TVelaName("b")));
    graph.setEnabled(false);
    graph.evaluate();
    EXPECT_EQ(b->out, 0.0f);
    graph.setEnabled(true);
    graph.evaluate();
    EXPECT_EQ(b->out, 3.0f);

    // A graph that evaluates nothing itself still has its nodes pulled from elsewhere.
    NodeGraph idle(TVelaName("Idle"));
    auto* source = static_cast<AddNode*>(idle.createNode(TVelaName("AddNode"), TVelaName("source")));
    source->input1 = 5;
    idle.evaluate();
    EXPECT_EQ(source->out, 0.0f);
    a->connect("input2", source, "out");
    graph.evaluate();
    EXPECT_EQ(source->out, 5.0f);
    EXPECT_EQ(b->out, 8.0f);
    a->disconnect("input2");
}

TEST_F(NodeGraphTest, SavedGraphsLoadWithNodesConnectionsAndOutputPlugs)
{
    NodeGraph graph(TVelaName("Saved"));
    build(graph);
    plug(graph.getNode(TVelaName("a")), "out");
    Loaded loaded;
    ASSERT_TRUE(roundTrip([&](Stream& writer) { graph.addToStream(writer, 0); }, loaded));
    auto* copy = loaded.find<NodeGraph>("Saved");
    ASSERT_NE(copy, nullptr);
    handOverNodes(loaded, copy);
    ASSERT_EQ(copy->getNodeCount(), 2u);
    EXPECT_EQ(copy->getNodeAt(0)->getName(), TVelaName("a"));
    EXPECT_EQ(copy->getNodeAt(1)->getName(), TVelaName("b"));
    ASSERT_EQ(copy->getEvaluatedNodes().size(), 1u);
    ComputeNode* b = copy->getEvaluatedNodes()[0];
    EXPECT_EQ(b, copy->getNodeAt(1));
    EXPECT_EQ(b->getNumOutputPlugs(), 1u);
    EXPECT_TRUE(ComputeNode::isConnected(b, "input1", copy->getNodeAt(0), "out"));
    copy->evaluate();
    EXPECT_EQ(static_cast<AddNode*>(b)->out, 3.0f);
}

TEST_F(NodeGraphTest, AGraphWithoutPlugPathsLoadsItsChosenNodesWithoutPlugs)
{
    PathlessGraph graph(TVelaName("Old"));
    ComputeNode* node = graph.createNode(TVelaName("AbsNode"), TVelaName("n"));
    graph.addEvaluatedNode(node);
    plug(node, "out");
    Loaded loaded;
    ASSERT_TRUE(roundTrip([&](Stream& writer) { graph.addToStream(writer, 0); }, loaded));
    auto* copy = loaded.find<NodeGraph>("Old");
    ASSERT_NE(copy, nullptr);
    handOverNodes(loaded, copy);
    ASSERT_EQ(copy->getEvaluatedNodes().size(), 1u);
    EXPECT_TRUE(copy->getEvaluatedNodes()[0]->getPlugs().empty());
}

TEST_F(NodeGraphTest, TruncatedGraphRecordsFailToLoad)
{
    NodeGraph graph(TVelaName("Cut"));
    build(graph);
    DataStreamPtr data(new DynamicMemoryDataStream(512));
    {
        Stream writer(data, StreamSerialiser::ENDIAN_LITTLE, true);
        graph.addToStream(writer, 0);
        writer.saveAll();
    }
    const size_t size = data->tell();
    // A count far beyond what the record holds must end the load, not run on.
    for (size_t cut = 20; cut < size; cut += 7)
    {
        data->seek(0);
        auto* copy = new MemoryDataStream(cut);
        data->read(copy->getPtr(), cut);
        Stream reader(DataStreamPtr(copy), StreamSerialiser::ENDIAN_AUTO, true);
        Loaded loaded;
        try
        {
            reader.loadAll();
        }
        catch (const Exception&)
        {
        }
        for (const Stream::ObjectBag& entry : reader.getObjectList())
            loaded.objects.push_back(entry.object);
        if (auto* partial = loaded.find<NodeGraph>("Cut"))
            handOverNodes(loaded, partial);
    }
}

TEST_F(NodeGraphTest, TheRegistryKeepsGraphsByName)
{
    EXPECT_EQ(ComputeNodeManager::getSingletonPtr(), &registry);
    EXPECT_NE(findVelaFactory(TVelaName("NodeGraph")), nullptr);
    Recorder listener;
    registry.setListener(&listener);
    NodeGraph* first = registry.createNodeGraph(TVelaName("G1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(registry.createNodeGraph(TVelaName("G1")), nullptr);
    EXPECT_EQ(registry.getNodeGraph(TVelaName("G1")), first);
    EXPECT_EQ(registry.getNodeGraph(TVelaName("Absent")), nullptr);

    auto* second = new NodeGraph(TVelaName("G2"));
    EXPECT_TRUE(registry.addNodeGraph(second));
    auto* clash = new NodeGraph(TVelaName("G2"));
    EXPECT_FALSE(registry.addNodeGraph(clash));
    delete clash;

    EXPECT_FALSE(registry.renameNodeGraph(TVelaName("G1"), TVelaName("G1")));
    EXPECT_FALSE(registry.renameNodeGraph(TVelaName("G1"), TVelaName("G2")));
    EXPECT_FALSE(registry.renameNodeGraph(TVelaName("Absent"), TVelaName("G3")));
    EXPECT_TRUE(registry.renameNodeGraph(TVelaName("G1"), TVelaName("G3")));
    EXPECT_EQ(first->getName(), TVelaName("G3"));
    EXPECT_EQ(registry.getNodeGraph(TVelaName("G1")), nullptr);

    build(*second);
    registry.updateAll();
    EXPECT_EQ(static_cast<AddNode*>(second->getNode(TVelaName("b")))->out, 3.0f);

    EXPECT_TRUE(registry.removeNodeGraph(first));
    EXPECT_EQ(registry.getGraphCount(), 1u);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"+G1", "+G2", "-G3"}));
}

TEST_F(NodeGraphTest, TheNameMapStaysSortedAndLooksUpByBinarySearch)
{
    // Three names in some table order: the map follows the names' order, whatever the insertion order.
    TVelaName names[] = {TVelaName("MapC"), TVelaName("MapA"), TVelaName("MapB"), TVelaName("MapB", 7, NAME_ADD)};
    for (const TVelaName& name : names)
        registry.createNodeGraph(name);
    std::vector<TVelaName> order;
    auto it = registry.getGraphIterator();
    while (it.hasMoreElements())
    {
        order.push_back(it.peekNextKey());
        it.getNext();
    }
    std::vector<TVelaName> sorted(std::begin(names), std::end(names));
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(order, sorted);

    ComputeNodeManager::GraphMap map;
    EXPECT_EQ(map.find(names[0]), map.end());
    EXPECT_EQ(map[names[0]], nullptr); // inserted empty
    EXPECT_EQ(map.size(), 1u);
    map[names[1]] = nullptr;
    map[names[2]] = nullptr;
    EXPECT_TRUE(std::is_sorted(map.begin(), map.end(), [](const auto& x, const auto& y) { return x.first < y.first; }));

    // A name whose entry holds no graph can be taken by a rename.
    registry.destroyAll();
    NodeGraph* graph = registry.createNodeGraph(TVelaName("Taken"));
    EXPECT_TRUE(registry.renameNodeGraph(TVelaName("Taken"), TVelaName("Renamed")));
    EXPECT_EQ(registry.getNodeGraph(TVelaName("Renamed")), graph);
}

TEST_F(NodeGraphTest, LoadedGraphsJoinTheRegistryOnceByName)
{
    NodeGraph one(TVelaName("Same")), two(TVelaName("Same"));
    one.createNode(TVelaName("AddNode"), TVelaName("n1"));
    two.createNode(TVelaName("AddNode"), TVelaName("n2"));
    Loaded loaded;
    ASSERT_TRUE(roundTrip(
        [&](Stream& writer)
        {
            one.addToStream(writer, 0);
            two.addToStream(writer, 0);
        },
        loaded, [&](Stream& reader) { reader.setNamedPointer(TVelaName("ComputeNodeManager"), &registry); }));
    NodeGraph* registered = registry.getNodeGraph(TVelaName("Same"));
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->getNode(TVelaName("n1"))->getName(), TVelaName("n1"));
    EXPECT_TRUE(log.collector().contains("NodeGraph [Same] 已经存在!"));
    for (VelaObject* object : std::vector<VelaObject*>(loaded.objects))
        if (auto* graph = dynamic_cast<NodeGraph*>(object))
            handOverNodes(loaded, graph);
    loaded.release(registered);
    EXPECT_EQ(registry.getGraphCount(), 1u);
}

TEST_F(NodeGraphTest, ClassRecordsOfTheNodeClasses)
{
    EXPECT_EQ(NodeGraph::sClassInfo.getParent(), &VelaObject::sClassInfo);
    EXPECT_EQ(ComputeNode::sClassInfo.getParent(), &VelaObject::sClassInfo);
    const char* nodes[] = {"AddNode",
                           "MultiplyNode",
                           "TimerNode",
                           "RemainderNode",
                           "ClampNode",
                           "SwitchNode",
                           "DelayNode",
                           "InterpolationNode",
                           "AbsNode",
                           "GetComponentNode",
                           "ConstructVector",
                           "SinNode",
                           "RelayNode",
                           "VectorAddNode",
                           "VectorMultiplyNode",
                           "DotProductNode",
                           "ReverseVectorNode",
                           "VectorLengthNode",
                           "InterpolationVectorNode"};
    for (const char* name : nodes)
    {
        SCOPED_TRACE(name);
        const ClassInfo* record = ClassInfo::find(TVelaName(name));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getParent(), &ComputeNode::sClassInfo);
        EXPECT_EQ(record->getName().toString(), name);
    }
}

} // namespace
