// The loads of the skill, talent, place, activity, guild, pet and mission tables as the manager's sequences run
// them, each table once, on the data pack scaled to thousands of rows in the large tables, served from memory.
// Goal: all of them together under 100 ms.
#include "config/ConfigFileMgr.h"
#include "game/effect/EffectCfgParse.h"

#include "datapack/Pack.h"

#include "../../base/tests/MemoryResources.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

namespace
{

using T = ConfigTableId;

const T kTables[] = {
    T::CommonSkillCfg,
    T::menPaiDes,
    T::JijiRulvLingCfg,
    T::CharTalentCfg,
    T::NewPlayerTalentCfg,
    T::TalentPointCfg,
    T::WorldMapCfg,
    T::MiFangCfg,
    T::DailyFuZhanCfg,
    T::NewYearMonsterCfg,
    T::QiXiFlowersCfg,
    T::MidAutumnFestivalCfg,
    T::ReturnToCityCfg,
    T::ChangeShapeCfg,
    T::MazeSeekGoldCfg,
    T::MazeSeekGoldMonsterCfg,
    T::MakeSnowManCfg,
    T::ChiYouWarCfg,
    T::OpenshopAreaCfg,
    T::ShanHaiQiWenCfg,
    T::SpecialMechaismCfg,
    T::LifeSkillCfg,
    T::HegemonyCfg,
    T::UnionSkillLearnCfg,
    T::UnionQiangDaoCfg,
    T::MenPaiRuQingCfg,
    T::DongWuBaoHuJiangLiCfg,
    T::bangPaiYanHuaCfg,
    T::ImperialGameCfg,
    T::MonsterRefreshOneCfg,
    T::MountSkillCfg,
    T::ChiefDiscipleCfg,
    T::PetTradeCfg,
    T::LoadingCfg,
    T::StarAtlasCfg,
    T::ProtectAnimalCfg,
    T::PetCampCfg,
    T::RandomTargetCfg,
};

// The step of each table: its start-up step, else its full-load step.
std::vector<LoadStep> loadSteps()
{
    std::vector<LoadStep> out;
    std::set<T> wanted(std::begin(kTables), std::end(kTables));
    for (auto steps : {startupLoadSteps(), fullLoadSteps()})
        for (const LoadStep& step : steps)
            if (wanted.erase(step.table) != 0)
                out.push_back(step);
    return out;
}

void BM_ActivityTablesLoad(benchmark::State& state)
{
    MemoryLocator resources;
    resources.files = datapack::makePack(static_cast<int>(state.range(0))).files();
    EffectCfgParse::getSingleton(); // made once per process, not per load
    const std::vector<LoadStep> steps = loadSteps();
    for (auto _ : state)
    {
        auto mgr = std::make_unique<ConfigFileMgr>();
        for (const LoadStep& step : steps)
            if (mgr->runStep(step, nullptr) == StepOutcome::Failed)
                state.SkipWithError(configTableName(step.table));
        benchmark::DoNotOptimize(mgr.get());
        state.PauseTiming();
        mgr.reset();
        state.ResumeTiming();
    }
    state.counters["tables"] = static_cast<double>(steps.size());
}
BENCHMARK(BM_ActivityTablesLoad)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
