#include "vela/SceneNode.h"

#include "vela/Camera.h"
#include "vela/Exception.h"
#include "vela/NodeDebugRenderable.h"
#include "vela/RenderQueue.h"
#include "vela/SceneManager.h"
#include "vela/WireBoundingBox.h"

#include <algorithm>

namespace Vela
{

VELA_IMPLEMENT_CLASS(SceneNode, "SceneNode", Node);

namespace
{
constexpr const char* kFile = "VelaSceneNode";
} // namespace

SceneNode::SceneNode(SceneManager* sceneCreator) : creator(sceneCreator)
{
    needUpdate(false);
}

SceneNode::SceneNode(SceneManager* sceneCreator, const TVelaName& nodeName) : Node(nodeName), creator(sceneCreator)
{
    needUpdate(false);
}

SceneNode::~SceneNode()
{
    for (auto& entry : objects)
        entry.second->_notifyAttached(nullptr, false);
    objects.clear();
    delete wireBoundingBox;
    wireBoundingBox = nullptr;
}

void SceneNode::setParent(Node* newParent)
{
    Node::setParent(newParent);
    setInSceneGraph(newParent ? static_cast<SceneNode*>(newParent)->isInSceneGraph() : false);
}

void SceneNode::_updateFromParent() const
{
    Node::_updateFromParent();
    for (const auto& entry : objects)
        entry.second->_notifyMoved();
}

void SceneNode::_update(bool updateChildren, bool parentHasChanged)
{
    Node::_update(updateChildren, parentHasChanged);
    _updateBounds();
}

Node* SceneNode::createChildImpl(const TVelaName& childName)
{
    return creator ? creator->createSceneNode(childName) : new SceneNode(nullptr, childName);
}

Node* SceneNode::createChildImpl()
{
    return creator ? creator->createSceneNode() : new SceneNode(nullptr);
}

void SceneNode::yaw(const Radian& angle, TransformSpace space)
{
    rotate(yawFixed ? yawFixedAxis : Vector3::UNIT_Y, angle, space);
}

void SceneNode::setInSceneGraph(bool inGraph)
{
    if (inGraph == inSceneGraph)
        return;
    inSceneGraph = inGraph;
    for (auto& entry : children)
        static_cast<SceneNode*>(entry.second)->setInSceneGraph(inGraph);
}

void SceneNode::attachObject(MovableObject* obj)
{
    if (obj->isAttached())
    {
        Node* holder = obj->getParentNode();
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "把MovableObject[" + obj->getName().toString() + "]挂到SceneNode[" + getName().toString() +
                "]上时，发现Object already attached to a SceneNode or a Bone[" + holder->getName().toString() + "]",
            "SceneNode::attachObject", kFile, __LINE__);
    }
    obj->_notifyAttached(this, false);
    objects.emplace(obj->getName(), obj);
    needUpdate(false);
}

MovableObject* SceneNode::getAttachedObject(uint16_t index) const
{
    if (index >= objects.size())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Object index out of bounds.",
                                                                     "SceneNode::getAttachedObject", kFile, __LINE__);
    auto it = objects.begin();
    std::advance(it, index);
    return it->second;
}

MovableObject* SceneNode::getAttachedObject(const TVelaName& objectName) const
{
    auto it = objects.find(objectName);
    if (it == objects.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>("Attached object " + objectName.toString() +
                                                                          " not found.",
                                                                      "SceneNode::getAttachedObject", kFile, __LINE__);
    return it->second;
}

MovableObject* SceneNode::detachObject(uint16_t index)
{
    if (index >= objects.size())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Object index out of bounds.",
                                                                     "SceneNode::detachObject", kFile, __LINE__);
    auto it = objects.begin();
    std::advance(it, index);
    MovableObject* obj = it->second;
    objects.erase(it);
    obj->_notifyAttached(nullptr, false);
    needUpdate(false);
    return obj;
}

MovableObject* SceneNode::detachObject(const TVelaName& objectName)
{
    auto it = objects.find(objectName);
    if (it == objects.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>("Object " + objectName.toString() +
                                                                          " is not attached to this node.",
                                                                      "SceneNode::detachObject", kFile, __LINE__);
    MovableObject* obj = it->second;
    objects.erase(it);
    obj->_notifyAttached(nullptr, false);
    needUpdate(false);
    return obj;
}

void SceneNode::detachObject(MovableObject* obj)
{
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->second == obj)
        {
            objects.erase(it);
            break;
        }
    obj->_notifyAttached(nullptr, false);
    needUpdate(false);
}

