// Material script reading throughput: a script of 100 materials of one technique, two passes and three texture
// units each, with program references, read again and again; bytes and materials per second are reported.
#include "vela/DataStream.h"
#include "vela/GpuProgramManager.h"
#include "vela/HighLevelGpuProgramManager.h"
#include "vela/MaterialManager.h"
#include "vela/Pass.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

using namespace Vela;

namespace
{

constexpr int kMaterials = 100;

std::string script()
{
    std::string text = "vertex_program VP asm\n{\n source vp.asm\n syntax vs_2_0\n}\n";
    for (int i = 0; i < kMaterials; ++i)
    {
        text += "material Bench" + std::to_string(i) + "\n{\n lod_distances 50 100\n technique\n {\n";
        for (int p = 0; p < 2; ++p)
        {
            text += "  pass\n  {\n   ambient 0.2 0.2 0.2\n   diffuse 1 1 1 0.5\n   scene_blend alpha_blend\n"
                    "   depth_write off\n   cull_hardware none\n   vertex_program_ref VP\n   {\n"
                    "    param_indexed_auto 0 worldviewproj_matrix\n    param_indexed 4 float4 1 2 3 4\n   }\n";
            for (int u = 0; u < 3; ++u)
                text += "   texture_unit\n   {\n    texture tex" + std::to_string(i * 3 + u) +
                        ".dds\n    tex_address_mode clamp\n    filtering trilinear\n    colour_op modulate\n"
                        "    scroll_anim 0.1 0\n   }\n";
            text += "  }\n";
        }
        text += " }\n}\n";
    }
    return text;
}

void BM_ParseMaterialScript(benchmark::State& state)
{
    HighLevelGpuProgramManager highLevel;
    GpuProgramManager programs;
    programs._pushSyntaxCode(TVelaName("vs_2_0"));
    MaterialManager materials;
    materials.initialise();
    const std::string text = script();
    for (auto _ : state)
    {
        auto* stream = new MemoryDataStream(TVelaName("bench.material"), text.size());
        std::memcpy(stream->getPtr(), text.data(), text.size());
        DataStreamPtr data(stream);
        materials.parseScript(data);
        state.PauseTiming();
        for (int i = 0; i < kMaterials; ++i)
            materials.remove(TVelaName("Bench" + std::to_string(i)));
        programs.removeAll();
        Pass::processPendingPassUpdates();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaterials);
}
BENCHMARK(BM_ParseMaterialScript)->Unit(benchmark::kMillisecond);

} // namespace
