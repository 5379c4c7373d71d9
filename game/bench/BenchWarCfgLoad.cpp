// The activity-table factory's whole load: all 52 tables by id, with thousands of rows in the large tables,
// served from memory so that no disk time is measured. Goal: under 100 ms.
#include "game/effect/EffectCfgParse.h"
#include "game/war/IWarCfgMgr.h"

#include "datapack/Pack.h"

#include "../../base/tests/MemoryResources.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_WarCfgLoad(benchmark::State& state)
{
    MemoryLocator resources;
    resources.files = datapack::makePack(static_cast<int>(state.range(0))).files();
    EffectCfgParse::getSingleton(); // made once per process, not per load
    for (auto _ : state)
    {
        IWarCfgMgr* tables = createWarCfgMgr();
        benchmark::DoNotOptimize(tables->get(103));
        state.PauseTiming();
        tables->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WarCfgLoad)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
