#include "vela/VertexAnimationTrack.h"

#include "vela/Entity.h"
#include "vela/Mesh.h"
#include "vela/SubEntity.h"
#include "vela/VertexBoneAssignments.h"
#include "vela/VertexIndexData.h"

#include <algorithm>
#include <cstring>

namespace Vela
{

VELA_IMPLEMENT_CLASS(VertexAnimationTrack, "VertexAnimationTrack", AnimationTrack);
VELA_IMPLEMENT_CLASS(VertexMorphAnimationTrack, "VertexMorphAnimationTrack", VertexAnimationTrack);
VELA_IMPLEMENT_CLASS(VertexPoseAnimationTrack, "VertexPoseAnimationTrack", VertexAnimationTrack);

VertexMorphKeyFrame* VertexMorphAnimationTrack::createVertexMorphKeyFrame(Real time)
{
    auto it = std::upper_bound(keyFrames.begin(), keyFrames.end(), time,
                               [](Real t, const VertexMorphKeyFrame& k) { return t < k.getTime(); });
    return &*keyFrames.insert(it, VertexMorphKeyFrame(time));
}

AnimationTrack* VertexMorphAnimationTrack::_clone(Animation* newParent) const
{
    auto* copy = new VertexMorphAnimationTrack(newParent, handle);
    copy->targetData = targetData;
    copy->keyFrames = keyFrames;
    return copy;
}

VertexPoseKeyFrame* VertexPoseAnimationTrack::createVertexPoseKeyFrame(Real time)
{
    auto it = std::upper_bound(keyFrames.begin(), keyFrames.end(), time,
                               [](Real t, const VertexPoseKeyFrame& k) { return t < k.getTime(); });
    return &*keyFrames.insert(it, VertexPoseKeyFrame(time));
}

AnimationTrack* VertexPoseAnimationTrack::_clone(Animation* newParent) const
{
    auto* copy = new VertexPoseAnimationTrack(newParent, handle);
    copy->targetData = targetData;
    copy->keyFrames = keyFrames;
    return copy;
}

namespace
{
struct Targets
{
    VertexData* original = nullptr;
    VertexData* software = nullptr;
    VertexData* hardware = nullptr;
    bool applied = false;
};

// The entity's copies of the track's vertex data: handle 0 the shared data, n sub-mesh n - 1.
bool targetsOf(Entity* entity, uint16_t handle, Targets& out)
{
    if (handle == 0)
    {
        out.original = entity->getMesh()->sharedVertexData;
        out.software = entity->_getSoftwareVertexAnimVertexData();
        out.hardware = entity->_getHardwareVertexAnimVertexData();
        out.applied = entity->_getVertexAnimationAppliedThisFrame();
        return out.original != nullptr;
    }
    if (handle - 1u >= entity->getNumSubEntities())
        return false;
    SubEntity* sub = entity->getSubEntity(uint16_t(handle - 1));
    out.original = sub->getSubMesh()->vertexData;
    out.software = sub->_getSoftwareVertexAnimVertexData();
    out.hardware = sub->_getHardwareVertexAnimVertexData();
    out.applied = sub->_getBuffersMarkedForAnimation();
    return out.original != nullptr;
}

void markApplied(Entity* entity, uint16_t handle)
{
    if (handle == 0)
        entity->markVertexAnimationApplied();
    else
        entity->getSubEntity(uint16_t(handle - 1))->_markBuffersUsedForAnimation();
}

HardwareVertexBufferSharedPtr positionBuffer(const VertexData* data)
{
    const VertexElement* pos = data->vertexDeclaration->findElementBySemantic(VES_POSITION);
    if (!pos || !data->vertexBufferBinding->isBufferBound(pos->getSource()))
        return HardwareVertexBufferSharedPtr();
    return data->vertexBufferBinding->getBuffer(pos->getSource());
}

// The next free hardware animation element of the data, bound to the buffer with a weight.
void bindHardwareElement(VertexData* data, const HardwareVertexBufferSharedPtr& buffer, Real parametric)
{
    if (data->hwAnimDataItemsUsed >= data->hwAnimationDataList.size())
        return;
    VertexData::HardwareAnimationData& element = data->hwAnimationDataList[data->hwAnimDataItemsUsed++];
    data->vertexBufferBinding->setBinding(element.targetVertexElement->getSource(), buffer);
    element.parametric = parametric;
}
} // namespace

bool VertexAnimationTrack::findKeyFrames(Real timePos, size_t& first, size_t& second, Real& fraction) const
{
    const size_t count = getNumKeyFrames();
    if (count == 0)
        return false;
    second = 0;
    while (second < count && getKeyFrameTime(second) <= timePos)
        ++second;
    if (second == 0)
    {
        first = 0;
        fraction = 0;
        return true;
    }
    first = second - 1;
    if (second == count)
    {
        second = first;
        fraction = 0;
        return true;
    }
    const Real span = getKeyFrameTime(second) - getKeyFrameTime(first);
    fraction = span > 0 ? (timePos - getKeyFrameTime(first)) / span : 0;
    return true;
}

void VertexMorphAnimationTrack::applyToEntity(Entity* entity, Real timePos, Real, bool software, bool hardware)
{
    Targets targets;
    size_t k1, k2;
    Real t;
    if (!targetsOf(entity, handle, targets) || !findKeyFrames(timePos, k1, k2, t))
        return;
    const HardwareVertexBufferSharedPtr& b1 = keyFrames[k1].getVertexBuffer();
    const HardwareVertexBufferSharedPtr& b2 = keyFrames[k2].getVertexBuffer();
    if (!b1 || !b2)
        return;
    if (software && targets.software)
        Mesh::softwareVertexMorph(t, b1, b2, targets.software);
    if (hardware && targets.hardware)
    {
        if (const VertexElement* pos = targets.hardware->vertexDeclaration->findElementBySemantic(VES_POSITION))
        {
            targets.hardware->vertexBufferBinding->setBinding(pos->getSource(), b1);
            bindHardwareElement(targets.hardware, b2, t);
        }
    }
    markApplied(entity, handle);
}

void VertexPoseAnimationTrack::applyToEntity(Entity* entity, Real timePos, Real weight, bool software, bool hardware)
{
    Targets targets;
    size_t k1, k2;
    Real t;
    if (!targetsOf(entity, handle, targets) || !findKeyFrames(timePos, k1, k2, t))
        return;
    const Mesh* mesh = entity->getMesh().get();
    // The influence of each pose at this time, interpolated between the two key frames.
    std::vector<std::pair<uint16_t, Real>> influences;
    auto addRefs = [&](const VertexPoseKeyFrame& key, Real factor)
    {
        for (const VertexPoseKeyFrame::PoseRef& ref : key.getPoseReferences())
        {
            auto it = std::find_if(influences.begin(), influences.end(),
                                   [&](const auto& entry) { return entry.first == ref.poseIndex; });
            if (it == influences.end())
                influences.emplace_back(ref.poseIndex, ref.influence * factor);
            else
                it->second += ref.influence * factor;
        }
    };
    addRefs(keyFrames[k1], 1.0f - t);
    if (k2 != k1)
        addRefs(keyFrames[k2], t);

    if (software && targets.software)
    {
        HardwareVertexBufferSharedPtr dest = positionBuffer(targets.software);
        HardwareVertexBufferSharedPtr src = positionBuffer(targets.original);
        // The first pose of the frame starts from the original positions.
        if (!targets.applied && dest && src && dest != src)
        {
            const size_t bytes = std::min(dest->getSizeInBytes(), src->getSizeInBytes());
            const void* from = src->lock(HardwareBuffer::HBL_READ_ONLY);
            void* to = dest->lock(HardwareBuffer::HBL_DISCARD);
            std::memcpy(to, from, bytes);
            dest->unlock();
            src->unlock();
        }
        for (const auto& [poseIndex, influence] : influences)
            if (poseIndex < mesh->getPoseList().size())
                Mesh::softwareVertexPoseBlend(influence * weight, mesh->getPose(poseIndex)->getVertexOffsets(),
                                              targets.software);
    }
    if (hardware && targets.hardware)
        for (const auto& [poseIndex, influence] : influences)
            if (poseIndex < mesh->getPoseList().size() && influence * weight != 0)
                bindHardwareElement(targets.hardware,
                                    mesh->getPose(poseIndex)->_getHardwareVertexBuffer(targets.original->vertexCount),
                                    influence * weight);
    markApplied(entity, handle);
}

} // namespace Vela
