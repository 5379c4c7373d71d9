#include "vela/Node.h"

#include "vela/Exception.h"
#include "vela/NodeDebugRenderable.h"
#include "vela/StringConverter.h"

#include <algorithm>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Node, "Node", VelaObject);

namespace
{
constexpr const char* kFile = "VelaNode";

// Nodes are used on the main thread only.
uint32_t unnamedCounter = 1;
std::vector<Node*> queuedUpdates;
} // namespace

TVelaName Node::nextUnnamed()
{
    return TVelaName("Unnamed_" + StringConverter::toString(unnamedCounter++));
}

Node::Node() : VelaObject(nextUnnamed())
{
    needUpdate(false);
}

Node::Node(const TVelaName& nodeName) : VelaObject(nodeName)
{
    needUpdate(false);
}

Node::~Node()
{
    delete debug;
    debug = nullptr;
    if (listener)
        listener->nodeDestroyed(this);
    // A node destroyed inside its own update still lets its children go.
    updating = false;
    removeAllChildren();
    if (parent)
        parent->removeChild(this);
    if (queuedForUpdate)
    {
        auto it = std::find(queuedUpdates.begin(), queuedUpdates.end(), this);
        if (it != queuedUpdates.end())
        {
            *it = queuedUpdates.back();
            queuedUpdates.pop_back();
        }
    }
}

void Node::onPropertyChanged(Property*)
{
    needUpdate(false);
}

void Node::setParent(Node* newParent)
{
    Node* oldParent = parent;
    parent = newParent;
    parentNotified = false;
    needUpdate(false);
    if (listener && oldParent != newParent)
    {
        if (newParent)
            listener->nodeAttached(this);
        else
            listener->nodeDetached(this);
    }
}

void Node::_updateFromParent() const
{
    updateFromParentImpl();
}

void Node::updateFromParentImpl() const
{
    if (parent)
    {
        const Quaternion& parentOrientation = parent->_getDerivedOrientation();
        const Vector3& parentScale = parent->_getDerivedScale();
        derivedOrientation = inheritOrientation ? parentOrientation * orientation : orientation;
        derivedScale = inheritScale ? parentScale * scaleValue : scaleValue;
        // The parent's scale and orientation move the position whatever the inherit flags say.
        derivedPosition = parentOrientation * (parentScale * position) + parent->_getDerivedPosition();
    }
    else
    {
        derivedOrientation = orientation;
        derivedPosition = position;
        derivedScale = scaleValue;
    }
    cachedTransformOutOfDate = true;
    needParentUpdate = false;
    if (listener)
        listener->nodeUpdated(this);
}

Node* Node::createChildImpl(const TVelaName& childName)
{
    return new Node(childName);
}

Node* Node::createChildImpl()
{
    return new Node();
}

void Node::setOrientation(Real w, Real x, Real y, Real z)
{
    setOrientation(Quaternion(w, x, y, z));
}

void Node::setOrientation(const Quaternion& q)
{
    orientation = q;
    needUpdate(false);
}

void Node::setEulerRotation(const Vector3& degrees)
{
    const Real k = Math::PI / 180.0f;
    Matrix3 m;
    m.FromEulerAnglesYXZ(Radian(degrees.y * k), Radian(degrees.x * k), Radian(degrees.z * k));
    orientation.FromRotationMatrix(m);
    needUpdate(false);
}

Vector3 Node::getEulerRotation() const
{
    Matrix3 m;
    orientation.ToRotationMatrix(m);
    Radian yawAngle, pitchAngle, rollAngle;
    m.ToEulerAnglesYXZ(yawAngle, pitchAngle, rollAngle);
    const Real k = 180.0f / Math::PI;
    return Vector3(pitchAngle.valueRadians() * k, yawAngle.valueRadians() * k, rollAngle.valueRadians() * k);
}

void Node::resetOrientation()
{
    orientation = Quaternion::IDENTITY;
    needUpdate(false);
}

void Node::setPosition(Real x, Real y, Real z)
{
    setPosition(Vector3(x, y, z));
}

void Node::setPosition(const Vector3& pos)
{
    position = pos;
    needUpdate(false);
}

void Node::setScale(Real x, Real y, Real z)
{
    setScale(Vector3(x, y, z));
}

void Node::setScale(const Vector3& s)
{
    scaleValue = s;
    needUpdate(false);
}

void Node::setInheritOrientation(bool inherit)
{
    inheritOrientation = inherit;
    needUpdate(false);
}

void Node::setInheritScale(bool inherit)
{
    inheritScale = inherit;
    needUpdate(false);
}

void Node::scale(Real x, Real y, Real z)
{
    scale(Vector3(x, y, z));
}

void Node::scale(const Vector3& s)
{
    scaleValue *= s;
    needUpdate(false);
}

void Node::translate(const Matrix3& axes, Real x, Real y, Real z, TransformSpace space)
{
    translate(axes * Vector3(x, y, z), space);
}

void Node::translate(const Matrix3& axes, const Vector3& move, TransformSpace space)
{
    translate(axes * move, space);
}

