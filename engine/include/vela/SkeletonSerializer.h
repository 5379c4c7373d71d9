// Skeleton files: the classic chunks (bones, parents, animations with tracks and key frames, animation links)
// are read; the object-stream chunk, which holds the whole skeleton, is read and is the only thing written.
#pragma once

#include "vela/Serializer.h"
#include "vela/Stream.h"

#include <cstdint>

namespace Vela
{

class Animation;
class Bone;
class NodeAnimationTrack;
class Skeleton;

enum SkeletonChunkID : uint16_t
{
    SKELETON_HEADER = 0x1000,
    SKELETON_BONE = 0x2000,
    SKELETON_BONE_PARENT = 0x3000,
    SKELETON_ANIMATION = 0x4000,
    SKELETON_ANIMATION_TRACK = 0x4100,
    SKELETON_ANIMATION_TRACK_KEYFRAME = 0x4110,
    SKELETON_ANIMATION_LINK = 0x5000,
    SKELETON_OBJECT_STREAM = 0x6000
};

class SkeletonSerializer : public Serializer
{
public:
    SkeletonSerializer();

    // Bad content (handles out of range, parent cycles, truncated chunks) throws; the skeleton keeps what was
    // read before.
    void importSkeleton(DataStreamPtr& stream, Skeleton* skeleton);
    void exportSkeleton(Skeleton* skeleton, DataStreamPtr stream);
    void exportSkeleton(const String& fileName, Skeleton* skeleton);

protected:
    void readBone(DataStreamPtr& stream, Skeleton* skeleton);
    void readBoneParent(DataStreamPtr& stream, Skeleton* skeleton);
    void readAnimation(DataStreamPtr& stream, Skeleton* skeleton);
    void readAnimationTrack(DataStreamPtr& stream, Animation* animation, Skeleton* skeleton);
    void readKeyFrame(DataStreamPtr& stream, NodeAnimationTrack* track, Skeleton* skeleton);
    void readAnimationLink(DataStreamPtr& stream, Skeleton* skeleton);
    void readObjectChunk(DataStreamPtr& stream, Skeleton* skeleton);
    void writeObjectChunk(Skeleton* skeleton);

private:
    [[noreturn]] void corrupt(const Skeleton* skeleton, const String& what, const char* source);
    Bone* boneOf(const Skeleton* skeleton, uint32_t handle, const char* source);
};

// Makes the skeleton link its bones and animations once the plain objects of its stream are loaded.
class SkeletonLoaderListener : public Stream::Listener
{
public:
    SkeletonLoaderListener(Skeleton* skeleton, Stream* stream, Linker* linker)
        : skeleton(skeleton), stream(stream), linker(linker)
    {
    }
    void loadEnded() override;

private:
    Skeleton* skeleton;
    Stream* stream;
    Linker* linker;
};

} // namespace Vela
