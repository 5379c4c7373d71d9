// The node through which an object hangs on a bone of an entity: it follows one entry of a skeleton instance's
// derived pose, adds its own offset and then the entity's scene-node transform.
#pragma once

#include "vela/Animation.h"
#include "vela/Node.h"

namespace Vela
{

class Entity;
class MovableObject;

class TagPoint : public Node
{
    VELA_DECLARE_CLASS()

public:
    explicit TagPoint(BoneAtom* boneTransform);
    ~TagPoint() override = default;

    Entity* getParentEntity() const { return parentEntity; }
    void setParentEntity(Entity* entity) { parentEntity = entity; }
    MovableObject* getChildObject() const { return childObject; }
    void setChildObject(MovableObject* object) { childObject = object; }
    BoneAtom* getBoneTransform() const { return boneTransform; }
    void setBoneTransform(BoneAtom* atom) { boneTransform = atom; }

    void setInheritParentEntityOrientation(bool inherit);
    bool getInheritParentEntityOrientation() const { return inheritParentEntityOrientation; }
    void setInheritParentEntityScale(bool inherit);
    bool getInheritParentEntityScale() const { return inheritParentEntityScale; }
    // The tag point's transform in the entity's space, from the last update.
    const Matrix4& _getFullLocalTransform() const { return fullLocalTransform; }

    void needUpdate(bool forceParentUpdate = false) override;
    void _setDerivedPosition(const Vector3& pos) override;
    void _setDerivedOrientation(const Quaternion& q) override;

protected:
    void updateFromParentImpl() const override;

    BoneAtom* boneTransform;
    Entity* parentEntity = nullptr;
    MovableObject* childObject = nullptr;
    mutable Matrix4 fullLocalTransform;
    bool inheritParentEntityOrientation = true;
    bool inheritParentEntityScale = true;
};

} // namespace Vela
