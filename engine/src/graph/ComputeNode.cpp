#include "vela/ComputeNode.h"

#include "vela/Property.h"
#include "vela/PropertyPath.h"
#include "vela/PropertySet.h"
#include "vela/Stream.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace Vela
{

VELA_IMPLEMENT_CLASS(ComputeNode, "ComputeNode", VelaObject);

namespace
{
// Numbers the nodes made without a name.
std::atomic<int32_t> unnamedNodes{0};

bool isSavedInput(const Property* property)
{
    return !property->hasFlag(PF_OUTPUT) && property->getType() != PT_Array && property->getType() != PT_Object;
}
} // namespace

ComputeNode::ComputeNode()
    : VelaObject(TVelaName("ComputeNode", unnamedNodes.fetch_add(1, std::memory_order_relaxed), NAME_ADD))
{
}

ComputeNode::ComputeNode(const TVelaName& nodeName) : VelaObject(nodeName) {}

ComputeNode::~ComputeNode()
{
    for (Plug* plug : plugs)
        delete plug;
    plugs.clear();
    delete pending;
}

Property* ComputeNode::resolveProperty(const String& path)
{
    VelaObject* owner = nullptr;
    void* value = nullptr;
    Property* property = nullptr;
    // A path through an object reference names a value of another object, which has no plug here.
    if (!PropertyPath(path).resolve(this, owner, value, property) || owner != this)
        return nullptr;
    return property;
}

Plug* ComputeNode::findPlug(const Property* property) const
{
    for (Plug* plug : plugs)
        if (plug->getProperty() == property)
            return plug;
    return nullptr;
}

Plug* ComputeNode::getPlug(const Property* property)
{
    if (Plug* plug = findPlug(property))
        return plug;
    Plug* plug = createPlug(property);
    plugs.push_back(plug);
    return plug;
}

Plug* ComputeNode::createPlug(const Property* property)
{
    std::unique_ptr<Plug> plug(new Plug(PropertyPath::getPropertyFullName(property), this));
    for (const Property* input : property->getDependencies())
        plug->addDependency(getPlug(input));
    return plug.release();
}

void ComputeNode::destroyPlug(Plug* plug)
{
    auto it = std::find(plugs.begin(), plugs.end(), plug);
    if (it == plugs.end())
        return;
    plugs.erase(it);
    // Outputs of this node must not keep the plug among their dependencies.
    for (Plug* other : plugs)
        other->removeDependency(plug);
    delete plug;
}

size_t ComputeNode::getNumOutputPlugs() const
{
    return size_t(std::count_if(plugs.begin(), plugs.end(), [](const Plug* plug) { return plug->isOutput(); }));
}

void ComputeNode::connect(const String& inputPath, ComputeNode* sourceNode, const String& sourcePath)
{
    if (!sourceNode)
        return;
    const Property* input = resolveProperty(inputPath);
    const Property* output = input ? sourceNode->resolveProperty(sourcePath) : nullptr;
    if (output)
        connect(input, sourceNode, output);
}

void ComputeNode::connect(const Property* input, ComputeNode* sourceNode, const Property* sourceProperty)
{
    if (!input || !sourceNode || !sourceProperty)
        return;
    Plug* inputPlug = getPlug(input);
    Plug* sourcePlug = sourceNode->getPlug(sourceProperty);
    if (sourcePlug->isOutput())
        inputPlug->connect(sourcePlug);
}

void ComputeNode::disconnect(const String& inputPath)
{
    if (const Property* input = resolveProperty(inputPath))
        disconnect(input);
}

void ComputeNode::disconnect(const Property* input)
{
    Plug* plug = findPlug(input);
    if (plug && !plug->isOutput())
        plug->disconnect();
}

void ComputeNode::evaluate()
{
    // Indexed: a compute operation may add plugs.
    for (size_t i = 0; i < plugs.size(); ++i)
        if (plugs[i]->isOutput())
            plugs[i]->evaluate();
}

bool ComputeNode::isConnected(ComputeNode* a, const String& inputPath, ComputeNode* b, const String& outputPath)
{
    if (!a || !b)
        return false;
    const Property* input = a->resolveProperty(inputPath);
    const Property* output = b->resolveProperty(outputPath);
    Plug* inputPlug = input ? a->findPlug(input) : nullptr;
    Plug* outputPlug = output ? b->findPlug(output) : nullptr;
    return inputPlug && outputPlug && inputPlug->getSource() == outputPlug;
}

bool ComputeNode::isDownstream(ComputeNode* a, const String& pathA, ComputeNode* b, const String& pathB)
{
    if (!a || !b)
        return false;
    const Property* first = a->resolveProperty(pathA);
    const Property* second = b->resolveProperty(pathB);
    Plug* plugA = first ? a->findPlug(first) : nullptr;
    Plug* plugB = second ? b->findPlug(second) : nullptr;
    return plugA && plugB && plugA->reachesDownstream(plugB);
}

bool ComputeNode::saveInputValues(Stream& stream)
{
    const PropertySet* set = getPropertySet();
    if (!set)
        return true;
    for (const Property* property : set->getProperties())
        if (isSavedInput(property))
            property->saveValue(property->getField(this), stream.getSerialiser());
    return true;
}

bool ComputeNode::loadInputValues(Stream& stream)
{
    const PropertySet* set = getPropertySet();
    if (!set)
        return true;
    for (const Property* property : set->getProperties())
        if (isSavedInput(property))
            property->loadValue(property->getField(this), stream.getSerialiser());
    return true;
}

bool ComputeNode::save(Stream& stream)
{
    if (!VelaObject::save(stream) || !saveInputValues(stream))
        return false;
    StreamSerialiser& serialiser = stream.getSerialiser();
    std::vector<const Plug*> connected;
    for (const Plug* plug : plugs)
        if (!plug->isOutput() && plug->getSource() && plug->getSource()->getNode())
            connected.push_back(plug);
    serialiser.writeUInt32(uint32_t(connected.size()));
    for (const Plug* plug : connected)
    {
        const Plug* source = plug->getSource();
        serialiser.writeUInt32(stream.getObjectId(source->getNode()));
        const String inputPath = PropertyPath::getPropertyFullName(plug->getProperty());
        const String sourcePath = PropertyPath::getPropertyFullName(source->getProperty());
        serialiser.write(&inputPath);
        serialiser.write(&sourcePath);
    }
    return true;
}

bool ComputeNode::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker) || !loadInputValues(stream))
        return false;
    StreamSerialiser& serialiser = stream.getSerialiser();
    const uint32_t count = serialiser.readUInt32();
    auto connections = std::make_unique<std::vector<PendingConnection>>();
    // The count comes from the file: each entry must still lie inside the object's chunk.
    for (uint32_t i = 0; i < count; ++i)
    {
        if (serialiser.isEndOfChunk(0))
            return false;
        PendingConnection connection;
        connection.sourceId = serialiser.readUInt32();
        connection.inputPath = serialiser.readString();
        connection.sourcePath = serialiser.readString();
        connections->push_back(std::move(connection));
    }
    delete pending;
    pending = connections->empty() ? nullptr : connections.release();
    return true;
}

bool ComputeNode::addToStream(Stream& stream, uint8_t flag)
{
    if (!VelaObject::addToStream(stream, flag))
        return false;
    for (size_t i = 0; i < plugs.size(); ++i)
    {
        const Plug* plug = plugs[i];
        if (!plug->isOutput() && plug->getSource() && plug->getSource()->getNode())
            plug->getSource()->getNode()->addToStream(stream, 0);
    }
    return true;
}

bool ComputeNode::linkReferences(Stream& stream, Linker*)
{
    std::unique_ptr<std::vector<PendingConnection>> connections(pending);
    pending = nullptr;
    if (!connections)
        return true;
    for (const PendingConnection& connection : *connections)
    {
        const Linker* source = stream.findLinker(connection.sourceId);
        connect(connection.inputPath, classCast<ComputeNode>(source ? source->object : nullptr), connection.sourcePath);
    }
    return true;
}

void unregisterComputeNodeFactory(const ClassInfo* record)
{
    ObjectFactory* factory = VelaObject::getFactory(record->getName());
    unregisterVelaFactory(record);
    delete factory;
}

} // namespace Vela
