#include "vela/SkeletonSerializer.h"

#include "vela/Animation.h"
#include "vela/Bone.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/Skeleton.h"
#include "vela/StringConverter.h"

#include "plat/file.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

namespace Vela
{

namespace
{
constexpr uint32_t kBoneLengthWithoutScale = 36;
constexpr uint32_t kKeyFrameLengthWithoutScale = 38;

void logNormal(const String& text)
{
    if (LogManager* logs = LogManager::getSingletonPtr())
    {
        plat::CriticalSectionGuard guard(logs->getLock());
        logs->logMessage(LML_NORMAL, text);
    }
}
} // namespace

SkeletonSerializer::SkeletonSerializer()
{
    version = "[Serializer_v1.10]";
}

void SkeletonSerializer::corrupt(const Skeleton* skeleton, const String& what, const char* source)
{
    VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR,
                "Invalid skeleton file " + (skeleton ? skeleton->getName().toString() : String()) + ": " + what,
                source);
}

Bone* SkeletonSerializer::boneOf(const Skeleton* skeleton, uint32_t handle, const char* source)
{
    Bone* bone = handle < skeleton->getNumBones() ? skeleton->getBone(uint16_t(handle)) : nullptr;
    if (!bone)
        corrupt(skeleton, "no bone with the handle " + StringConverter::toString(handle), source);
    return bone;
}

void SkeletonSerializer::importSkeleton(DataStreamPtr& stream, Skeleton* skeleton)
{
    determineEndianness(stream);
    readFileHeader(stream);
    while (!atEnd(stream))
    {
        switch (readChunkHeader(stream))
        {
        case SKELETON_BONE:
            readBone(stream, skeleton);
            break;
        case SKELETON_BONE_PARENT:
            readBoneParent(stream, skeleton);
            break;
        case SKELETON_ANIMATION:
            readAnimation(stream, skeleton);
            break;
        case SKELETON_ANIMATION_LINK:
            readAnimationLink(stream, skeleton);
            break;
        case SKELETON_OBJECT_STREAM:
            readObjectChunk(stream, skeleton);
            break;
        default:
            // Not skipped: the next header is read right after this one.
            break;
        }
    }
    skeleton->setBindingPose();
}

void SkeletonSerializer::readBone(DataStreamPtr& stream, Skeleton* skeleton)
{
    const TVelaName name(readLine(stream));
    uint16_t handle = 0;
    readUInt16s(stream, &handle, 1);
    Bone* bone = skeleton->createBone(name, handle);
    Vector3 position;
    readVector3(stream, position);
    bone->setPosition(position);
    Quaternion orientation;
    readQuaternion(stream, orientation);
    bone->setOrientation(orientation);
    if (currentChunkLength > kBoneLengthWithoutScale)
    {
        Vector3 scale;
        readVector3(stream, scale);
        bone->setScale(scale);
    }
}

void SkeletonSerializer::readBoneParent(DataStreamPtr& stream, Skeleton* skeleton)
{
    uint16_t handles[2] = {0, 0};
    readUInt16s(stream, handles, 2);
    Bone* child = boneOf(skeleton, handles[0], "SkeletonSerializer::readBoneParent");
    Bone* parent = boneOf(skeleton, handles[1], "SkeletonSerializer::readBoneParent");
    // A parent below its own child would make the hierarchy endless.
    for (const Node* up = parent; up; up = up->getParent())
        if (up == child)
            corrupt(skeleton, "bone " + child->getName().toString() + " would become its own ancestor",
                    "SkeletonSerializer::readBoneParent");
    parent->addChild(child);
}

void SkeletonSerializer::readAnimation(DataStreamPtr& stream, Skeleton* skeleton)
{
    const TVelaName name(readLine(stream));
    float length = 0;
    readFloats(stream, &length, 1);
    Animation* animation = skeleton->createAnimation(name, length);
    readChildChunks(
        stream, [&](uint16_t id) { return id == SKELETON_ANIMATION_TRACK; },
        [&](uint16_t) { readAnimationTrack(stream, animation, skeleton); });
}

void SkeletonSerializer::readAnimationTrack(DataStreamPtr& stream, Animation* animation, Skeleton* skeleton)
{
    uint16_t handle = 0;
    readUInt16s(stream, &handle, 1);
    Bone* bone = boneOf(skeleton, handle, "SkeletonSerializer::readAnimationTrack");
    auto* track = static_cast<NodeAnimationTrack*>(animation->createTrack(&NodeAnimationTrack::sClassInfo, handle));
    track->setAssociatedNode(bone);
    readChildChunks(
        stream, [&](uint16_t id) { return id == SKELETON_ANIMATION_TRACK_KEYFRAME; },
        [&](uint16_t) { readKeyFrame(stream, track, skeleton); });
}

