// The scene node's object-stream record, its reference linking, its property table and its factory.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/BasicProperties.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/SceneManager.h"
#include "vela/SceneNode.h"
#include "vela/Stream.h"

#include <memory>

namespace Vela
{

namespace
{
// Only objects whose movable type is also a class with a factory go into the record.
bool streamable(const MovableObject* obj)
{
    return isVelaFactoryRegistered(obj->getMovableType()) && findVelaFactory(obj->getMovableType());
}
} // namespace

bool SceneNode::save(Stream& stream)
{
    if (!Node::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.write(&yawFixed);
    s.write(&yawFixedAxis);
    s.write(&autoTrackOffset);
    s.write(&autoTrackLocalDirection);
    uint32_t count = 0;
    for (auto& entry : objects)
        count += streamable(entry.second) ? 1 : 0;
    s.writeData(&count, 4, 1);
    for (auto& entry : objects)
        if (streamable(entry.second))
        {
            uint32_t id = stream.getObjectId(entry.second);
            s.writeData(&id, 4, 1);
        }
    return true;
}

bool SceneNode::load(Stream& stream, Linker* linker)
{
    loadNodeRecord(stream, linker);
    StreamSerialiser& s = stream.getSerialiser();
    s.read(&yawFixed);
    s.read(&yawFixedAxis);
    s.read(&autoTrackOffset);
    s.read(&autoTrackLocalDirection);
    readIdList(s, linker);
    return true;
}

bool SceneNode::addToStream(Stream& stream, uint8_t flag)
{
    if (!Node::addToStream(stream, flag))
        return false;
    for (auto& entry : objects)
        if (streamable(entry.second))
            entry.second->addToStream(stream, 0);
    return true;
}

bool SceneNode::linkReferences(Stream& stream, Linker* linker)
{
    LinkReader ids(linker);
    if (!linkChildren(stream, ids))
        return false;
    const uint32_t count = ids.next();
    for (uint32_t i = 0; i < count; ++i)
    {
        const Linker* found = stream.findLinker(ids.next());
        auto* obj = found ? classCast<MovableObject>(found->object) : nullptr;
        if (obj && !obj->isAttached())
            attachObject(obj);
    }
    return true;
}

struct SceneNodeFields : SceneNode
{
    static void registerAll()
    {
        const TVelaName cls("SceneNode");
        auto set = std::make_unique<PropertySet>(cls, TVelaName("Node"));
        set->addProperty(new BoolProperty(VELA_FIELD_OFFSET(SceneNodeFields, showBoundingBoxFlag), 0,
                                          TVelaName("ShowBounding"), cls));
        set->addProperty(new ObjectContainerProperty<ObjectMap>(VELA_FIELD_OFFSET(SceneNodeFields, objects), 0,
                                                                TVelaName("AttachObjects"), cls,
                                                                &MovableObject::sClassInfo));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void SceneNode::registerProperties()
{
    SceneNodeFields::registerAll();
}

void SceneNode::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("SceneNode"));
}

VelaObject* SceneNodeFactory::createObject(const TVelaName& objectName)
{
    return objectName.isEmpty() ? new SceneNode(nullptr) : new SceneNode(nullptr, objectName);
}

VelaObject* SceneNodeFactory::createInstance(Stream& stream)
{
    auto* manager = static_cast<SceneManager*>(stream.findNamedPointer(TVelaName("SceneManager")));
    SceneNode* node = manager ? manager->createSceneNode() : new SceneNode(nullptr);
    const TVelaName given = node->getName();
    auto* linker = new Linker(node);
    bool loaded = false;
    try
    {
        loaded = node->load(stream, linker);
    }
    catch (...)
    {
        stream.removeLoadedObject(linker);
        delete linker;
        if (manager)
            manager->destroySceneNode(given);
        else
            delete node;
        throw;
    }
    if (!loaded)
    {
        stream.removeLoadedObject(linker);
        delete linker;
        if (manager)
            manager->destroySceneNode(given);
        else
            delete node;
        return nullptr;
    }
    // A node made by the manager keeps the name it is registered under.
    if (manager)
        node->VelaObject::setName(given);
    return node;
}

} // namespace Vela
