// The material script reader on arbitrary text: materials, techniques, passes, texture units, program
// definitions, references and parameters. Scripts are data: nothing may be thrown, and every material and
// program a script made is dropped again after it.
#include "CrtAllocator.h"

#include "vela/DataStream.h"
#include "vela/GpuProgramManager.h"
#include "vela/HighLevelGpuProgramManager.h"
#include "vela/MaterialManager.h"
#include "vela/Pass.h"

#include <cstdint>
#include <cstring>

namespace
{

struct Managers
{
    Vela::HighLevelGpuProgramManager highLevel;
    Vela::GpuProgramManager programs;
    Vela::MaterialManager materials;

    Managers()
    {
        programs._pushSyntaxCode(Vela::TVelaName("vs_2_0"));
        programs._pushSyntaxCode(Vela::TVelaName("ps_2_0"));
        materials.initialise();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Managers* managers = new Managers; // lives as start-up managers do
    auto* stream = new Vela::MemoryDataStream(Vela::TVelaName("fuzz.material"), size);
    if (size)
        std::memcpy(stream->getPtr(), data, size);
    Vela::DataStreamPtr script(stream);
    try
    {
        managers->materials.parseScript(script);
    }
    catch (...)
    {
        __builtin_trap();
    }
    managers->materials.removeAll();
    managers->materials.initialise();
    managers->programs.removeAll();
    managers->highLevel.removeAll();
    Vela::Pass::processPendingPassUpdates();
    return 0;
}