void SceneNode::detachAllObjects()
{
    for (auto& entry : objects)
        entry.second->_notifyAttached(nullptr, false);
    objects.clear();
    needUpdate(false);
}

void SceneNode::_updateBounds()
{
    worldAABB.setNull();
    for (auto& entry : objects)
        worldAABB.merge(entry.second->getWorldBoundingBox(true));
    for (auto& entry : children)
        worldAABB.merge(static_cast<SceneNode*>(entry.second)->worldAABB);
}

void SceneNode::_findVisibleObjects(Camera* cam, RenderQueue* queue, VisibleObjectsBoundsInfo* visibleBounds,
                                    bool includeChildren, bool displayNodes, bool onlyShadowCasters)
{
    if (worldAABB.isNull() || !cam->isVisible(worldAABB))
        return;
    ColourIDQueuedRenderableVisitor& picking = ColourIDQueuedRenderableVisitor::getSingleton();
    for (auto& entry : objects)
    {
        MovableObject* mo = entry.second;
        mo->_notifyCurrentCamera(cam);
        if (!mo->isVisible() || (onlyShadowCasters && !mo->getCastShadows()))
            continue;
        if (picking.isActive())
            queue->setCurrentColourID(picking.getColourID(reinterpret_cast<uintptr_t>(mo->getPickingOwner())));
        if (creator)
        {
            SceneManager::MovableObjectFilter* filter = creator->getObjectFilter();
            if (!filter || filter->accept(mo))
                mo->_updateRenderQueue(queue);
        }
        if (visibleBounds)
            visibleBounds->merge(mo->getWorldBoundingBox(true), mo->getWorldBoundingSphere(true), cam);
    }
    if (includeChildren)
        for (auto& entry : children)
            static_cast<SceneNode*>(entry.second)
                ->_findVisibleObjects(cam, queue, visibleBounds, includeChildren, displayNodes, onlyShadowCasters);
    queue->setCurrentColourID(-1);
    if (displayNodes)
        queue->addRenderable(getDebugRenderable());
    if (showBoundingBoxFlag || (creator && creator->getShowBoundingBoxes()))
        _addBoundingBoxToQueue(queue);
}

void SceneNode::_addBoundingBoxToQueue(RenderQueue* queue)
{
    if (!wireBoundingBox)
        wireBoundingBox = new WireBoundingBox();
    wireBoundingBox->setupBoundingBox(worldAABB);
    queue->addRenderable(wireBoundingBox);
}

void SceneNode::destroyChild(SceneNode* child)
{
    if (child->creator)
        child->creator->destroySceneNode(child->getName());
    else
        delete child;
}

void SceneNode::removeAndDestroyChild(const TVelaName& childName)
{
    auto* child = static_cast<SceneNode*>(getChild(childName));
    child->removeAndDestroyAllChildren();
    removeChild(childName);
    destroyChild(child);
}

void SceneNode::removeAndDestroyChild(uint16_t index)
{
    if (index >= children.size())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Child index out of bounds.", "Node::removeChild",
                                                                     "VelaNode", __LINE__);
    auto* child = static_cast<SceneNode*>(getChild(index));
    child->removeAndDestroyAllChildren();
    removeChild(index);
    destroyChild(child);
}

void SceneNode::removeAndDestroyAllChildren()
{
    // The children go away while the map is walked: step past each before it is destroyed.
    for (auto it = children.begin(); it != children.end();)
    {
        auto* child = static_cast<SceneNode*>(it->second);
        ++it;
        child->removeAndDestroyAllChildren();
        // The child must not unlink itself from a map being walked.
        child->parent = nullptr;
        destroyChild(child);
    }
    children.clear();
    childrenToUpdate.clear();
    needUpdate(false);
}

SceneNode* SceneNode::createChildSceneNode(const TVelaName& childName, const Vector3& translate,
                                           const Quaternion& rotate)
{
    return static_cast<SceneNode*>(createChild(childName, translate, rotate));
}

SceneNode* SceneNode::createChildSceneNode(const Vector3& translate, const Quaternion& rotate)
{
    return static_cast<SceneNode*>(createChild(translate, rotate));
}

void SceneNode::findLights(LightList& destList, Real radius) const
{
    if (creator)
        creator->_populateLightList(_getDerivedPosition(), radius, destList);
    else
        destList.clear();
}

void SceneNode::setFixedYawAxis(bool useFixed, const Vector3& fixedAxis)
{
    yawFixed = useFixed;
    yawFixedAxis = fixedAxis;
}

