#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/MovableObject.h"

#include "vela/BasicProperties.h"
#include "vela/Camera.h"
#include "vela/Entity.h"
#include "vela/Exception.h"
#include "vela/Light.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/Root.h"
#include "vela/SceneManager.h"
#include "vela/SceneNode.h"
#include "vela/Stream.h"
#include "vela/TagPoint.h"
#include "vela/Viewport.h"

#include <atomic>
#include <typeinfo>

namespace Vela
{

VELA_IMPLEMENT_CLASS(MovableObject, "MovableObject", VelaObject);

namespace
{
std::atomic<int32_t> uniqueCounter{0};
} // namespace

MovableObject::MovableObject() : pickingOwner(this) {}

MovableObject::MovableObject(const TVelaName& objectName) : VelaObject(objectName), pickingOwner(this) {}

MovableObject::~MovableObject()
{
    if (listener)
        listener->objectDestroyed(this);
    if (parentNode)
        detachFromParent();
}

void MovableObject::detachFromParent()
{
    if (!parentNode)
        return;
    if (parentIsTagPoint)
    {
        auto* tag = static_cast<TagPoint*>(parentNode);
        if (Entity* entity = tag->getParentEntity())
            entity->detachObjectFromBone(this);
        else
            _notifyAttached(nullptr, false);
    }
    else
    {
        static_cast<SceneNode*>(parentNode)->detachObject(this);
    }
}

SceneNode* MovableObject::getParentSceneNode() const
{
    if (!parentNode)
        return nullptr;
    if (parentIsTagPoint)
    {
        Entity* entity = static_cast<TagPoint*>(parentNode)->getParentEntity();
        return entity ? entity->getParentSceneNode() : nullptr;
    }
    return static_cast<SceneNode*>(parentNode);
}

void MovableObject::_notifyAttached(Node* parent, bool isTagPoint)
{
    const bool different = parent != parentNode;
    parentNode = parent;
    parentIsTagPoint = isTagPoint;
    --lightListUpdated;
    if (listener && different)
    {
        if (parent)
            listener->objectAttached(this);
        else
            listener->objectDetached(this);
    }
}

bool MovableObject::isInScene() const
{
    if (!parentNode)
        return false;
    if (parentIsTagPoint)
    {
        Entity* entity = static_cast<TagPoint*>(parentNode)->getParentEntity();
        return entity && entity->isInScene();
    }
    return static_cast<SceneNode*>(parentNode)->isInSceneGraph();
}

void MovableObject::_notifyMoved()
{
    --lightListUpdated;
    if (listener)
        listener->objectMoved(this);
}

void MovableObject::_notifyCurrentCamera(Camera* cam)
{
    if (parentNode)
    {
        beyondFarDistance = false;
        if (cam->getUseRenderingDistance() && upperDistance > 0)
        {
            const Real m = upperDistance + getBoundingRadius();
            beyondFarDistance = m * m < parentNode->getSquaredViewDepth(cam);
        }
    }
    renderingDisabled = listener && !listener->objectRendering(this, cam);
}

const Sphere& MovableObject::getWorldBoundingSphere(bool derive) const
{
    if (derive)
    {
        worldBoundingSphere.setRadius(getBoundingRadius());
        worldBoundingSphere.setCenter(parentNode ? parentNode->_getDerivedPosition() : Vector3::ZERO);
    }
    return worldBoundingSphere;
}

bool MovableObject::isVisible() const
{
    if (!visible || beyondFarDistance || renderingDisabled)
        return false;
    Root* root = Root::getSingletonPtr();
    SceneManager* sm = root ? root->_getCurrentSceneManager() : nullptr;
    if (!sm)
        return true;
    return (sm->getCombinedVisibilityMask() & visibilityFlags) != 0;
}

UserDefinedObject* MovableObject::getUserObject() const
{
    if (userAny.isEmpty())
        return nullptr;
    if (auto* const* held = userAny.get<UserDefinedObject*>())
        return *held;
    throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
        String("Bad cast from type '") + userAny.typeName() + "' " + "to '" + typeid(UserDefinedObject*).name() + "'",
        "Vela::any_cast", "VelaAny", __LINE__);
}

void MovableObject::setRenderQueueGroup(uint8_t queueID)
{
    renderQueueID = queueID;
    renderQueueIDSet = true;
}

const Matrix4& MovableObject::_getParentNodeFullTransform() const
{
    return parentNode ? parentNode->_getFullTransform() : Matrix4::IDENTITY;
}

