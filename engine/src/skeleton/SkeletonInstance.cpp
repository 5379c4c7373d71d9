#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/SkeletonInstance.h"

#include "vela/AnimNode.h"
#include "vela/Bone.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/ObjectProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/TagPoint.h"

#include <algorithm>
#include <memory>

namespace Vela
{

VELA_IMPLEMENT_CLASS(SkeletonInstance, "SkeletonInstance", VelaObject);

SkeletonInstance::SkeletonInstance(const SkeletonPtr& masterCopy)
    : VelaObject(masterCopy->getName()), skeleton(masterCopy)
{
    _initPoses();
}

SkeletonInstance::~SkeletonInstance()
{
    for (TagPoint* tagPoint : activeTagPoints)
        delete tagPoint;
    for (TagPoint* tagPoint : freeTagPoints)
        delete tagPoint;
    activeTagPoints.clear();
    freeTagPoints.clear();
    localPose.clear();
    derivedPose.clear();
    skeleton.setNull();
}

void SkeletonInstance::_initPoses()
{
    const uint16_t count = skeleton->getNumBones();
    localPose.assign(count, BoneAtom());
    derivedPose.assign(count, BoneAtom());
    skeleton->_getInitialStates(localPose);
    skeleton->_getDerivedTransforms(derivedPose);
}

BoneAtom* SkeletonInstance::getLocalBoneAtom(const TVelaName& boneName)
{
    return &localPose[skeleton->getBone(boneName)->getHandle()];
}

BoneAtom* SkeletonInstance::getDerivedBoneAtom(const TVelaName& boneName)
{
    return &derivedPose[skeleton->getBone(boneName)->getHandle()];
}

void SkeletonInstance::resetLocalPose()
{
    skeleton->_getInitialStates(localPose);
}

void SkeletonInstance::poseThroughMaster()
{
    skeleton->_setLocalTransforms(localPose);
    skeleton->_getDerivedTransforms(derivedPose);
}

void SkeletonInstance::setAnimationState(const AnimationStateSet& animSet)
{
    skeleton->_getInitialStates(localPose);
    Real weightFactor = 1.0f;
    if (skeleton->getBlendMode() == Skeleton::ANIMBLEND_AVERAGE)
    {
        Real total = 0;
        for (const AnimationState* state : animSet.getEnabledAnimationStates())
            if (skeleton->_getAnimationImpl(state->getAnimationName()))
                total += state->getWeight();
        if (total > 1.0f)
            weightFactor = 1.0f / total;
    }
    for (const AnimationState* state : animSet.getEnabledAnimationStates())
    {
        const LinkedSkeletonAnimationSource* linked = nullptr;
        const Animation* animation = skeleton->_getAnimationImpl(state->getAnimationName(), &linked);
        if (!animation)
            continue;
        animation->apply(localPose, state->getTimePosition(), state->getWeight() * weightFactor,
                         linked ? linked->scale : 1.0f);
    }
    poseThroughMaster();
}

void SkeletonInstance::_applyRootAnimNode()
{
    if (!rootAnimNode)
        return;
    skeleton->_getInitialStates(localPose);
    rootAnimNode->apply(localPose, 1.0f);
    rootAnimNode->setChanged(false);
    poseThroughMaster();
}

TagPoint* SkeletonInstance::createTagPointOnBone(Bone* bone, const Quaternion& offsetOrientation,
                                                 const Vector3& offsetPosition)
{
    BoneAtom* atom = &derivedPose[bone->getHandle()];
    TagPoint* tagPoint;
    if (!freeTagPoints.empty())
    {
        tagPoint = freeTagPoints.front();
        freeTagPoints.pop_front();
        activeTagPoints.push_back(tagPoint);
        tagPoint->setParentEntity(nullptr);
        tagPoint->setChildObject(nullptr);
        tagPoint->setInheritOrientation(true);
        tagPoint->setInheritScale(true);
        tagPoint->setInheritParentEntityOrientation(true);
        tagPoint->setInheritParentEntityScale(true);
        tagPoint->setBoneTransform(atom);
    }
    else
    {
        tagPoint = new TagPoint(atom);
        activeTagPoints.push_back(tagPoint);
    }
    tagPoint->setPosition(offsetPosition);
    tagPoint->setOrientation(offsetOrientation);
    tagPoint->setScale(Vector3::UNIT_SCALE);
    tagPoint->setInitialState();
    return tagPoint;
}

void SkeletonInstance::freeTagPoint(TagPoint* tagPoint)
{
    auto it = std::find(activeTagPoints.begin(), activeTagPoints.end(), tagPoint);
    if (it == activeTagPoints.end())
        return;
    activeTagPoints.erase(it);
    if (Node* parent = tagPoint->getParent())
        parent->removeChild(tagPoint);
    tagPoint->setChildObject(nullptr);
    tagPoint->setParentEntity(nullptr);
    freeTagPoints.push_back(tagPoint);
}

void SkeletonInstance::_updateTagPoints()
{
    for (TagPoint* tagPoint : activeTagPoints)
        tagPoint->_update(true, true);
}

struct SkeletonInstanceFields : SkeletonInstance
{
    static void registerAll()
    {
        const TVelaName cls("SkeletonInstance");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(new ObjectPtrProperty(VELA_FIELD_OFFSET(SkeletonInstanceFields, skeleton), 1,
                                               TVelaName("Skeleton"), cls, nullptr, &Skeleton::sClassInfo));
        set->addProperty(
            new ObjectContainerProperty<TagPointList>(VELA_FIELD_OFFSET(SkeletonInstanceFields, activeTagPoints), 1,
                                                      TVelaName("TagPoints"), cls, &TagPoint::sClassInfo));
        set->addProperty(new ObjectProperty(VELA_FIELD_OFFSET(SkeletonInstanceFields, rootAnimNode), 0,
                                            TVelaName("RootAnimNode"), cls));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void SkeletonInstance::registerProperties()
{
    SkeletonInstanceFields::registerAll();
}

void SkeletonInstance::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("SkeletonInstance"));
}

} // namespace Vela
