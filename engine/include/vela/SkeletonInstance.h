// One entity's pose of a shared skeleton: the local pose animations write and the derived pose that results,
// computed through the master skeleton's bones, and the tag points that follow entries of the derived pose.
#pragma once

#include "vela/Animation.h"
#include "vela/Skeleton.h"
#include "vela/VelaObject.h"

#include <list>
#include <vector>

namespace Vela
{

class AnimNode;
class TagPoint;

class SkeletonInstance : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    using TagPointList = std::list<TagPoint*>;

    explicit SkeletonInstance(const SkeletonPtr& masterCopy);
    ~SkeletonInstance() override;
    SkeletonInstance(const SkeletonInstance&) = delete;
    SkeletonInstance& operator=(const SkeletonInstance&) = delete;

    const SkeletonPtr& getSkeleton() const { return skeleton; }
    uint16_t getNumBones() const { return uint16_t(localPose.size()); }
    // ItemIdentityException for a name the skeleton does not have.
    BoneAtom* getLocalBoneAtom(const TVelaName& boneName);
    BoneAtom* getDerivedBoneAtom(const TVelaName& boneName);
    std::vector<BoneAtom>& getLocalPose() { return localPose; }
    const std::vector<BoneAtom>& getDerivedPose() const { return derivedPose; }

    void setAnimationState(const AnimationStateSet& animSet);
    void setRootAnimNode(AnimNode* node) { rootAnimNode = node; }
    AnimNode* getRootAnimNode() const { return rootAnimNode; }
    void _applyRootAnimNode();
    void resetLocalPose();
    void _getBoneMatrices(Matrix4* matrices) { skeleton->_getBoneMatrices(matrices); }
    void _initPoses();

    TagPoint* createTagPointOnBone(Bone* bone, const Quaternion& offsetOrientation = Quaternion::IDENTITY,
                                   const Vector3& offsetPosition = Vector3::ZERO);
    void freeTagPoint(TagPoint* tagPoint);
    void _updateTagPoints();
    const TagPointList& getActiveTagPoints() const { return activeTagPoints; }
    const TagPointList& getFreeTagPoints() const { return freeTagPoints; }

    static void registerProperties();
    static void unregisterProperties();

protected:
    // Writes the local pose into the master's bones and reads the derived pose back.
    void poseThroughMaster();

    AnimNode* rootAnimNode = nullptr;
    SkeletonPtr skeleton;
    std::vector<BoneAtom> localPose;
    std::vector<BoneAtom> derivedPose;
    TagPointList activeTagPoints;
    TagPointList freeTagPoints;
};

} // namespace Vela