const LightList& MovableObject::queryLights() const
{
    if (listener)
        if (const LightList* lights = listener->objectQueryLights(this))
            return *lights;
    if (parentIsTagPoint && parentNode)
    {
        if (Entity* entity = static_cast<TagPoint*>(parentNode)->getParentEntity())
            return entity->queryLights();
    }
    if (parentNode)
    {
        Root* root = Root::getSingletonPtr();
        SceneManager* sm = root ? root->_getCurrentSceneManager() : nullptr;
        const uint32_t dirty = sm ? sm->_getLightsDirtyCounter() : 0;
        if (lightListUpdated != dirty)
        {
            lightListUpdated = dirty;
            static_cast<SceneNode*>(parentNode)->findLights(lightList, getBoundingRadius());
        }
        return lightList;
    }
    lightList.clear();
    return lightList;
}

uint32_t MovableObject::getTypeFlags() const
{
    return creator ? creator->getTypeFlags() : 0xFFFFFFFF;
}

const AxisAlignedBox& MovableObject::getWorldBoundingBox(bool derive) const
{
    if (derive)
    {
        worldAABB = getBoundingBox();
        worldAABB.transformAffine(_getParentNodeFullTransform());
    }
    return worldAABB;
}

const AxisAlignedBox& MovableObject::getLightCapBounds() const
{
    return getWorldBoundingBox(false);
}

const AxisAlignedBox& MovableObject::getDarkCapBounds(const Light& light, Real extrusionDistance) const
{
    worldDarkCapBounds = getLightCapBounds();
    extrudeBounds(worldDarkCapBounds, light.getAs4DVector(), extrusionDistance);
    return worldDarkCapBounds;
}

ShadowRenderableListIterator MovableObject::getShadowVolumeRenderableIterator(int, const Light*,
                                                                              HardwareIndexBufferSharedPtr*, bool, Real,
                                                                              unsigned long)
{
    static ShadowRenderableList empty;
    return ShadowRenderableListIterator(empty);
}

Real MovableObject::getPointExtrusionDistance(const Light* light) const
{
    if (!parentNode || !light)
        return 0;
    // The distance from the light to the far side of the object's sphere, as the shadow volumes extrude.
    const Real d = (parentNode->_getDerivedPosition() - light->getDerivedPosition()).length();
    return light->getAttenuationRange() - d;
}

TVelaName MovableObject::makeUniqueName(const TVelaName& base)
{
    return TVelaName(base.toString() + "Unique", uniqueCounter.fetch_add(1), NAME_ADD);
}

bool MovableObject::save(Stream& stream)
{
    if (!VelaObject::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.write(&visible);
    s.write(&upperDistance);
    s.write(&squaredUpperDistance);
    s.writeData(&renderQueueID, 1, 1);
    s.write(&renderQueueIDSet);
    s.writeData(&queryFlags, 4, 1);
    s.writeData(&visibilityFlags, 4, 1);
    s.write(&castShadows);
    return true;
}

bool MovableObject::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.read(&visible);
    s.read(&upperDistance);
    s.read(&squaredUpperDistance);
    s.readData(&renderQueueID, 1, 1);
    s.read(&renderQueueIDSet);
    s.readData(&queryFlags, 4, 1);
    s.readData(&visibilityFlags, 4, 1);
    s.read(&castShadows);
    return true;
}

struct MovableObjectFields : MovableObject
{
    static void registerAll()
    {
        const TVelaName cls("MovableObject");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(
            new BoolProperty(VELA_FIELD_OFFSET(MovableObjectFields, visible), 0, TVelaName("Visible"), cls));
        set->addProperty(new RealProperty(VELA_FIELD_OFFSET(MovableObjectFields, upperDistance), 0,
                                          TVelaName("RenderingDistance"), cls));
        set->addProperty(new NameProperty(VELA_FIELD_OFFSET(MovableObjectFields, name), 0, TVelaName("name"), cls));
        set->addProperty(
            new BoolProperty(VELA_FIELD_OFFSET(MovableObjectFields, castShadows), 0, TVelaName("CastShadow"), cls));
        set->addProperty(new ObjectProperty(VELA_FIELD_OFFSET(MovableObjectFields, parentNode), 0, TVelaName("parent"),
                                            cls, nullptr, &Node::sClassInfo));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void MovableObject::registerProperties()
{
    MovableObjectFields::registerAll();
}

void MovableObject::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("MovableObject"));
}

MovableObject* MovableObjectFactory::createInstance(const TVelaName& objectName, SceneManager* manager,
                                                    const NameValuePairList* params)
{
    MovableObject* object = createInstanceImpl(objectName, params);
    object->_notifyCreator(this);
    object->_notifyManager(manager);
    return object;
}

const TVelaName& MovableObjectFactory::getType() const
{
    static const TVelaName blank;
    return blank;
}

const TVelaName& MovableObjectFactory::getCategory() const
{
    static const TVelaName blank;
    return blank;
}

} // namespace Vela