void SkeletonSerializer::readKeyFrame(DataStreamPtr& stream, NodeAnimationTrack* track, Skeleton*)
{
    float time = 0;
    readFloats(stream, &time, 1);
    TransformKeyFrame* key = track->createNodeKeyFrame(time);
    Quaternion rotation;
    readQuaternion(stream, rotation);
    key->setRotation(rotation);
    Vector3 translation;
    readVector3(stream, translation);
    key->setTranslate(translation);
    if (currentChunkLength > kKeyFrameLengthWithoutScale)
    {
        Vector3 scale;
        readVector3(stream, scale);
        key->setScale(scale);
    }
}

void SkeletonSerializer::readAnimationLink(DataStreamPtr& stream, Skeleton* skeleton)
{
    const TVelaName name(readLine(stream));
    float scale = 1.0f;
    readFloats(stream, &scale, 1);
    skeleton->addLinkedSkeletonAnimationSource(name, scale);
}

void SkeletonLoaderListener::loadEnded()
{
    skeleton->linkReferences(*stream, linker);
}

void SkeletonSerializer::readObjectChunk(DataStreamPtr& stream, Skeleton* skeleton)
{
    // The object stream reads a copy of the payload, so that it can never run into the chunks after it.
    const uint32_t payload = currentChunkLength >= STREAM_OVERHEAD_SIZE ? currentChunkLength - STREAM_OVERHEAD_SIZE : 0;
    if (payload > bytesLeft(stream))
        corrupt(skeleton, "object chunk longer than the file", "SkeletonSerializer::readObjectChunk");
    auto* image = new MemoryDataStream(stream->getName(), payload);
    DataStreamPtr imagePtr(image);
    readExact(stream, image->getPtr(), payload);

    Stream objects(imagePtr, StreamSerialiser::ENDIAN_AUTO, true);
    auto linker = std::make_unique<Linker>(skeleton);
    SkeletonLoaderListener listener(skeleton, &objects, linker.get());
    objects.setListener(&listener);
    skeleton->VelaObject::addToStream(objects, 0);
    // The stream owns the linker from the moment the skeleton's record enters it.
    auto registered = [&]
    {
        for (const Stream::ObjectBag& entry : objects.getObjectList())
            if (entry.linker == linker.get())
                return true;
        return false;
    };
    // Objects the stream made belong to the caller: those the skeleton did not take are deleted.
    auto dropUnclaimed = [&]
    {
        std::set<VelaObject*> seen;
        for (const Stream::ObjectBag& entry : objects.getObjectList())
        {
            VelaObject* object = entry.object;
            if (object == skeleton || !seen.insert(object).second)
                continue;
            bool claimed = false;
            if (auto* bone = classCast<Bone>(object))
                claimed = bone->getHandle() < skeleton->getNumBones() && skeleton->getBone(bone->getHandle()) == bone;
            else if (auto* animation = classCast<Animation>(object))
                claimed = skeleton->hasAnimation(animation->getName()) &&
                          skeleton->getAnimation(animation->getName()) == animation;
            if (!claimed)
                delete object;
        }
    };
    try
    {
        skeleton->load(objects, linker.get());
        if (registered())
            linker.release();
        objects.loadResources();
        objects.loadObjects();
    }
    catch (...)
    {
        if (registered())
            linker.release();
        objects.setListener(nullptr);
        dropUnclaimed();
        throw;
    }
    objects.setListener(nullptr);
    dropUnclaimed();

    for (uint16_t i = 0; i < skeleton->getNumAnimations(); ++i)
    {
        Animation* animation = skeleton->getAnimation(i);
        for (auto& entry : animation->getTracks())
            if (auto* track = classCast<NodeAnimationTrack>(entry.second))
                track->setAssociatedNode(boneOf(skeleton, track->getHandle(), "SkeletonSerializer::readObjectChunk"));
    }
}

void SkeletonSerializer::exportSkeleton(Skeleton* skeleton, DataStreamPtr stream)
{
    determineEndianness(ENDIAN_NATIVE);
    outputStream = stream;
    writeFileHeader();
    logNormal("开始导出Skeleton对象..");
    writeObjectChunk(skeleton);
    logNormal("Skeleton对象导出完毕.");
}

void SkeletonSerializer::exportSkeleton(const String& fileName, Skeleton* skeleton)
{
    auto* file = new std::fstream(plat::nativePath(fileName), std::ios::out | std::ios::binary | std::ios::trunc);
    DataStreamPtr stream(new FileStreamDataStream(TVelaName(fileName), file));
    exportSkeleton(skeleton, stream);
}

void SkeletonSerializer::writeObjectChunk(Skeleton* skeleton)
{
    auto* memory = new DynamicMemoryDataStream(1024);
    DataStreamPtr memoryPtr(memory);
    {
        Stream objects(memoryPtr, StreamSerialiser::ENDIAN_AUTO, true);
        skeleton->addToStream(objects, 0);
        objects.removeSavedObject(skeleton);
        skeleton->save(objects);
        objects.saveFlaggedObjects();
        objects.saveObjects();
    }
    const size_t size = memory->size();
    writeChunkHeader(SKELETON_OBJECT_STREAM, uint32_t(size + STREAM_OVERHEAD_SIZE));
    outputStream->write(memory->getPtr(), size);
}

} // namespace Vela
