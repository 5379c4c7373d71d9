// Reads arbitrary bytes as a mesh file of any version, with system-memory buffers and no skeleton manager.
// Only the engine's exceptions may come out.
#include "CrtAllocator.h"

#include "vela/DefaultHardwareBufferManager.h"
#include "vela/Exception.h"
#include "vela/Mesh.h"
#include "vela/MeshSerializer.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vela;
    static DefaultHardwareBufferManager buffers;
    DataStreamPtr stream(new MemoryDataStream(size));
    if (size)
        std::memcpy(stream->getPtr(), data, size);
    Mesh mesh(nullptr, TVelaName("fuzz.mesh"), 1, true, nullptr);
    try
    {
        MeshSerializer serializer;
        serializer.importMesh(stream, &mesh);
    }
    catch (const Exception&)
    {
    }
    return 0;
}
