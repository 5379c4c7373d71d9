#include "vela/NodeGraph.h"

#include "vela/ComputeNodeManager.h"
#include "vela/LogManager.h"
#include "vela/Property.h"
#include "vela/PropertyPath.h"
#include "vela/Stream.h"

#include <algorithm>
#include <memory>

namespace Vela
{

VELA_IMPLEMENT_CLASS(NodeGraph, "NodeGraph", VelaObject);

namespace
{
// The header's high half: 1 when the output plug paths of the evaluated nodes follow.
constexpr uint32_t kPathsFlag = 1;
constexpr uint32_t kMaxNodes = 0xFFFF;

bool contains(const NodeGraph::NodeList& list, const ComputeNode* node)
{
    return std::find(list.begin(), list.end(), node) != list.end();
}

ComputeNode* loadedNode(Stream& stream, uint32_t id)
{
    const Linker* linker = stream.findLinker(id);
    return classCast<ComputeNode>(linker ? linker->object : nullptr);
}

// The factory that destroys the node: null for a class registered with no factory (the node is deleted
// directly). A class with no registration at all throws.
ObjectFactory* destroyerOf(const ComputeNode* node)
{
    const TVelaName& className = node->getClassInfo()->getName();
    ObjectFactory* factory = findVelaFactory(className);
    if (!factory && !isVelaFactoryRegistered(className))
        VelaObject::getFactory(className);
    return factory;
}

void destroyWith(ObjectFactory* factory, ComputeNode* node)
{
    if (factory)
        factory->destroyInstance(node);
    else
        delete node;
}
} // namespace

struct NodeGraph::PendingLinks
{
    struct Evaluated
    {
        uint32_t id = 0;
        std::vector<String> paths;
    };
    std::vector<uint32_t> nodeIds;
    std::vector<Evaluated> evaluated;
};

NodeGraph::~NodeGraph()
{
    // A destructor must not throw: a node whose class has lost its factory is deleted directly.
    for (ComputeNode* node : nodes)
        destroyWith(findVelaFactory(node->getClassInfo()->getName()), node);
    delete pending;
}

ComputeNode* NodeGraph::createNode(const TVelaName& className, const TVelaName& nodeName)
{
    ObjectFactory* factory = findVelaFactory(className);
    if (!factory)
    {
        if (isVelaFactoryRegistered(className))
            return nullptr;
        VelaObject::getFactory(className);
    }
    VelaObject* object = factory->createObject(nodeName);
    ComputeNode* node = classCast<ComputeNode>(object);
    if (!node)
    {
        factory->destroyInstance(object);
        return nullptr;
    }
    nodes.push_back(node);
    return node;
}

bool NodeGraph::destroyNode(const TVelaName& nodeName)
{
    ComputeNode* node = getNode(nodeName);
    if (!node)
        return false;
    ObjectFactory* factory = destroyerOf(node);
    std::erase(evaluatedNodes, node);
    std::erase(nodes, node);
    destroyWith(factory, node);
    return true;
}

void NodeGraph::destroyAllNodes()
{
    size_t destroyed = 0;
    auto forget = [&]
    {
        for (size_t i = 0; i < destroyed; ++i)
            std::erase(evaluatedNodes, nodes[i]);
        nodes.erase(nodes.begin(), nodes.begin() + ptrdiff_t(destroyed));
    };
    try
    {
        for (; destroyed < nodes.size(); ++destroyed)
            destroyWith(destroyerOf(nodes[destroyed]), nodes[destroyed]);
    }
    catch (...)
    {
        // The nodes destroyed so far must not stay listed.
        forget();
        throw;
    }
    forget();
}

ComputeNode* NodeGraph::getNode(const TVelaName& nodeName) const
{
    for (ComputeNode* node : nodes)
        if (node->getName() == nodeName)
            return node;
    return nullptr;
}

ComputeNode* NodeGraph::getNodeAt(size_t index) const
{
    return index < nodes.size() ? nodes[index] : nullptr;
}

bool NodeGraph::hasNode(const ComputeNode* node) const
{
    return contains(nodes, node);
}

bool NodeGraph::addNode(ComputeNode* node)
{
    if (!node || contains(nodes, node))
        return false;
    nodes.push_back(node);
    return true;
}

bool NodeGraph::removeNode(ComputeNode* node)
{
    auto it = std::find(nodes.begin(), nodes.end(), node);
    if (it == nodes.end())
        return false;
    nodes.erase(it);
    return true;
}

bool NodeGraph::removeNodeByName(const TVelaName& nodeName)
{
    return removeNode(getNode(nodeName));
}

bool NodeGraph::addEvaluatedNode(ComputeNode* node)
{
    if (!node || contains(evaluatedNodes, node))
        return false;
    evaluatedNodes.push_back(node);
    return true;
}

bool NodeGraph::removeEvaluatedNode(ComputeNode* node)
{
    auto it = std::find(evaluatedNodes.begin(), evaluatedNodes.end(), node);
    if (it == evaluatedNodes.end())
        return false;
    evaluatedNodes.erase(it);
    return true;
}

void NodeGraph::evaluate()
{
    if (!enabled)
        return;
    for (size_t i = 0; i < evaluatedNodes.size(); ++i)
    {
        const ComputeNode::PlugList& plugs = evaluatedNodes[i]->getPlugs();
        for (size_t j = 0; j < plugs.size(); ++j)
            if (plugs[j]->isOutput())
                plugs[j]->evaluate();
    }
}

bool NodeGraph::save(Stream& stream)
{
    if (!VelaObject::save(stream) || nodes.size() > kMaxNodes)
        return false;
    StreamSerialiser& serialiser = stream.getSerialiser();
    serialiser.writeUInt32(uint32_t(nodes.size()) | kPathsFlag << 16);
    for (const ComputeNode* node : nodes)
        serialiser.writeUInt32(stream.getObjectId(node));
    serialiser.writeUInt32(uint32_t(evaluatedNodes.size()));
    for (const ComputeNode* node : evaluatedNodes)
    {
        serialiser.writeUInt32(stream.getObjectId(node));
        std::vector<String> paths;
        for (const Plug* plug : node->getPlugs())
            if (plug->isOutput())
                paths.push_back(PropertyPath::getPropertyFullName(plug->getProperty()));
        serialiser.writeUInt32(uint32_t(paths.size()));
        for (const String& path : paths)
            serialiser.write(&path);
    }
    return true;
}

bool NodeGraph::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& serialiser = stream.getSerialiser();
    auto links = std::make_unique<PendingLinks>();
    // Every count comes from the file: each entry must still lie inside the object's chunk.
    auto more = [&] { return !serialiser.isEndOfChunk(0); };
    const uint32_t header = serialiser.readUInt32();
    const uint32_t nodeCount = header & 0xFFFF;
    const bool withPaths = (header >> 16) == kPathsFlag;
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        if (!more())
            return false;
        links->nodeIds.push_back(serialiser.readUInt32());
    }
    if (!more())
        return false;
    const uint32_t evaluatedCount = serialiser.readUInt32();
    for (uint32_t i = 0; i < evaluatedCount; ++i)
    {
        if (!more())
            return false;
        PendingLinks::Evaluated entry;
        entry.id = serialiser.readUInt32();
        if (withPaths)
        {
            if (!more())
                return false;
            const uint32_t pathCount = serialiser.readUInt32();
            for (uint32_t k = 0; k < pathCount; ++k)
            {
                if (!more())
                    return false;
                entry.paths.push_back(serialiser.readString());
            }
        }
        links->evaluated.push_back(std::move(entry));
    }
    delete pending;
    pending = links.release();
    return true;
}

