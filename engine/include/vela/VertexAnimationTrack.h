// Vertex animation tracks of meshes: morph tracks hold a whole position buffer per key frame, pose tracks a
// list of weighted pose references per key frame. Handle 0 animates the shared vertex data, handle n the vertex
// data of sub-mesh n - 1.
#pragma once

#include "vela/Animation.h"
#include "vela/HardwareBuffer.h"
#include "vela/SharedPtr.h"

#include <cstdint>
#include <list>
#include <vector>

namespace Vela
{

class Pose;
class VertexData;

enum VertexAnimationType
{
    VAT_NONE = 0,
    VAT_MORPH = 1,
    VAT_POSE = 2
};

class VertexMorphKeyFrame
{
public:
    explicit VertexMorphKeyFrame(Real time) : time(time) {}

    Real getTime() const { return time; }
    // Three floats per vertex of the track's vertex data.
    void setVertexBuffer(const HardwareVertexBufferSharedPtr& b) { buffer = b; }
    const HardwareVertexBufferSharedPtr& getVertexBuffer() const { return buffer; }

private:
    Real time;
    HardwareVertexBufferSharedPtr buffer;
};

class VertexPoseKeyFrame
{
public:
    struct PoseRef
    {
        uint16_t poseIndex;
        Real influence;
    };
    using PoseRefList = std::vector<PoseRef>;

    explicit VertexPoseKeyFrame(Real time) : time(time) {}
    Real getTime() const { return time; }
    void addPoseReference(uint16_t poseIndex, Real influence) { refs.push_back({poseIndex, influence}); }
    const PoseRefList& getPoseReferences() const { return refs; }

private:
    Real time;
    PoseRefList refs;
};

class VertexAnimationTrack : public AnimationTrack
{
    VELA_DECLARE_CLASS()

public:
    VertexAnimationTrack() = default;
    VertexAnimationTrack(Animation* parent, uint16_t handle, VertexAnimationType type)
        : AnimationTrack(parent, handle), animationType(type)
    {
    }

    VertexAnimationType getAnimationType() const { return animationType; }
    void setAssociatedVertexData(VertexData* data) { targetData = data; }
    VertexData* getAssociatedVertexData() const { return targetData; }

    // Applies the track to the entity's vertex data copy of this track's target.
    virtual void applyToEntity(Entity* entity, Real timePos, Real weight, bool software, bool hardware) = 0;

protected:
    // The key frames around a time and the fraction between them; false without key frames.
    bool findKeyFrames(Real timePos, size_t& first, size_t& second, Real& fraction) const;

    VertexAnimationType animationType = VAT_NONE;
    VertexData* targetData = nullptr;
};

class VertexMorphAnimationTrack : public VertexAnimationTrack
{
    VELA_DECLARE_CLASS()

public:
    VertexMorphAnimationTrack() = default;
    VertexMorphAnimationTrack(Animation* parent, uint16_t handle) : VertexAnimationTrack(parent, handle, VAT_MORPH) {}

    // Inserted in time order.
    VertexMorphKeyFrame* createVertexMorphKeyFrame(Real time);
    VertexMorphKeyFrame* getVertexMorphKeyFrame(size_t index) { return &keyFrames[index]; }
    size_t getNumKeyFrames() const override { return keyFrames.size(); }
    Real getKeyFrameTime(size_t index) const override { return keyFrames[index].getTime(); }
    void applyToEntity(Entity* entity, Real timePos, Real weight, bool software, bool hardware) override;
    AnimationTrack* _clone(Animation* newParent) const override;

private:
    std::vector<VertexMorphKeyFrame> keyFrames;
};

class VertexPoseAnimationTrack : public VertexAnimationTrack
{
    VELA_DECLARE_CLASS()

public:
    VertexPoseAnimationTrack() = default;
    VertexPoseAnimationTrack(Animation* parent, uint16_t handle) : VertexAnimationTrack(parent, handle, VAT_POSE) {}

    VertexPoseKeyFrame* createVertexPoseKeyFrame(Real time);
    VertexPoseKeyFrame* getVertexPoseKeyFrame(size_t index) { return &keyFrames[index]; }
    size_t getNumKeyFrames() const override { return keyFrames.size(); }
    Real getKeyFrameTime(size_t index) const override { return keyFrames[index].getTime(); }
    void applyToEntity(Entity* entity, Real timePos, Real weight, bool software, bool hardware) override;
    AnimationTrack* _clone(Animation* newParent) const override;

private:
    std::vector<VertexPoseKeyFrame> keyFrames;
};

} // namespace Vela
