#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#include "vela/Skeleton.h"

#include "vela/Bone.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/ObjectContainerProperty.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/ResourceGroupManager.h"
#include "vela/SkeletonManager.h"
#include "vela/SkeletonSerializer.h"
#include "vela/Stream.h"
#include "vela/StringConverter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>

namespace Vela
{

VELA_IMPLEMENT_CLASS(Skeleton, "Skeleton", Resource);

namespace
{
String handleText(uint32_t handle)
{
    return StringConverter::toString(handle);
}

String vectorText(const Vector3& v)
{
    return "Vector3(" + StringConverter::toString(v.x) + ", " + StringConverter::toString(v.y) + ", " +
           StringConverter::toString(v.z) + ")";
}

String rotationText(const Quaternion& q)
{
    Radian angle;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    return "Quaternion(" + StringConverter::toString(q.w) + ", " + StringConverter::toString(q.x) + ", " +
           StringConverter::toString(q.y) + ", " + StringConverter::toString(q.z) + ")" + " = " +
           StringConverter::toString(angle.valueRadians()) + " radians around axis " + vectorText(axis);
}

// One bone's correction from the source binding to this one.
struct DeltaTransform
{
    Vector3 translate{0, 0, 0};
    Quaternion rotate;
    Vector3 scale{1, 1, 1};
    bool isIdentity = true;
};
} // namespace

Skeleton::Skeleton() = default;

Skeleton::Skeleton(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, bool isManual,
                   ManualResourceLoader* loader)
    : Resource(creator, name, handle, isManual, loader)
{
}

Skeleton::~Skeleton()
{
    unload();
    // A skeleton made for the object stream never loads, so its bones and animations are freed here.
    unloadImpl();
}

void Skeleton::checkHandle(uint16_t handle) const
{
    if (handle >= MAX_NUM_BONES)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Exceeded the maximum number of bones per skeleton." + tag() + tag(),
                    "Skeleton::createBone");
    if (handle < boneList.size() && boneList[handle])
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    "A bone with the handle " + handleText(handle) + " already exists" + tag() + tag(),
                    "Skeleton::createBone");
}

Bone* Skeleton::storeBone(Bone* bone)
{
    const uint16_t handle = bone->getHandle();
    if (boneList.size() <= handle)
        boneList.resize(size_t(handle) + 1, nullptr);
    boneList[handle] = bone;
    boneListByName[bone->getName()] = bone;
    return bone;
}

Bone* Skeleton::createBone(uint16_t handle)
{
    checkHandle(handle);
    return storeBone(new Bone(handle, this));
}

Bone* Skeleton::createBone(const TVelaName& name, uint16_t handle)
{
    checkHandle(handle);
    if (boneListByName.count(name))
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    "A bone with the name " + name.toString() + " already exists" + tag() + tag(),
                    "Skeleton::createBone");
    return storeBone(new Bone(name, handle, this));
}

Bone* Skeleton::createBone()
{
    Bone* bone = createBone(nextAutoHandle);
    ++nextAutoHandle;
    return bone;
}

Bone* Skeleton::createBone(const TVelaName& name)
{
    Bone* bone = createBone(name, nextAutoHandle);
    ++nextAutoHandle;
    return bone;
}

void Skeleton::deriveRootBone()
{
    if (boneList.empty())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                    "Cannot derive root bone as this skeleton has no bones" + tag() + tag(),
                    "Skeleton::deriveRootBone");
    rootBones.clear();
    for (Bone* bone : boneList)
        if (bone && !bone->getParent())
            rootBones.push_back(bone);
}

Bone* Skeleton::getRootBone()
{
    if (rootBones.empty())
        deriveRootBone();
    return rootBones.empty() ? nullptr : rootBones.front();
}

Skeleton::BoneIterator Skeleton::getRootBoneIterator()
{
    if (rootBones.empty())
        deriveRootBone();
    return BoneIterator(rootBones);
}