bool NodeGraph::addToStream(Stream& stream, uint8_t flag)
{
    if (!VelaObject::addToStream(stream, flag))
        return false;
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->addToStream(stream, 0);
    return true;
}

bool NodeGraph::linkReferences(Stream& stream, Linker*)
{
    std::unique_ptr<PendingLinks> links(pending);
    pending = nullptr;
    if (!links)
        return true;
    for (uint32_t id : links->nodeIds)
        if (ComputeNode* node = loadedNode(stream, id); node && !contains(nodes, node))
            nodes.push_back(node);
    for (const PendingLinks::Evaluated& entry : links->evaluated)
    {
        ComputeNode* node = loadedNode(stream, entry.id);
        if (!node)
            continue;
        if (!contains(evaluatedNodes, node))
            evaluatedNodes.push_back(node);
        // The output plugs exist, with their dependencies, before the first evaluation.
        for (const String& path : entry.paths)
            if (Property* property = node->resolveProperty(path))
                node->getPlug(property);
    }
    return true;
}

VelaObject* NodeGraphFactory::createObject(const TVelaName& objectName)
{
    return new NodeGraph(objectName);
}

VelaObject* NodeGraphFactory::createInstance(Stream& stream)
{
    auto* graph = static_cast<NodeGraph*>(ObjectFactory::createInstance(stream));
    if (!graph)
        return nullptr;
    static const TVelaName registryName("ComputeNodeManager");
    auto* registry = static_cast<ComputeNodeManager*>(stream.findNamedPointer(registryName));
    if (registry && !registry->addNodeGraph(graph))
        if (LogManager* logs = LogManager::getSingletonPtr())
            logs->logMessage("NodeGraph [" + graph->getName().toString() + "] 已经存在!", LML_ERROR);
    return graph;
}

} // namespace Vela
