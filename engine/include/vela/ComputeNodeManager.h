// The registry of node graphs by name, made by the base services at start-up. It owns the graphs entered in
// it, updates them once per frame and tells an optional listener of graphs added and removed.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/ListIterator.h"
#include "vela/VectorMap.h"
#include "vela/VelaName.h"

namespace Vela
{

class NodeGraph;
class NodeGraphFactory;

class ComputeNodeManager : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void nodeGraphRemoving(NodeGraph* graph) = 0;
        virtual void nodeGraphAdded(NodeGraph* graph) = 0;
    };

    // Graphs sorted by name in interned-name order; an entry may hold null.
    using GraphMap = VectorMap<TVelaName, NodeGraph*>;
    using GraphIterator = MapIterator<GraphMap>;

    // Becomes the single instance and registers the graph factory under "NodeGraph".
    ComputeNodeManager();
    ComputeNodeManager(const ComputeNodeManager&) = delete;
    ComputeNodeManager& operator=(const ComputeNodeManager&) = delete;
    // Destroys every graph, unregisters and deletes the factory, clears the single instance.
    virtual ~ComputeNodeManager();

    static ComputeNodeManager* getSingletonPtr();
    static ComputeNodeManager& getSingleton();

    NodeGraph* getNodeGraph(const TVelaName& graphName) const;
    // Null when a graph of that name is registered.
    NodeGraph* createNodeGraph(const TVelaName& graphName);
    // Under the graph's own name; false when a graph of that name is registered.
    bool addNodeGraph(NodeGraph* graph);
    // False when the names are equal, the new name is taken or the old one is not registered.
    bool renameNodeGraph(const TVelaName& oldName, const TVelaName& newName);
    // Destroys the graph; false when its name is not registered.
    bool removeNodeGraph(NodeGraph* graph);
    // Evaluates every graph in name order.
    void updateAll();
    void destroyAll();

    GraphIterator getGraphIterator() { return GraphIterator(graphs); }
    size_t getGraphCount() const { return graphs.size(); }

    void setListener(Listener* newListener) { listener = newListener; }
    Listener* getListener() const { return listener; }

private:
    GraphMap graphs;
    Listener* listener = nullptr;
    NodeGraphFactory* factory;
};

} // namespace Vela