Bone* Skeleton::getBone(const TVelaName& name) const
{
    auto it = boneListByName.find(name);
    if (it == boneListByName.end())
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Bone named '" + name.toString() + "' not found" + tag() + tag(),
                    "Skeleton::getBone");
    return it->second;
}

void Skeleton::setBindingPose()
{
    for (Bone* bone : boneList)
    {
        if (!bone)
            continue;
        bone->_update(true, false);
        bone->setBindingPose();
    }
    manualBonesDirty = false;
}

void Skeleton::reset(bool resetManualBones)
{
    for (Bone* bone : boneList)
        if (bone && (!bone->isManuallyControlled() || resetManualBones))
            bone->reset();
}

void Skeleton::_updateTransforms()
{
    if (rootBones.empty() && !boneList.empty())
        deriveRootBone();
    for (Bone* bone : rootBones)
        bone->_update(true, false);
    manualBonesDirty = false;
}

void Skeleton::_getBoneMatrices(Matrix4* matrices)
{
    for (size_t i = 0; i < boneList.size(); ++i)
    {
        if (boneList[i])
            boneList[i]->_getOffsetTransform(matrices[i]);
        else
            matrices[i] = Matrix4::IDENTITY;
    }
    manualBonesDirty = false;
}

void Skeleton::_notifyManualBoneStateChange(Bone* bone)
{
    if (bone->isManuallyControlled())
        manualBones.insert(bone);
    else
        manualBones.erase(bone);
}

Animation* Skeleton::createAnimation(const TVelaName& name, Real length)
{
    if (animationsList.count(name))
        VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM,
                    "An animation with the name " + name.toString() + " already exists" + tag() + tag(),
                    "Skeleton::createAnimation");
    auto* animation = new Animation(name, length);
    animationsList[name] = animation;
    return animation;
}

Animation* Skeleton::getAnimation(uint16_t index) const
{
    auto it = animationsList.begin();
    std::advance(it, index);
    return it->second;
}

Animation* Skeleton::_getAnimationImpl(const TVelaName& name, const LinkedSkeletonAnimationSource** linker) const
{
    auto it = animationsList.find(name);
    if (it != animationsList.end())
    {
        if (linker)
            *linker = nullptr;
        return it->second;
    }
    for (const LinkedSkeletonAnimationSource& source : linkedSkeletonAnimSourceList)
    {
        if (!source.skeleton)
            continue;
        if (Animation* found = source.skeleton->_getAnimationImpl(name))
        {
            if (linker)
                *linker = &source;
            return found;
        }
    }
    return nullptr;
}

Animation* Skeleton::getAnimation(const TVelaName& name, const LinkedSkeletonAnimationSource** linker) const
{
    Animation* found = _getAnimationImpl(name, linker);
    if (!found)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "No animation entry found named " + name.toString() + tag(),
                    "Skeleton::getAnimation");
    return found;
}

void Skeleton::removeAnimation(const TVelaName& name)
{
    auto it = animationsList.find(name);
    if (it == animationsList.end())
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "No animation entry found named " + name.toString() + tag(),
                    "Skeleton::getAnimation");
    delete it->second;
    animationsList.erase(it);
}

void Skeleton::_initAnimationState(AnimationStateSet* animSet)
{
    animSet->removeAllAnimationStates();
    for (auto& entry : animationsList)
        animSet->createAnimationState(entry.first, 0.0f, entry.second->getLength(), 1.0f);
    for (LinkedSkeletonAnimationSource& source : linkedSkeletonAnimSourceList)
        if (source.skeleton && source.skeleton->isLoaded())
            source.skeleton->_refreshAnimationState(animSet);
}

