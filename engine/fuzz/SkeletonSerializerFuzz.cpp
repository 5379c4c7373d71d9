// Reads arbitrary bytes as a skeleton file: classic chunks and the object-stream chunk, whose bones and
// animations are made through their registered factories. Only the engine's exceptions may come out.
#include "CrtAllocator.h"

#include "vela/Animation.h"
#include "vela/Bone.h"
#include "vela/Exception.h"
#include "vela/ObjectFactory.h"
#include "vela/Skeleton.h"
#include "vela/SkeletonSerializer.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vela;
    static BoneFactory bones;
    static TObjectFactory<Animation> animations;
    static bool registered = []
    {
        registerVelaFactory(TVelaName("Bone"), &bones);
        registerVelaFactory(TVelaName("Animation"), &animations);
        return true;
    }();
    (void)registered;
    DataStreamPtr stream(new MemoryDataStream(size));
    if (size)
        std::memcpy(stream->getPtr(), data, size);
    Skeleton skeleton(nullptr, TVelaName("fuzz.skeleton"), 1, true, nullptr);
    try
    {
        SkeletonSerializer serializer;
        serializer.importSkeleton(stream, &skeleton);
    }
    catch (const Exception&)
    {
    }
    return 0;
}
