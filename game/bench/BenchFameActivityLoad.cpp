// The load of the fame, event, pass, achievement, shop-family, gift and guide tables and of every activity
// table, with thousands of rows in the large tables, served from memory so that no disk time is measured.
// Goal: the whole load under 100 ms.
#include "config/ConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/effect/EffectCfgParse.h"
#include "game/tables/map/MapCfg.h"
#include "game/war/IWarCfgMgr.h"

#include "datapack/Pack.h"

#include "../../base/tests/MemoryResources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using T = ConfigTableId;

// The tables of this family, each by its load step.
constexpr ConfigTableId kTables[] = {
    T::LifeFameLevelCfg,    T::CRiddleGameActvCfg, T::CHouseSnowManScrawlCfg,
    T::CNineHeadBattleCfg,  T::CBeatVasariActvCfg, T::CBiWuScoreCfg,
    T::CNianShouActvCfg,    T::JingWuCfg,          T::ChuYouCfg,
    T::HeiLongMieShiCfg,    T::ReturnRewardCfg,    T::MountShoutCfg,
    T::CPublicTest7DaysCfg, T::CatchFishCfg,       T::NewAchievementCfg,
    T::MasqueradeCfg,       T::UnionGoodsRobCfg,   T::VegCfg,
    T::TPKillEnemyCfg,      T::BiaoJvCfg,          T::MenPaiTPassCfg,
    T::ThroughPassCfg,      T::SuoYaoTaCfg,        T::ShopSystemCfg,
    T::FirstPunchCfg,       T::MediaGiftCfg,       T::CNewGuildCfg,
    T::BattleHelpCfg,
};

const LoadStep* stepOf(ConfigTableId table)
{
    for (auto steps : {startupLoadSteps(), fullLoadSteps()})
        for (const LoadStep& step : steps)
            if (step.table == table)
                return &step;
    return nullptr;
}

void BM_FameActivityLoad(benchmark::State& state)
{
    MemoryLocator resources;
    resources.files = datapack::makePack(static_cast<int>(state.range(0))).files();
    global()->getMapCfg()->create("GameConfig/csv/map.csv");
    EffectCfgParse::getSingleton(); // made once per process, not per load
    std::vector<const LoadStep*> steps;
    for (ConfigTableId table : kTables)
        steps.push_back(stepOf(table));
    for (auto _ : state)
    {
        auto mgr = std::make_unique<ConfigFileMgr>();
        for (const LoadStep* step : steps)
            if (step == nullptr || mgr->runStep(*step, nullptr) == StepOutcome::Failed)
                state.SkipWithError("a load failed");
        IWarCfgMgr* activities = createWarCfgMgr();
        benchmark::DoNotOptimize(activities->get(2));
        state.PauseTiming();
        activities->release();
        mgr.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FameActivityLoad)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
