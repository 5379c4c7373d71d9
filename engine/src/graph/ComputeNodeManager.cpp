#include "vela/ComputeNodeManager.h"

#include "vela/Exception.h"
#include "vela/NodeGraph.h"

namespace Vela
{

namespace
{
ComputeNodeManager* instance = nullptr;
} // namespace

ComputeNodeManager::ComputeNodeManager() : factory(new NodeGraphFactory())
{
    instance = this;
    registerVelaFactory(&NodeGraph::sClassInfo, factory);
}

ComputeNodeManager::~ComputeNodeManager()
{
    destroyAll();
    unregisterVelaFactory(&NodeGraph::sClassInfo);
    delete factory;
    if (instance == this)
        instance = nullptr;
}

ComputeNodeManager* ComputeNodeManager::getSingletonPtr()
{
    return instance;
}

ComputeNodeManager& ComputeNodeManager::getSingleton()
{
    if (!instance)
        VELA_EXCEPT(Exception::ERR_INVALID_STATE, "ComputeNodeManager not created", "ComputeNodeManager::getSingleton");
    return *instance;
}

NodeGraph* ComputeNodeManager::getNodeGraph(const TVelaName& graphName) const
{
    auto it = graphs.find(graphName);
    return it == graphs.end() ? nullptr : it->second;
}

NodeGraph* ComputeNodeManager::createNodeGraph(const TVelaName& graphName)
{
    if (getNodeGraph(graphName))
        return nullptr;
    auto* graph = new NodeGraph(graphName);
    graphs[graphName] = graph;
    if (listener)
        listener->nodeGraphAdded(graph);
    return graph;
}

bool ComputeNodeManager::addNodeGraph(NodeGraph* graph)
{
    if (!graph || getNodeGraph(graph->getName()))
        return false;
    graphs[graph->getName()] = graph;
    if (listener)
        listener->nodeGraphAdded(graph);
    return true;
}

bool ComputeNodeManager::renameNodeGraph(const TVelaName& oldName, const TVelaName& newName)
{
    if (oldName == newName || getNodeGraph(newName))
        return false;
    auto it = graphs.find(oldName);
    if (it == graphs.end())
        return false;
    NodeGraph* graph = it->second;
    graphs.erase(it);
    if (graph)
        graph->setName(newName);
    graphs[newName] = graph;
    return true;
}

bool ComputeNodeManager::removeNodeGraph(NodeGraph* graph)
{
    if (!graph)
        return false;
    auto it = graphs.find(graph->getName());
    if (it == graphs.end())
        return false;
    if (listener)
        listener->nodeGraphRemoving(graph);
    graphs.erase(it);
    delete graph;
    return true;
}

void ComputeNodeManager::updateAll()
{
    for (auto& entry : graphs)
        if (entry.second)
            entry.second->evaluate();
}

void ComputeNodeManager::destroyAll()
{
    for (auto& entry : graphs)
        delete entry.second;
    graphs.clear();
}

} // namespace Vela