void Skeleton::_refreshAnimationState(AnimationStateSet* animSet)
{
    for (auto& entry : animationsList)
    {
        const Real length = entry.second->getLength();
        bool missing = false;
        {
            plat::CriticalSectionGuard guard(animSet->getLock());
            if (AnimationState* state = animSet->findAnimationState(entry.first))
            {
                state->setLength(length);
                state->setTimePosition(std::min(state->getTimePosition(), length));
            }
            else
                missing = true;
        }
        if (missing)
            animSet->createAnimationState(entry.first, 0.0f, length, 1.0f);
    }
    for (LinkedSkeletonAnimationSource& source : linkedSkeletonAnimSourceList)
        if (source.skeleton && source.skeleton->isLoaded())
            source.skeleton->_refreshAnimationState(animSet);
}

void Skeleton::optimiseAllAnimations(bool preservingIdentityNodeTracks)
{
    if (!preservingIdentityNodeTracks)
    {
        std::set<uint16_t> handles;
        for (uint16_t h = 0; h < getNumBones(); ++h)
            handles.insert(h);
        for (auto& entry : animationsList)
            entry.second->_collectIdentityNodeTracks(handles);
        for (auto& entry : animationsList)
            entry.second->_destroyNodeTracks(handles);
    }
    for (auto& entry : animationsList)
        entry.second->optimise(false);
}

void Skeleton::addLinkedSkeletonAnimationSource(const TVelaName& skeletonName, Real scale)
{
    for (const LinkedSkeletonAnimationSource& source : linkedSkeletonAnimSourceList)
        if (source.skeletonName == skeletonName)
            return;
    SkeletonPtr linked;
    if (isLoaded())
        if (SkeletonManager* manager = SkeletonManager::getSingletonPtr())
            linked = manager->loadSkeleton(skeletonName);
    linkedSkeletonAnimSourceList.emplace_back(skeletonName, scale, linked);
}

void Skeleton::_buildMapBoneByHandle(const Skeleton* source, BoneHandleMap& boneHandleMap) const
{
    const uint16_t count = source->getNumBones();
    boneHandleMap.resize(count);
    for (uint16_t i = 0; i < count; ++i)
        boneHandleMap[i] = i;
}

void Skeleton::_buildMapBoneByName(const Skeleton* source, BoneHandleMap& boneHandleMap) const
{
    const uint16_t count = source->getNumBones();
    boneHandleMap.resize(count);
    uint16_t newHandle = getNumBones();
    for (uint16_t i = 0; i < count; ++i)
    {
        const Bone* bone = source->getBone(i);
        auto it = bone ? boneListByName.find(bone->getName()) : boneListByName.end();
        boneHandleMap[i] = it != boneListByName.end() ? it->second->getHandle() : newHandle++;
    }
}

