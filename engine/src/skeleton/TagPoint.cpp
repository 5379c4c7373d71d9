#include "vela/TagPoint.h"

#include "vela/Entity.h"

namespace Vela
{

VELA_IMPLEMENT_CLASS(TagPoint, "TagPoint", Node);

TagPoint::TagPoint(BoneAtom* boneTransform) : boneTransform(boneTransform) {}

void TagPoint::setInheritParentEntityOrientation(bool inherit)
{
    inheritParentEntityOrientation = inherit;
    needUpdate(false);
}

void TagPoint::setInheritParentEntityScale(bool inherit)
{
    inheritParentEntityScale = inherit;
    needUpdate(false);
}

void TagPoint::needUpdate(bool forceParentUpdate)
{
    Node::needUpdate(forceParentUpdate);
    if (parentEntity)
        if (Node* node = parentEntity->getParentNode())
            node->needUpdate(false);
}

void TagPoint::updateFromParentImpl() const
{
    const BoneAtom& atom = *boneTransform;
    derivedOrientation = inheritOrientation ? atom.orientation * orientation : orientation;
    derivedScale = inheritScale ? scaleValue * atom.scale : scaleValue;
    derivedPosition = atom.orientation * (atom.scale * position) + atom.translation;
    fullLocalTransform.makeTransform(derivedPosition, derivedScale, derivedOrientation);
    if (parentEntity)
    {
        if (const Node* node = parentEntity->getParentNode())
        {
            const Quaternion& entityOrientation = node->_getDerivedOrientation();
            const Vector3& entityScale = node->_getDerivedScale();
            if (inheritParentEntityOrientation)
                derivedOrientation = entityOrientation * derivedOrientation;
            if (inheritParentEntityScale)
                derivedScale = derivedScale * entityScale;
            derivedPosition = entityOrientation * (entityScale * derivedPosition) + node->_getDerivedPosition();
        }
    }
    cachedTransformOutOfDate = true;
    needParentUpdate = false;
    if (listener)
        listener->nodeUpdated(this);
    if (childObject)
        childObject->_notifyMoved();
}

void TagPoint::_setDerivedOrientation(const Quaternion& q)
{
    Node* entityNode = parentEntity ? parentEntity->getParentNode() : nullptr;
    if (!parent || !entityNode)
    {
        setOrientation(q);
        return;
    }
    setOrientation((entityNode->_getDerivedOrientation() * parent->_getDerivedOrientation()).Inverse() * q);
}

void TagPoint::_setDerivedPosition(const Vector3& pos)
{
    if (!parent || !parentEntity)
    {
        setPosition(pos);
        return;
    }
    const Matrix4 m = parentEntity->_getParentNodeFullTransform() * parent->_getFullTransform();
    setPosition(m.inverse() * pos);
}

} // namespace Vela