void SceneNode::setDirection(Real x, Real y, Real z, TransformSpace relativeTo, const Vector3& localDirection)
{
    setDirection(Vector3(x, y, z), relativeTo, localDirection);
}

void SceneNode::setDirection(const Vector3& vec, TransformSpace relativeTo, const Vector3& localDirection)
{
    if (vec == Vector3::ZERO)
        return;
    Vector3 targetDir = vec.normalisedCopy();
    switch (relativeTo)
    {
    case TS_LOCAL:
        targetDir = _getDerivedOrientation() * targetDir;
        break;
    case TS_PARENT:
        if (inheritOrientation && parent)
            targetDir = parent->_getDerivedOrientation() * targetDir;
        break;
    default:
        break;
    }
    Quaternion target;
    if (yawFixed)
    {
        Vector3 xVec = yawFixedAxis.crossProduct(targetDir);
        xVec.normalise();
        Vector3 yVec = targetDir.crossProduct(xVec);
        yVec.normalise();
        const Quaternion unitZToTarget(xVec, yVec, targetDir);
        if (localDirection == Vector3::NEGATIVE_UNIT_Z)
            target = Quaternion(-unitZToTarget.y, -unitZToTarget.z, unitZToTarget.w, unitZToTarget.x);
        else
            target = unitZToTarget * localDirection.getRotationTo(Vector3::UNIT_Z, Vector3::ZERO);
    }
    else
    {
        const Quaternion current = _getDerivedOrientation();
        const Vector3 currentDir = current * localDirection;
        if ((currentDir + targetDir).squaredLength() < 0.00005f)
            target = Quaternion(-current.y, -current.z, current.w, current.x);
        else
            target = currentDir.getRotationTo(targetDir, Vector3::ZERO) * current;
    }
    if (parent && inheritOrientation)
        setOrientation(parent->_getDerivedOrientation().UnitInverse() * target);
    else
        setOrientation(target);
}

void SceneNode::lookAt(const Vector3& targetPoint, TransformSpace relativeTo, const Vector3& localDirection)
{
    Vector3 origin;
    switch (relativeTo)
    {
    case TS_LOCAL:
        origin = Vector3::ZERO;
        break;
    case TS_PARENT:
        origin = position;
        break;
    default:
        origin = _getDerivedPosition();
        break;
    }
    setDirection(targetPoint - origin, relativeTo, localDirection);
}

void SceneNode::setAutoTracking(bool enabled, SceneNode* target, const Vector3& localDirection, const Vector3& offset)
{
    if (enabled)
    {
        autoTrackTarget = target;
        autoTrackOffset = offset;
        autoTrackLocalDirection = localDirection;
    }
    else
    {
        autoTrackTarget = nullptr;
    }
    if (creator)
        creator->_notifyAutotrackingSceneNode(this, enabled);
}

void SceneNode::_autoTrack()
{
    if (!autoTrackTarget)
        return;
    lookAt(autoTrackTarget->_getDerivedPosition() + autoTrackOffset, TS_WORLD, autoTrackLocalDirection);
    _update(true, true);
}

void SceneNode::setVisible(bool visible, bool cascade)
{
    for (auto& entry : objects)
        entry.second->setVisible(visible);
    if (cascade)
        for (auto& entry : children)
            static_cast<SceneNode*>(entry.second)->setVisible(visible, cascade);
}

void SceneNode::flipVisibility(bool cascade)
{
    for (auto& entry : objects)
        entry.second->setVisible(!entry.second->getVisible());
    if (cascade)
        for (auto& entry : children)
            static_cast<SceneNode*>(entry.second)->flipVisibility(cascade);
}

void SceneNode::setPickingOwner(MovableObject* owner)
{
    for (auto& entry : objects)
        entry.second->setPickingOwner(owner);
    for (auto& entry : children)
        static_cast<SceneNode*>(entry.second)->setPickingOwner(owner);
}

void SceneNode::_addSubtreeToRenderQueue(RenderQueue* queue, Camera* cam)
{
    _updateFromParent();
    for (auto& entry : objects)
        if (entry.second->isVisible())
        {
            entry.second->_notifyCurrentCamera(cam);
            entry.second->_updateRenderQueue(queue);
        }
    for (auto& entry : children)
        static_cast<SceneNode*>(entry.second)->_addSubtreeToRenderQueue(queue, cam);
}

Node::DebugRenderable* SceneNode::getDebugRenderable()
{
    const Vector3 half = worldAABB.getHalfSize();
    const Real smallest = std::min(half.x, std::min(half.y, half.z));
    return Node::getDebugRenderable(std::max(Real(1), smallest));
}

} // namespace Vela