void Skeleton::_mergeSkeletonAnimations(const Skeleton* source, const BoneHandleMap& boneHandleMap,
                                        const std::vector<TVelaName>& animations)
{
    const uint16_t sourceBones = source->getNumBones();
    const uint16_t ownBones = getNumBones();
    if (boneHandleMap.size() != sourceBones)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                    "Number of bones in the bone handle map must equal to number of bones in the source skeleton." +
                        tag() + " " + tag(),
                    "Skeleton::_mergeSkeletonAnimations");
    bool existsMissingBone = false;
    for (uint16_t h = 0; h < sourceBones; ++h)
    {
        const Bone* srcBone = source->getBone(h);
        const uint16_t mapped = boneHandleMap[h];
        if (mapped >= ownBones)
        {
            existsMissingBone = true;
            continue;
        }
        const Bone* destBone = getBone(mapped);
        if (!srcBone || !destBone)
            continue;
        const auto* srcParent = static_cast<const Bone*>(srcBone->getParent());
        const auto* destParent = static_cast<const Bone*>(destBone->getParent());
        if ((srcParent != nullptr) != (destParent != nullptr) ||
            (srcParent && boneHandleMap[srcParent->getHandle()] != destParent->getHandle()))
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS,
                        "Source skeleton incompatible with this skeleton: difference hierarchy between bone '" +
                            srcBone->getName().toString() + "' and '" + destBone->getName().toString() + "'." + tag() +
                            " " + tag(),
                        "Skeleton::_mergeSkeletonAnimations");
    }
    if (existsMissingBone)
    {
        for (uint16_t h = 0; h < sourceBones; ++h)
        {
            const Bone* srcBone = source->getBone(h);
            if (boneHandleMap[h] < ownBones || !srcBone)
                continue;
            Bone* bone = createBone(srcBone->getName(), boneHandleMap[h]);
            bone->setPosition(srcBone->getInitialPosition());
            bone->setOrientation(srcBone->getInitialOrientation());
            bone->setScale(srcBone->getInitialScale());
            bone->setInitialState();
        }
        for (uint16_t h = 0; h < sourceBones; ++h)
        {
            const Bone* srcBone = source->getBone(h);
            if (boneHandleMap[h] < ownBones || !srcBone)
                continue;
            if (const auto* srcParent = static_cast<const Bone*>(srcBone->getParent()))
                getBone(boneHandleMap[srcParent->getHandle()])->addChild(getBone(boneHandleMap[h]));
        }
        deriveRootBone();
        reset(true);
        setBindingPose();
    }

    std::vector<DeltaTransform> deltas(sourceBones);
    for (uint16_t h = 0; h < sourceBones; ++h)
    {
        const Bone* s = source->getBone(h);
        if (boneHandleMap[h] >= ownBones || !s)
            continue;
        const Bone* d = getBone(boneHandleMap[h]);
        DeltaTransform& delta = deltas[h];
        delta.translate = s->getInitialPosition() - d->getInitialPosition();
        delta.rotate = d->getInitialOrientation().Inverse() * s->getInitialOrientation();
        delta.scale = s->getInitialScale() / d->getInitialScale();
        Radian angle;
        Vector3 axis;
        delta.rotate.ToAngleAxis(angle, axis);
        const Real tolerance = 1e-3f;
        delta.isIdentity = std::fabs(delta.translate.x) <= tolerance && std::fabs(delta.translate.y) <= tolerance &&
                           std::fabs(delta.translate.z) <= tolerance && std::fabs(delta.scale.x - 1) <= tolerance &&
                           std::fabs(delta.scale.y - 1) <= tolerance && std::fabs(delta.scale.z - 1) <= tolerance &&
                           std::fabs(angle.valueRadians()) <= tolerance;
    }

    std::vector<const Animation*> sources;
    if (animations.empty())
    {
        for (uint16_t i = 0; i < source->getNumAnimations(); ++i)
            sources.push_back(source->getAnimation(i));
    }
    else
    {
        for (const TVelaName& name : animations)
        {
            const LinkedSkeletonAnimationSource* linker = nullptr;
            const Animation* found = source->_getAnimationImpl(name, &linker);
            if (!found || linker)
                VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND,
                            "No animation entry found named " + name.toString() + tag() + tag(),
                            "Skeleton::_mergeSkeletonAnimations");
            sources.push_back(found);
        }
    }

    for (const Animation* srcAnimation : sources)
    {
        Animation* dest = createAnimation(srcAnimation->getName(), srcAnimation->getLength());
        dest->setInterpolationMode(srcAnimation->getInterpolationMode());
        dest->setRotationInterpolationMode(srcAnimation->getRotationInterpolationMode());
        for (uint16_t h = 0; h < sourceBones; ++h)
        {
            const uint16_t target = boneHandleMap[h];
            const DeltaTransform& delta = deltas[h];
            const auto* srcTrack = classCast<NodeAnimationTrack>(srcAnimation->findTrack(h));
            if (srcTrack)
            {
                NodeAnimationTrack* track = dest->createNodeTrack(target, getBone(target));
                track->setUseShortestRotationPath(srcTrack->getUseShortestRotationPath());
                for (size_t k = 0; k < srcTrack->getNumKeyFrames(); ++k)
                {
                    const TransformKeyFrame* key = srcTrack->getNodeKeyFrame(k);
                    TransformKeyFrame* copy = track->createNodeKeyFrame(key->getTime());
                    if (delta.isIdentity)
                    {
                        copy->setTranslate(key->getTranslate());
                        copy->setRotation(key->getRotation());
                        copy->setScale(key->getScale());
                    }
                    else
                    {
                        copy->setTranslate(delta.translate + key->getTranslate());
                        copy->setRotation(delta.rotate * key->getRotation());
                        copy->setScale(key->getScale() * delta.scale);
                    }
                }
            }
            else if (!delta.isIdentity)
            {
                NodeAnimationTrack* track = dest->createNodeTrack(target, getBone(target));
                for (Real time : {Real(0), dest->getLength()})
                {
                    TransformKeyFrame* key = track->createNodeKeyFrame(time);
                    key->setTranslate(delta.translate);
                    key->setRotation(delta.rotate);
                    key->setScale(delta.scale);
                }
            }
        }
    }
}

