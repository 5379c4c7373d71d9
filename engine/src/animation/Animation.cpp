#include "vela/Animation.h"

#include "vela/Exception.h"
#include "vela/ObjectFactory.h"
#include "vela/Stream.h"
#include "vela/VertexAnimationTrack.h"

#include <algorithm>

namespace Vela
{

VELA_IMPLEMENT_CLASS(AnimationTrack, "AnimationTrack", VelaObject);
VELA_IMPLEMENT_CLASS(NodeAnimationTrack, "NodeAnimationTrack", AnimationTrack);
VELA_IMPLEMENT_CLASS(Animation, "Animation", VelaObject);

namespace
{
constexpr const char* kFile = "VelaAnimation";
} // namespace

TransformKeyFrame* NodeAnimationTrack::createNodeKeyFrame(Real time)
{
    auto it = std::upper_bound(keyFrames.begin(), keyFrames.end(), time,
                               [](Real t, const TransformKeyFrame& k) { return t < k.time; });
    return &*keyFrames.insert(it, TransformKeyFrame(time));
}

void NodeAnimationTrack::setAssociatedNode(Node* node)
{
    associatedNode = node;
}

TransformKeyFrame NodeAnimationTrack::getInterpolatedKeyFrame(Real time) const
{
    if (keyFrames.empty())
        return TransformKeyFrame(time);
    if (time <= keyFrames.front().time)
        return keyFrames.front();
    if (time >= keyFrames.back().time)
        return keyFrames.back();
    auto next = std::upper_bound(keyFrames.begin(), keyFrames.end(), time,
                                 [](Real t, const TransformKeyFrame& k) { return t < k.time; });
    const TransformKeyFrame& b = *next;
    const TransformKeyFrame& a = *(next - 1);
    const Real span = b.time - a.time;
    const Real t = span > 0 ? (time - a.time) / span : 0;
    TransformKeyFrame out(time);
    out.translate = a.translate + (b.translate - a.translate) * t;
    out.scale = a.scale + (b.scale - a.scale) * t;
    out.rotation = Quaternion::Slerp(t, a.rotation, b.rotation, useShortestPath);
    return out;
}

void NodeAnimationTrack::apply(Real time, Real weight, Real scale)
{
    if (!associatedNode || keyFrames.empty())
        return;
    const TransformKeyFrame k = getInterpolatedKeyFrame(time);
    associatedNode->translate(k.translate * (weight * scale));
    associatedNode->rotate(Quaternion::Slerp(weight, Quaternion::IDENTITY, k.rotation, useShortestPath));
    associatedNode->scale(Vector3(1, 1, 1) + (k.scale - Vector3(1, 1, 1)) * (weight * scale));
}

void NodeAnimationTrack::applyToAtom(BoneAtom& atom, Real time, Real weight, Real scale) const
{
    if (keyFrames.empty())
        return;
    const TransformKeyFrame k = getInterpolatedKeyFrame(time);
    atom.translation += k.translate * (weight * scale);
    atom.orientation = atom.orientation * Quaternion::Slerp(weight, Quaternion::IDENTITY, k.rotation, useShortestPath);
    atom.scale *= Vector3(1, 1, 1) + (k.scale - Vector3(1, 1, 1)) * (weight * scale);
}

bool NodeAnimationTrack::hasNonZeroKeyFrames() const
{
    for (const TransformKeyFrame& k : keyFrames)
    {
        if (k.translate != Vector3::ZERO || k.scale != Vector3(1, 1, 1))
            return true;
        if (!k.rotation.equals(Quaternion::IDENTITY, Radian(0.0001f)))
            return true;
    }
    return false;
}

void NodeAnimationTrack::optimise()
{
    if (keyFrames.size() < 3)
        return;
    auto same = [](const TransformKeyFrame& a, const TransformKeyFrame& b)
    { return a.translate == b.translate && a.scale == b.scale && a.rotation == b.rotation; };
    std::vector<TransformKeyFrame> kept{keyFrames.front()};
    for (size_t i = 1; i + 1 < keyFrames.size(); ++i)
        if (!same(keyFrames[i], keyFrames[i - 1]) || !same(keyFrames[i], keyFrames[i + 1]))
            kept.push_back(keyFrames[i]);
    kept.push_back(keyFrames.back());
    keyFrames.swap(kept);
}

AnimationTrack* NodeAnimationTrack::_clone(Animation* newParent) const
{
    auto* copy = new NodeAnimationTrack(newParent, handle);
    copy->keyFrames = keyFrames;
    copy->associatedNode = associatedNode;
    copy->useShortestPath = useShortestPath;
    return copy;
}

Animation::Animation(const TVelaName& animationName, Real len) : VelaObject(animationName), length(len) {}

Animation::~Animation()
{
    for (auto& entry : tracks)
        delete entry.second;
}

AnimationTrack* Animation::createTrack(const ClassInfo* trackType, uint16_t handle)
{
    if (tracks.count(handle))
        throw ExceptionFactory::create<Exception::ERR_DUPLICATE_ITEM>("Track with the specified handle " +
                                                                          std::to_string(handle) + " already exists",
                                                                      "Animation::createTrack", kFile, __LINE__);
    AnimationTrack* track = nullptr;
    if (trackType == &NodeAnimationTrack::sClassInfo)
        track = new NodeAnimationTrack(this, handle);
    else if (trackType == &VertexMorphAnimationTrack::sClassInfo)
        track = new VertexMorphAnimationTrack(this, handle);
    else if (trackType == &VertexPoseAnimationTrack::sClassInfo)
        track = new VertexPoseAnimationTrack(this, handle);
    else
        throw ExceptionFactory::create<Exception::ERR_INVALIDPARAMS>(
            "Not an animation track class: " + (trackType ? trackType->getName().toString() : String("(none)")),
            "Animation::createTrack", kFile, __LINE__);
    tracks[handle] = track;
    return track;
}

NodeAnimationTrack* Animation::createNodeTrack(uint16_t handle, Node* node)
{
    auto* track = static_cast<NodeAnimationTrack*>(createTrack(&NodeAnimationTrack::sClassInfo, handle));
    track->setAssociatedNode(node);
    return track;
}

AnimationTrack* Animation::findTrack(uint16_t handle) const
{
    auto it = tracks.find(handle);
    return it == tracks.end() ? nullptr : it->second;
}

NodeAnimationTrack* Animation::getTrack(uint16_t handle) const
{
    auto* track = classCast<NodeAnimationTrack>(findTrack(handle));
    if (!track)
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>(
            "Cannot find node track with the specified handle " + std::to_string(handle), "Animation::getTrack", kFile,
            __LINE__);
    return track;
}

void Animation::destroyTrack(uint16_t handle)
{
    auto it = tracks.find(handle);
    if (it == tracks.end())
        return;
    delete it->second;
    tracks.erase(it);
}

void Animation::apply(Real timePos, Real weight, Real scale)
{
    for (auto& entry : tracks)
        if (auto* node = classCast<NodeAnimationTrack>(entry.second))
            node->apply(timePos, weight, scale);
}

void Animation::apply(std::vector<BoneAtom>& atoms, Real timePos, Real weight, Real scale) const
{
    for (const auto& entry : tracks)
        if (entry.first < atoms.size())
            if (const auto* node = classCast<NodeAnimationTrack>(entry.second))
                node->applyToAtom(atoms[entry.first], timePos, weight, scale);
}

void Animation::apply(Entity* entity, Real timePos, Real weight, bool software, bool hardware)
{
    for (auto& entry : tracks)
        if (auto* vertex = classCast<VertexAnimationTrack>(entry.second))
            vertex->applyToEntity(entity, timePos, weight, software, hardware);
}

void Animation::_collectIdentityNodeTracks(std::set<uint16_t>& handles) const
{
    for (const auto& entry : tracks)
        if (const auto* node = classCast<NodeAnimationTrack>(entry.second))
            if (node->hasNonZeroKeyFrames())
                handles.erase(entry.first);
}

void Animation::_destroyNodeTracks(const std::set<uint16_t>& handles)
{
    for (uint16_t handle : handles)
        if (classCast<NodeAnimationTrack>(findTrack(handle)))
            destroyTrack(handle);
}

void Animation::optimise(bool discardIdentityNodeTracks)
{
    std::set<uint16_t> identity;
    for (auto& entry : tracks)
        if (auto* node = classCast<NodeAnimationTrack>(entry.second))
        {
            node->optimise();
            if (discardIdentityNodeTracks && !node->hasNonZeroKeyFrames())
                identity.insert(entry.first);
        }
    _destroyNodeTracks(identity);
}

Animation* Animation::clone(const TVelaName& newName) const
{
    auto* copy = new Animation(newName, length);
    copy->interpolationMode = interpolationMode;
    copy->rotationInterpolationMode = rotationInterpolationMode;
    for (const auto& entry : tracks)
        copy->tracks[entry.first] = entry.second->_clone(copy);
    return copy;
}

// Record: the base record, the length, the two modes, then the node tracks with their key frames. Vertex tracks
// belong to meshes, whose animations are not written to object streams.
bool Animation::save(Stream& stream)
{
    if (!VelaObject::save(stream))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.write(&length);
    int32_t modes[2] = {interpolationMode, rotationInterpolationMode};
    s.writeData(modes, 4, 2);
    uint32_t count = 0;
    for (const auto& entry : tracks)
        count += classCast<NodeAnimationTrack>(entry.second) ? 1 : 0;
    s.writeData(&count, 4, 1);
    for (const auto& entry : tracks)
    {
        const auto* node = classCast<NodeAnimationTrack>(entry.second);
        if (!node)
            continue;
        const uint16_t handle = entry.first;
        s.writeData(&handle, 2, 1);
        s.write(&node->useShortestPath);
        uint32_t keys = uint32_t(node->keyFrames.size());
        s.writeData(&keys, 4, 1);
        for (const TransformKeyFrame& k : node->keyFrames)
        {
            s.write(&k.time);
            s.write(&k.translate);
            s.write(&k.rotation);
            s.write(&k.scale);
        }
    }
    return true;
}

bool Animation::load(Stream& stream, Linker* linker)
{
    if (!VelaObject::load(stream, linker))
        return false;
    StreamSerialiser& s = stream.getSerialiser();
    s.read(&length);
    int32_t modes[2] = {0, 0};
    s.readData(modes, 4, 2);
    interpolationMode = InterpolationMode(modes[0] == IM_SPLINE ? IM_SPLINE : IM_LINEAR);
    rotationInterpolationMode = RotationInterpolationMode(modes[1] == RIM_SPHERICAL ? RIM_SPHERICAL : RIM_LINEAR);
    uint32_t count = 0;
    s.readData(&count, 4, 1);
    // A damaged count ends with the stream.
    for (uint32_t i = 0; i < count && !s.eof(); ++i)
    {
        uint16_t handle = 0;
        s.readData(&handle, 2, 1);
        bool shortest = true;
        s.read(&shortest);
        uint32_t keys = 0;
        s.readData(&keys, 4, 1);
        if (tracks.count(handle))
            return false;
        NodeAnimationTrack* track = createNodeTrack(handle);
        track->useShortestPath = shortest;
        for (uint32_t k = 0; k < keys && !s.eof(); ++k)
        {
            TransformKeyFrame frame;
            s.read(&frame.time);
            s.read(&frame.translate);
            s.read(&frame.rotation);
            s.read(&frame.scale);
            track->keyFrames.push_back(frame);
        }
    }
    return true;
}

} // namespace Vela
