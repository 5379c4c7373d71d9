// Animations: a named length of time and tracks keyed by a 16-bit handle. Node tracks move transform nodes
// (bones) through key frames of translation, rotation and scale; vertex tracks morph or pose vertex data. Node
// tracks interpolate linearly.
#pragma once

#include "vela/BoneTransform.h"
#include "vela/Node.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Vela
{

class Animation;
class Entity;

// One bone's local transform in a pose list.
using BoneAtom = BoneTransform;

class TransformKeyFrame
{
public:
    explicit TransformKeyFrame(Real time = 0) : time(time) {}

    Real getTime() const { return time; }
    void setTranslate(const Vector3& t) { translate = t; }
    const Vector3& getTranslate() const { return translate; }
    void setScale(const Vector3& s) { scale = s; }
    const Vector3& getScale() const { return scale; }
    void setRotation(const Quaternion& q) { rotation = q; }
    const Quaternion& getRotation() const { return rotation; }

private:
    friend class Animation;
    friend class NodeAnimationTrack;
    Real time;
    Vector3 translate{0, 0, 0};
    Vector3 scale{1, 1, 1};
    Quaternion rotation;
};

class AnimationTrack : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    AnimationTrack() = default;
    AnimationTrack(Animation* parent, uint16_t handle) : parent(parent), handle(handle) {}

    uint16_t getHandle() const { return handle; }
    Animation* getParent() const { return parent; }
    virtual size_t getNumKeyFrames() const = 0;
    virtual Real getKeyFrameTime(size_t index) const = 0;
    // A copy for another animation.
    virtual AnimationTrack* _clone(Animation* newParent) const = 0;

protected:
    friend class Animation;
    Animation* parent = nullptr;
    uint16_t handle = 0;
};

class NodeAnimationTrack : public AnimationTrack
{
    VELA_DECLARE_CLASS()

public:
    NodeAnimationTrack() = default;
    NodeAnimationTrack(Animation* parent, uint16_t handle) : AnimationTrack(parent, handle) {}

    // Inserted in time order; a key frame at an existing time comes after it.
    TransformKeyFrame* createNodeKeyFrame(Real time);
    TransformKeyFrame* getNodeKeyFrame(size_t index) { return &keyFrames[index]; }
    const TransformKeyFrame* getNodeKeyFrame(size_t index) const { return &keyFrames[index]; }
    size_t getNumKeyFrames() const override { return keyFrames.size(); }
    Real getKeyFrameTime(size_t index) const override { return keyFrames[index].time; }
    void removeAllKeyFrames() { keyFrames.clear(); }

    // A node reset to its initial state when associated; none by default.
    void setAssociatedNode(Node* node);
    Node* getAssociatedNode() const { return associatedNode; }
    void setUseShortestRotationPath(bool on) { useShortestPath = on; }
    bool getUseShortestRotationPath() const { return useShortestPath; }

    // The transform at a time: linear between the surrounding key frames, the end key frames outside them.
    TransformKeyFrame getInterpolatedKeyFrame(Real time) const;
    // Moves the associated node by the weighted transform.
    void apply(Real time, Real weight, Real scale);
    // Blends the weighted transform into an entry of a pose list.
    void applyToAtom(BoneAtom& atom, Real time, Real weight, Real scale) const;
    // True when some key frame moves, turns or scales.
    bool hasNonZeroKeyFrames() const;
    // Drops middle key frames equal to both neighbours.
    void optimise();

    AnimationTrack* _clone(Animation* newParent) const override;

private:
    friend class Animation;
    std::vector<TransformKeyFrame> keyFrames;
    Node* associatedNode = nullptr;
    bool useShortestPath = true;
};

class Animation : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    enum InterpolationMode
    {
        IM_LINEAR = 0,
        IM_SPLINE = 1
    };
    enum RotationInterpolationMode
    {
        RIM_LINEAR = 0,
        RIM_SPHERICAL = 1
    };

    // Tracks of every kind, keyed by handle.
    using TrackList = std::map<uint16_t, AnimationTrack*>;

    Animation() = default;
    Animation(const TVelaName& name, Real length);
    ~Animation() override;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    Real getLength() const { return length; }
    void setLength(Real len) { length = len; }
    InterpolationMode getInterpolationMode() const { return interpolationMode; }
    void setInterpolationMode(InterpolationMode m) { interpolationMode = m; }
    RotationInterpolationMode getRotationInterpolationMode() const { return rotationInterpolationMode; }
    void setRotationInterpolationMode(RotationInterpolationMode m) { rotationInterpolationMode = m; }

    // A track of a track class (the node track, or a vertex track class); throws InvalidParametersException for
    // another class and ItemIdentityException (duplicate) for a taken handle.
    AnimationTrack* createTrack(const ClassInfo* trackType, uint16_t handle);
    NodeAnimationTrack* createNodeTrack(uint16_t handle, Node* node = nullptr);
    // Throws ItemIdentityException when there is no node track of that handle.
    NodeAnimationTrack* getTrack(uint16_t handle) const;
    bool hasTrack(uint16_t handle) const { return tracks.count(handle) != 0; }
    AnimationTrack* findTrack(uint16_t handle) const;
    void destroyTrack(uint16_t handle);
    const TrackList& getTracks() const { return tracks; }
    size_t getNumTracks() const { return tracks.size(); }

    // Moves every node track's associated node.
    void apply(Real timePos, Real weight = 1.0f, Real scale = 1.0f);
    // Every node track whose handle lies inside the list blends into the entry of its handle.
    void apply(std::vector<BoneAtom>& atoms, Real timePos, Real weight, Real scale = 1.0f) const;
    // Applies the vertex tracks to an entity's vertex data copies.
    void apply(Entity* entity, Real timePos, Real weight, bool software, bool hardware);

    // Removes from the set the handles of node tracks that move something.
    void _collectIdentityNodeTracks(std::set<uint16_t>& handles) const;
    void _destroyNodeTracks(const std::set<uint16_t>& handles);
    void optimise(bool discardIdentityNodeTracks = true);

    // A copy under another name.
    Animation* clone(const TVelaName& newName) const;
    using VelaObject::clone;

    bool load(Stream& stream, Linker* linker) override;
    bool save(Stream& stream) override;

private:
    Real length = 0;
    InterpolationMode interpolationMode = IM_LINEAR;
    RotationInterpolationMode rotationInterpolationMode = RIM_LINEAR;
    TrackList tracks;
};

} // namespace Vela