void Skeleton::_getInitialStates(std::vector<BoneAtom>& atoms) const
{
    if (atoms.size() != boneList.size() || boneList.empty())
        return;
    for (size_t i = 0; i < boneList.size(); ++i)
        if (const Bone* bone = boneList[i])
            atoms[i] = BoneAtom{bone->getInitialPosition(), bone->getInitialOrientation(), bone->getInitialScale()};
}

void Skeleton::_getLocalTransforms(std::vector<BoneAtom>& atoms) const
{
    if (atoms.size() != boneList.size() || boneList.empty())
        return;
    for (size_t i = 0; i < boneList.size(); ++i)
        if (const Bone* bone = boneList[i])
            atoms[i] = BoneAtom{bone->getPosition(), bone->getOrientation(), bone->getScale()};
}

void Skeleton::_getDerivedTransforms(std::vector<BoneAtom>& atoms) const
{
    if (atoms.size() != boneList.size() || boneList.empty())
        return;
    for (size_t i = 0; i < boneList.size(); ++i)
        if (const Bone* bone = boneList[i])
            atoms[i] = BoneAtom{bone->_getDerivedPosition(), bone->_getDerivedOrientation(), bone->_getDerivedScale()};
}

void Skeleton::_setLocalTransforms(const std::vector<BoneAtom>& atoms)
{
    if (atoms.size() != boneList.size() || boneList.empty())
        return;
    for (size_t i = 0; i < boneList.size(); ++i)
    {
        Bone* bone = boneList[i];
        if (!bone)
            continue;
        bone->setPosition(atoms[i].translation);
        bone->setOrientation(atoms[i].orientation);
        bone->setScale(atoms[i].scale);
        bone->needUpdate(false);
    }
}

void Skeleton::loadImpl()
{
    if (LogManager* logs = LogManager::getSingletonPtr())
    {
        plat::CriticalSectionGuard guard(logs->getLock());
        logs->logMessage(LML_NORMAL, "Skeleton: Loading " + getName().toString());
    }
    DataStreamPtr stream = ResourceGroupManager::getSingleton().openResource(getName());
    SkeletonSerializer serializer;
    serializer.importSkeleton(stream, this);
    if (SkeletonManager* manager = SkeletonManager::getSingletonPtr())
        for (LinkedSkeletonAnimationSource& source : linkedSkeletonAnimSourceList)
            source.skeleton = manager->loadSkeleton(source.skeletonName);
}

void Skeleton::unloadImpl()
{
    for (Bone* bone : boneList)
        delete bone;
    boneList.clear();
    boneListByName.clear();
    rootBones.clear();
    manualBones.clear();
    manualBonesDirty = false;
    for (auto& entry : animationsList)
        delete entry.second;
    animationsList.clear();
    linkedSkeletonAnimSourceList.clear();
}

