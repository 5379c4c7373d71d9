// A node of a skeleton's hierarchy: its handle and skeleton, the inverse of its derived transform in the
// binding pose, and the offset matrix that carries skinned vertices from the binding pose to the current pose.
#pragma once

#include "vela/Node.h"

#include <cstdint>

namespace Vela
{

class Skeleton;

class Bone : public Node
{
    VELA_DECLARE_CLASS()

public:
    // For the object stream; the skeleton sets itself as creator when it links its bones.
    Bone() = default;
    Bone(uint16_t handle, Skeleton* creator);
    Bone(const TVelaName& name, uint16_t handle, Skeleton* creator);
    ~Bone() override = default;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;

    // A bone of the same skeleton with that handle, moved and turned, as this bone's child.
    Bone* createChild(uint16_t handle, const Vector3& translate = Vector3::ZERO,
                      const Quaternion& rotate = Quaternion::IDENTITY);
    using Node::createChild;

    uint16_t getHandle() const { return handle; }
    void _setHandle(uint16_t h) { handle = h; }
    Skeleton* getCreator() const { return creator; }
    void _setCreator(Skeleton* skeleton) { creator = skeleton; }
    bool isManuallyControlled() const { return manuallyControlled; }
    void setManuallyControlled(bool manually);

    void setBindingPose();
    void reset() { resetToInitialState(); }
    void _getOffsetTransform(Matrix4& m) const;
    const Vector3& _getBindingPoseInverseScale() const { return bindDerivedInverseScale; }
    const Vector3& _getBindingPoseInversePosition() const { return bindDerivedInversePosition; }
    const Quaternion& _getBindingPoseInverseOrientation() const { return bindDerivedInverseOrientation; }

    void needUpdate(bool forceParentUpdate = false) override;

    static void registerProperties();
    static void unregisterProperties();

protected:
    Node* createChildImpl(const TVelaName& name) override;
    Node* createChildImpl() override;

    uint16_t handle = 0;
    bool manuallyControlled = false;
    Skeleton* creator = nullptr;
    Vector3 bindDerivedInverseScale{0, 0, 0};
    Quaternion bindDerivedInverseOrientation;
    Vector3 bindDerivedInversePosition{0, 0, 0};
};

// Makes bones for the object stream.
class BoneFactory : public ObjectFactory
{
public:
    VelaObject* createObject(const TVelaName& objectName) override;
};

} // namespace Vela