void Node::translate(Real x, Real y, Real z, TransformSpace space)
{
    translate(Vector3(x, y, z), space);
}

void Node::translate(const Vector3& d, TransformSpace space)
{
    switch (space)
    {
    case TS_LOCAL:
        position += orientation * d;
        break;
    case TS_PARENT:
        position += d;
        break;
    case TS_WORLD:
        if (parent)
            position += (parent->_getDerivedOrientation().Inverse() * d) / parent->_getDerivedScale();
        else
            position += d;
        break;
    }
    needUpdate(false);
}

void Node::roll(const Radian& angle, TransformSpace space)
{
    rotate(Vector3::UNIT_Z, angle, space);
}

void Node::pitch(const Radian& angle, TransformSpace space)
{
    rotate(Vector3::UNIT_X, angle, space);
}

void Node::yaw(const Radian& angle, TransformSpace space)
{
    rotate(Vector3::UNIT_Y, angle, space);
}

void Node::rotate(const Vector3& axis, const Radian& angle, TransformSpace space)
{
    const Real half = angle.valueRadians() * 0.5f;
    const Real s = std::sin(half);
    rotate(Quaternion(std::cos(half), axis.x * s, axis.y * s, axis.z * s), space);
}

void Node::rotate(const Quaternion& q, TransformSpace space)
{
    switch (space)
    {
    case TS_LOCAL:
        orientation = orientation * q;
        break;
    case TS_PARENT:
        orientation = q * orientation;
        break;
    case TS_WORLD:
    {
        const Quaternion& d = _getDerivedOrientation();
        orientation = orientation * d.Inverse() * q * d;
        break;
    }
    }
    needUpdate(false);
}

Matrix3 Node::getLocalAxes() const
{
    Matrix3 m;
    m.FromAxes(orientation * Vector3::UNIT_X, orientation * Vector3::UNIT_Y, orientation * Vector3::UNIT_Z);
    return m;
}

Node* Node::createChild(const TVelaName& childName, const Vector3& translateBy, const Quaternion& rotateBy)
{
    Node* child = createChildImpl(childName);
    child->translate(translateBy, TS_PARENT);
    child->rotate(rotateBy, TS_LOCAL);
    addChild(child);
    return child;
}

Node* Node::createChild(const Vector3& translateBy, const Quaternion& rotateBy)
{
    Node* child = createChildImpl();
    child->translate(translateBy, TS_PARENT);
    child->rotate(rotateBy, TS_LOCAL);
    addChild(child);
    return child;
}

void Node::addChild(Node* child)
{
    if (child->parent)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Node '" + child->getName().toString() +
                                                                         "' already was a child of '" +
                                                                         child->parent->getName().toString() + "'.",
                                                                     "Node::addChild", kFile, __LINE__);
    // A node under itself would make every walk up or down the hierarchy endless.
    for (const Node* up = this; up; up = up->parent)
        if (up == child)
            throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
                "Node '" + child->getName().toString() + "' cannot become a child of its own descendant '" +
                    getName().toString() + "'.",
                "Node::addChild", kFile, __LINE__);
    if (!children.emplace(child->getName(), child).second)
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Node '" + getName().toString() + "' already has a child named '" + child->getName().toString() + "'.",
            "Node::addChild", kFile, __LINE__);
    child->setParent(this);
}

Node* Node::getChild(uint16_t index) const
{
    if (index >= children.size())
        return nullptr;
    auto it = children.begin();
    std::advance(it, index);
    return it->second;
}