bool Skeleton::save(Stream& stream)
{
    if (!VelaObject::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.writeData(&blendMode, 4, 1);
    s.writeData(&nextAutoHandle, 2, 1);
    int32_t count = int32_t(linkedSkeletonAnimSourceList.size());
    s.writeData(&count, 4, 1);
    for (const LinkedSkeletonAnimationSource& source : linkedSkeletonAnimSourceList)
    {
        s.writeName(source.skeletonName);
        s.writeData(&source.scale, 4, 1);
    }
    count = int32_t(boneList.size());
    s.writeData(&count, 4, 1);
    for (Bone* bone : boneList)
    {
        uint32_t id = bone ? stream.getObjectId(bone) : 0;
        s.writeData(&id, 4, 1);
    }
    count = int32_t(animationsList.size());
    s.writeData(&count, 4, 1);
    for (auto& entry : animationsList)
    {
        uint32_t id = stream.getObjectId(entry.second);
        s.writeData(&id, 4, 1);
    }
    return true;
}

bool Skeleton::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.readData(&blendMode, 4, 1);
    s.readData(&nextAutoHandle, 2, 1);
    int32_t count = 0;
    s.readData(&count, 4, 1);
    // Every count comes from the file: each entry is one read, and a damaged count ends with the stream.
    for (int32_t i = 0; i < count && !s.eof(); ++i)
    {
        TVelaName name = s.readName();
        Real scale = 1.0f;
        s.readData(&scale, 4, 1);
        linkedSkeletonAnimSourceList.emplace_back(name, scale);
    }
    // The bone list, then the animation list; linkReferences refuses more bones than a skeleton holds.
    readIdList(s, linker);
    readIdList(s, linker);
    return true;
}

bool Skeleton::addToStream(Stream& stream, uint8_t flag)
{
    if (!VelaObject::addToStream(stream, flag))
        return false;
    for (Bone* bone : boneList)
        if (bone)
            bone->addToStream(stream, 0);
    for (auto& entry : animationsList)
        entry.second->addToStream(stream, 0);
    return true;
}

bool Skeleton::linkReferences(Stream& stream, Linker* linker)
{
    // The entry the serializer made for this skeleton has no record of its own.
    if (!linker)
        return true;
    LinkReader ids(linker);
    // Bones and animations the skeleton held before (from classic chunks of the same file) that the stream
    // replaces are freed; objects of the stream itself are the reader's to free.
    std::set<VelaObject*> streamObjects;
    for (const Stream::ObjectBag& entry : stream.getObjectList())
        streamObjects.insert(entry.object);
    std::vector<VelaObject*> before(boneList.begin(), boneList.end());
    for (auto& entry : animationsList)
        before.push_back(entry.second);
    auto freeReplaced = [&]
    {
        for (VelaObject* old : before)
        {
            if (!old || streamObjects.count(old))
                continue;
            auto* bone = classCast<Bone>(old);
            const bool kept = bone ? (bone->getHandle() < boneList.size() && boneList[bone->getHandle()] == bone)
                                   : std::any_of(animationsList.begin(), animationsList.end(),
                                                 [&](const auto& e) { return e.second == old; });
            if (!kept)
                delete old;
        }
    };
    const uint32_t boneCount = ids.next();
    if (boneCount > MAX_NUM_BONES)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Exceeded the maximum number of bones per skeleton." + tag(),
                    "Skeleton::linkReferences");
    boneList.assign(boneCount, nullptr);
    boneListByName.clear();
    rootBones.clear();
    manualBones.clear();
    for (uint32_t i = 0; i < boneCount; ++i)
    {
        const uint32_t id = ids.next();
        if (id == 0)
            continue;
        const Linker* found = stream.findLinker(id);
        Bone* bone = found ? classCast<Bone>(found->object) : nullptr;
        if (!bone || bone->getHandle() >= boneCount || boneList[bone->getHandle()])
        {
            freeReplaced();
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Bad bone reference " + handleText(id) + tag(),
                        "Skeleton::linkReferences");
        }
        bone->_setCreator(this);
        boneList[bone->getHandle()] = bone;
        boneListByName[bone->getName()] = bone;
    }
    const uint32_t animationCount = ids.next();
    for (uint32_t i = 0; i < animationCount; ++i)
    {
        const uint32_t id = ids.next();
        const Linker* found = id ? stream.findLinker(id) : nullptr;
        Animation* animation = found ? classCast<Animation>(found->object) : nullptr;
        if (!animation)
        {
            freeReplaced();
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Bad animation reference " + handleText(id) + tag(),
                        "Skeleton::linkReferences");
        }
        // A second animation of one name replaces the first; the reader frees what no skeleton took.
        animationsList[animation->getName()] = animation;
    }
    freeReplaced();
    return true;
}

