// The node's object-stream record, its reference linking and its property table.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

#include "vela/BasicProperties.h"
#include "vela/MemberFunctionProperty.h"
#include "vela/Node.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/ObjectFactory.h"
#include "vela/ObjectProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Stream.h"
#include "vela/StructProperty.h"

#include <cstddef>
#include <memory>

namespace Vela
{

LinkReader::LinkReader(Linker* l, size_t start) : linker(l), cursor(start) {}

uint32_t LinkReader::next()
{
    if (!linker || cursor >= linker->references.size())
        return 0;
    return linker->references[cursor++];
}

bool Node::save(Stream& stream)
{
    if (!VelaObject::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.write(&position);
    s.write(&orientation);
    s.write(&scaleValue);
    s.write(&inheritOrientation);
    s.write(&inheritScale);
    s.write(&initialPosition);
    s.write(&initialOrientation);
    s.write(&initialScale);
    uint32_t count = uint32_t(children.size());
    s.writeData(&count, 4, 1);
    for (auto& entry : children)
    {
        uint32_t id = stream.getObjectId(entry.second);
        s.writeData(&id, 4, 1);
    }
    return true;
}

bool Node::loadNodeRecord(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.read(&position);
    s.read(&orientation);
    s.read(&scaleValue);
    s.read(&inheritOrientation);
    s.read(&inheritScale);
    s.read(&initialPosition);
    s.read(&initialOrientation);
    s.read(&initialScale);
    readIdList(s, linker);
    return true;
}

uint32_t readIdList(StreamSerialiser& s, Linker* linker)
{
    uint32_t count = 0;
    s.readData(&count, 4, 1);
    linker->references.push_back(count);
    // Each id is one read; a damaged count ends with the stream, not with a huge allocation.
    for (uint32_t i = 0; i < count && !s.eof(); ++i)
    {
        uint32_t id = 0;
        s.readData(&id, 4, 1);
        linker->references.push_back(id);
    }
    return count;
}

bool Node::load(Stream& stream, Linker* linker)
{
    loadNodeRecord(stream, linker);
    return true;
}

bool Node::addToStream(Stream& stream, uint8_t flag)
{
    if (!VelaObject::addToStream(stream, flag))
        return false;
    for (auto& entry : children)
        entry.second->addToStream(stream, 0);
    return true;
}

bool Node::linkChildren(Stream& stream, LinkReader& ids)
{
    const uint32_t count = ids.next();
    for (uint32_t i = 0; i < count; ++i)
    {
        const Linker* found = stream.findLinker(ids.next());
        Node* child = found ? classCast<Node>(found->object) : nullptr;
        // Only a free node whose name is not taken here can become a child, and never one of this node's
        // ancestors: a stream listing two nodes as each other's children would make an endless hierarchy.
        bool ancestor = false;
        for (const Node* up = this; up && !ancestor; up = up->getParent())
            ancestor = up == child;
        if (child && !ancestor && !child->getParent() && !children.count(child->getName()))
            addChild(child);
    }
    needUpdate(false);
    return true;
}

bool Node::linkReferences(Stream& stream, Linker* linker)
{
    LinkReader ids(linker);
    return linkChildren(stream, ids);
}

struct NodeFields : Node
{
    static void registerAll()
    {
        const TVelaName cls("Node");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(new NameProperty(VELA_FIELD_OFFSET(NodeFields, name), 0, TVelaName("Name"), cls));
        set->addProperty(new Vector3Property(VELA_FIELD_OFFSET(NodeFields, position), 0, TVelaName("Position"), cls));
        set->addProperty(new Vector3Property(VELA_FIELD_OFFSET(NodeFields, scaleValue), 0, TVelaName("Scale"), cls));
        set->addProperty(createMemberFunctionProperty<Vector3Property, Vector3>(
            TVelaName("EularRotate"), cls, nullptr, &Node::setEulerRotation, &Node::getEulerRotation));
        set->addProperty(
            new EularAnglesProperty(VELA_FIELD_OFFSET(NodeFields, orientation), 0, TVelaName("Orientation"), cls));
        set->addProperty(
            new BoolProperty(VELA_FIELD_OFFSET(NodeFields, inheritScale), 0, TVelaName("InheritScale"), cls));
        set->addProperty(new BoolProperty(VELA_FIELD_OFFSET(NodeFields, inheritOrientation), 0,
                                          TVelaName("InheritOrientation"), cls));
        set->addProperty(
            new Vector3Property(VELA_FIELD_OFFSET(NodeFields, derivedPosition), 0, TVelaName("WorldPosition"), cls));
        set->addProperty(
            new Vector3Property(VELA_FIELD_OFFSET(NodeFields, derivedScale), 0, TVelaName("WorldScale"), cls));
        set->addProperty(new EularAnglesProperty(VELA_FIELD_OFFSET(NodeFields, derivedOrientation), 0,
                                                 TVelaName("WorldOrientation"), cls));
        set->addProperty(
            new Vector3Property(VELA_FIELD_OFFSET(NodeFields, initialPosition), 0, TVelaName("InitPosition"), cls));
        set->addProperty(
            new Vector3Property(VELA_FIELD_OFFSET(NodeFields, initialScale), 0, TVelaName("InitScale"), cls));
        set->addProperty(new EularAnglesProperty(VELA_FIELD_OFFSET(NodeFields, initialOrientation), 0,
                                                 TVelaName("InitOrientation"), cls));
        set->addProperty(new ObjectProperty(VELA_FIELD_OFFSET(NodeFields, parent), 0, TVelaName("Parent"), cls, nullptr,
                                            &Node::sClassInfo));
        set->addProperty(new ObjectContainerProperty<ChildNodeMap>(VELA_FIELD_OFFSET(NodeFields, children), 0,
                                                                   TVelaName("Children"), cls, &Node::sClassInfo));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void Node::registerProperties()
{
    NodeFields::registerAll();
}

void Node::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("Node"));
}

VelaObject* NodeFactory::createObject(const TVelaName& objectName)
{
    return objectName.isEmpty() ? new Node() : new Node(objectName);
}

} // namespace Vela
