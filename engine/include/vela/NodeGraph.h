// Node graphs: named, reflected owners of compute nodes that pull the outputs of chosen nodes once per
// frame. Graphs are saved and loaded with their nodes through the object stream; a graph read through its
// factory from a stream that names the registry is registered there.
#pragma once

#include "vela/ComputeNode.h"
#include "vela/ObjectFactory.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class NodeGraph : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    using NodeList = std::vector<ComputeNode*>;

    NodeGraph() = default;
    explicit NodeGraph(const TVelaName& graphName) : VelaObject(graphName) {}
    NodeGraph(const NodeGraph&) = delete;
    NodeGraph& operator=(const NodeGraph&) = delete;
    // Destroys every node.
    ~NodeGraph() override;

    bool save(Stream& stream) override;
    bool load(Stream& stream, Linker* linker) override;
    // The graph, then every node (and through them everything upstream).
    bool addToStream(Stream& stream, uint8_t flag) override;
    bool linkReferences(Stream& stream, Linker* linker) override;

    // A node made by the factory of the class. Throws when no factory is registered; null when the factory is
    // registered empty or makes something that is not a compute node.
    ComputeNode* createNode(const TVelaName& className, const TVelaName& nodeName);
    // Destroys the node of that name through its class's factory (throws, changing nothing, when the class
    // has none); false when no node has the name.
    bool destroyNode(const TVelaName& nodeName);
    // Destroys every node through its class's factory (a class registered with no factory: deleted directly).
    void destroyAllNodes();

    ComputeNode* getNode(const TVelaName& nodeName) const;
    // Null past the end.
    ComputeNode* getNodeAt(size_t index) const;
    size_t getNodeCount() const { return nodes.size(); }
    bool hasNode(const TVelaName& nodeName) const { return getNode(nodeName) != nullptr; }
    bool hasNode(const ComputeNode* node) const;
    // The graph takes ownership; false when the node is there already.
    bool addNode(ComputeNode* node);
    // Gives the node up without destroying it.
    bool removeNode(ComputeNode* node);
    bool removeNodeByName(const TVelaName& nodeName);
    const NodeList& getNodes() const { return nodes; }

    // The nodes whose outputs evaluate pulls; not owned through this list.
    bool addEvaluatedNode(ComputeNode* node);
    bool removeEvaluatedNode(ComputeNode* node);
    const NodeList& getEvaluatedNodes() const { return evaluatedNodes; }

    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }

    // When enabled: every output plug of every evaluated node, in order.
    void evaluate();

private:
    struct PendingLinks;

    bool enabled = true;
    NodeList nodes;
    NodeList evaluatedNodes;
    // Read by load, used and emptied by linkReferences.
    PendingLinks* pending = nullptr;
};

// Made and registered under "NodeGraph" by the graph registry.
class NodeGraphFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& objectName) override;
    // Loads a graph; when the stream names the registry ("ComputeNodeManager" among its named pointers) the
    // graph is also registered there, or the clash is logged. Null when the load fails.
    VelaObject* createInstance(Stream& stream) override;
};

} // namespace Vela