void Skeleton::_dumpContents(const String& fileName)
{
    std::ofstream out(fileName, std::ios::binary);
    out << "-= Debug output of skeleton " << getName().toString() << " =-\n\n";
    out << "== Bones ==\n";
    out << "Number of bones: " << boneList.size() << "\n";
    for (const Bone* bone : boneList)
    {
        if (!bone)
            continue;
        out << "-- Bone " << bone->getHandle() << " --\n";
        out << "Position: " << vectorText(bone->getPosition()) << "\n";
        out << "Rotation: " << rotationText(bone->getOrientation()) << "\n\n";
    }
    out << "== Animations ==\n";
    out << "Number of animations: " << animationsList.size() << "\n";
    for (auto& entry : animationsList)
    {
        const Animation* animation = entry.second;
        out << "-- Animation '" << entry.first.toString() << "' (length " << animation->getLength() << ") --\n";
        out << "Number of tracks: " << animation->getNumTracks() << "\n";
        for (size_t i = 0; i < animation->getNumTracks(); ++i)
        {
            const auto* track = classCast<NodeAnimationTrack>(animation->findTrack(uint16_t(i)));
            if (!track)
                continue;
            const auto* bone = static_cast<const Bone*>(track->getAssociatedNode());
            out << "  -- AnimationTrack " << i << " --\n";
            out << "  Affects bone: " << (bone ? bone->getHandle() : 0) << "\n";
            out << "  Number of keyframes: " << track->getNumKeyFrames() << "\n";
            for (size_t k = 0; k < track->getNumKeyFrames(); ++k)
            {
                const TransformKeyFrame* key = track->getNodeKeyFrame(k);
                out << "    -- KeyFrame " << k << " --\n";
                out << "    Time index: " << key->getTime();
                out << "    Translation: " << vectorText(key->getTranslate()) << "\n";
                out << "    Rotation: " << rotationText(key->getRotation()) << "\n";
            }
        }
    }
}

struct SkeletonFields : Skeleton
{
    static void registerAll()
    {
        const TVelaName cls("Skeleton");
        auto set = std::make_unique<PropertySet>(cls);
        set->addProperty(new ObjectContainerProperty<BoneList>(VELA_FIELD_OFFSET(SkeletonFields, boneList), 1,
                                                               TVelaName("BoneList"), cls, &Bone::sClassInfo));
        set->addProperty(new ObjectContainerProperty<BoneList>(VELA_FIELD_OFFSET(SkeletonFields, rootBones), 1,
                                                               TVelaName("RootBones"), cls, &Bone::sClassInfo));
        set->addProperty(new ObjectContainerProperty<AnimationList>(
            VELA_FIELD_OFFSET(SkeletonFields, animationsList), 1, TVelaName("Animations"), cls, &Animation::sClassInfo,
            new NameProperty(0, 0, TVelaName(), cls)));
        PropertySystem::getSingleton().registerPropertySet(set.get());
        set.release();
    }
};

void Skeleton::registerProperties()
{
    SkeletonFields::registerAll();
}

void Skeleton::unregisterProperties()
{
    if (PropertySystem* system = PropertySystem::getSingletonPtr())
        system->unregisterPropertySet(TVelaName("Skeleton"));
}

} // namespace Vela
