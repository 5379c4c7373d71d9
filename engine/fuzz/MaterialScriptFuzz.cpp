// The material script reader on arbitrary text (materials, techniques, passes, texture units, program
// definitions, references and parameters), then the same bytes as a binary material stream. Both are data:
// nothing may be thrown, and every material and program an input made is dropped again after it.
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
    for (const char* name : {"fuzz.material", "fuzz.matbin"})
    {
        auto* stream = new Vela::MemoryDataStream(Vela::TVelaName(name), size);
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
    }
    managers->materials.removeAll();
    managers->materials.initialise();
    managers->programs.removeAll();
    managers->highLevel.removeAll();
    Vela::Pass::processPendingPassUpdates();
    return 0;
}
