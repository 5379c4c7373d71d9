// The configuration manager's start-up load of the data pack, scaled to realistic row counts (the large tables
// get thousands of rows), served from memory so that no disk time is measured. Goal: the whole load under
// 100 ms.
#include "config/ConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/effect/EffectCfgParse.h"
#include "game/tables/map/MapCfg.h"

#include "datapack/Pack.h"

#include "../../base/tests/MemoryResources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

void BM_StartupLoad(benchmark::State& state)
{
    MemoryLocator resources;
    resources.files = datapack::makePack(static_cast<int>(state.range(0))).files();
    global()->getMapCfg()->create("GameConfig/csv/map.csv");
    EffectCfgParse::getSingleton(); // made once per process, not per load
    int64_t bytes = 0;
    for (const auto& [path, text] : resources.files)
        bytes += static_cast<int64_t>(text.size());
    for (auto _ : state)
    {
        auto mgr = std::make_unique<ConfigFileMgr>();
        if (!mgr->create())
            state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(mgr.get());
        state.PauseTiming();
        mgr.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = static_cast<double>(resources.files.size());
}
BENCHMARK(BM_StartupLoad)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EffectParse(benchmark::State& state)
{
    EffectCfgParse* parser = EffectCfgParse::getSingleton();
    const char* const texts[] = {"增加经验加成#5#10", "速度#万分比#500", "个人答题#1#2#3#速度#0#10&气血#1#20",
                                 "播放特效#1#2#3#fx01#2024#5#1-3#10:00-12:30", "没有这个效果#1"};
    size_t i = 0;
    for (auto _ : state)
    {
        Tavik::String text(texts[i++ % std::size(texts)]);
        EffectCfgItem item;
        benchmark::DoNotOptimize(parser->parseEffectCfg(text, item));
    }
}
BENCHMARK(BM_EffectParse);

} // namespace