Node* Node::getChild(const TVelaName& childName) const
{
    auto it = children.find(childName);
    if (it == children.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Child node named " + childName.toString() + " does not exist.", "Node::getChild", kFile, __LINE__);
    return it->second;
}

Node* Node::removeChild(const TVelaName& childName)
{
    auto it = children.find(childName);
    if (it == children.end())
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Child node named " + childName.toString() + " does not exist.", "Node::removeChild", kFile, __LINE__);
    Node* child = it->second;
    cancelUpdate(child);
    children.erase(it);
    child->setParent(nullptr);
    return child;
}

Node* Node::removeChild(Node* child)
{
    if (!child)
        return nullptr;
    auto it = children.find(child->getName());
    if (it != children.end() && it->second == child)
    {
        cancelUpdate(child);
        children.erase(it);
        child->setParent(nullptr);
    }
    return child;
}

Node* Node::removeChild(uint16_t index)
{
    if (index >= children.size())
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>("Child index out of bounds.", "Node::removeChild",
                                                                     kFile, __LINE__);
    auto it = children.begin();
    std::advance(it, index);
    Node* child = it->second;
    cancelUpdate(child);
    children.erase(it);
    child->setParent(nullptr);
    return child;
}

void Node::removeAllChildren()
{
    if (updating)
        throw ExceptionFactory::create<Exception::ERR_INVALID_STATE>(
            "正在更新过程中删除节点是不允许的，updating Node[" + getName().toString() + "]", "Node::removeAllChildren",
            kFile, __LINE__);
    // Unlinking may notify listeners that touch this node; the map is walked on a copy.
    ChildNodeMap old;
    old.swap(children);
    for (auto& entry : old)
        entry.second->setParent(nullptr);
    childrenToUpdate.clear();
}

const Quaternion& Node::_getDerivedOrientation() const
{
    if (needParentUpdate)
        _updateFromParent();
    return derivedOrientation;
}

const Vector3& Node::_getDerivedPosition() const
{
    if (needParentUpdate)
        _updateFromParent();
    return derivedPosition;
}

const Vector3& Node::_getDerivedScale() const
{
    if (needParentUpdate)
        _updateFromParent();
    return derivedScale;
}

void Node::_setDerivedPosition(const Vector3& pos)
{
    if (parent)
        setPosition(parent->_getFullTransform().inverse() * pos);
    else
        setPosition(pos);
}

void Node::_setDerivedScale(const Vector3& s)
{
    const Vector3& current = _getDerivedScale();
    Vector3 local;
    for (size_t i = 0; i < 3; ++i)
        local[i] = current[i] == 0 ? 0.0f : s[i] / current[i] * scaleValue[i];
    setScale(local);
}

void Node::_setDerivedOrientation(const Quaternion& q)
{
    if (parent)
        setOrientation(parent->_getDerivedOrientation().Inverse() * q);
    else
        setOrientation(q);
}

const Matrix4& Node::_getFullTransform() const
{
    if (cachedTransformOutOfDate)
    {
        // The derived getters first bring the node up to date from its parent.
        const Vector3& pos = _getDerivedPosition();
        const Vector3& s = _getDerivedScale();
        const Quaternion& q = _getDerivedOrientation();
        cachedTransform.makeTransform(pos, s, q);
        cachedTransformOutOfDate = false;
    }
    return cachedTransform;
}

void Node::_update(bool updateChildren, bool parentHasChanged)
{
    parentNotified = false;
    if (!updateChildren && !needParentUpdate && !needChildUpdate && !parentHasChanged)
        return;
    updating = true;
    if (needParentUpdate || parentHasChanged)
        _updateFromParent();
    if (needChildUpdate || parentHasChanged)
    {
        for (auto& entry : children)
            entry.second->_update(true, true);
    }
    else
    {
        // A child's update may not change this set (changes below are queued while this node updates).
        for (Node* child : childrenToUpdate)
            child->_update(true, false);
    }
    childrenToUpdate.clear();
    needChildUpdate = false;
    updating = false;
}

void Node::setInitialState()
{
    initialPosition = position;
    initialOrientation = orientation;
    initialScale = scaleValue;
}

void Node::resetToInitialState()
{
    position = initialPosition;
    orientation = initialOrientation;
    scaleValue = initialScale;
    needUpdate(false);
}

bool Node::isUpdating() const
{
    for (const Node* n = this; n; n = n->parent)
        if (n->updating)
            return true;
    return false;
}

void Node::needUpdate(bool forceParentUpdate)
{
    if (updating || (parent && parent->isUpdating()))
    {
        queueNeedUpdate(this);
        return;
    }
    needParentUpdate = true;
    needChildUpdate = true;
    cachedTransformOutOfDate = true;
    if (parent && (!parentNotified || forceParentUpdate))
    {
        parent->requestUpdate(this, forceParentUpdate);
        parentNotified = true;
    }
    childrenToUpdate.clear();
}

void Node::requestUpdate(Node* child, bool forceParentUpdate)
{
    if (needChildUpdate)
        return;
    childrenToUpdate.insert(child);
    if (parent && (!parentNotified || forceParentUpdate))
    {
        parent->requestUpdate(this, forceParentUpdate);
        parentNotified = true;
    }
}

void Node::cancelUpdate(Node* child)
{
    if (updating)
        throw ExceptionFactory::create<Exception::ERR_INVALID_STATE>(
            "正在更新过程中取消更新是不允许的，updating Node[" + getName().toString() + "]，cancelUpdate Node[" +
                child->getName().toString() + "]",
            "Node::cancelUpdate", kFile, __LINE__);
    childrenToUpdate.erase(child);
    if (childrenToUpdate.empty() && parent && !needChildUpdate)
    {
        parent->cancelUpdate(this);
        parentNotified = false;
    }
}

Node::DebugRenderable* Node::getDebugRenderable(Real scaling)
{
    if (!debug)
        debug = new DebugRenderable(this);
    debug->setScaling(scaling);
    return debug;
}

void Node::queueNeedUpdate(Node* n)
{
    if (n->queuedForUpdate)
        return;
    n->queuedForUpdate = true;
    queuedUpdates.push_back(n);
}

void Node::processQueuedUpdates()
{
    // Replayed calls may queue nothing new: no node is updating when the scene manager calls this.
    for (size_t i = 0; i < queuedUpdates.size(); ++i)
    {
        Node* n = queuedUpdates[i];
        n->queuedForUpdate = false;
        n->needUpdate(true);
    }
    queuedUpdates.clear();
}

const std::vector<Node*>& Node::getQueuedUpdates()
{
    return queuedUpdates;
}

} // namespace Vela
