// Reads arbitrary bytes as a resource file map ("*.rfm"), then writes the map back out. Only the engine's
// exceptions may come out.
#include "CrtAllocator.h"

#include "vela/BaseRoot.h"
#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/ResourceFileManager.h"
#include "vela/ResourceGroupManager.h"

#include <cstdint>
#include <cstring>

namespace
{

// The services a map needs, ended again at exit before the registries they fill.
struct Services
{
    Services()
    {
        Vela::createBaseRoot("unused.log");
        groups = new Vela::ResourceGroupManager;
    }
    ~Services()
    {
        delete groups;
        Vela::destroyBaseRoot();
    }
    Vela::LogManager log; // without a default log: nothing is written
    Vela::ResourceGroupManager* groups;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vela;
    static Services services;

    DataStreamPtr stream(new MemoryDataStream(size ? size : 1));
    if (size)
        std::memcpy(stream->getPtr(), data, size);
    ResourceFileManager files;
    try
    {
        files.parseScript(stream);
    }
    catch (const Exception&)
    {
    }
    DataStreamPtr out(new DynamicMemoryDataStream(64));
    files.saveResourceFiles(out);
    return 0;
}
