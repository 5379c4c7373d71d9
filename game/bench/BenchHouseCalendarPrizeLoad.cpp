// The load of the house, title, exam, quiz, dungeon, calendar, creation-screen, prize, goblin, appearance,
// speech and cultivation tables: the single tables the provider loads after its manager, and the manager's
// steps of these tables (the start-up step of each, else its full-load step), on a data pack scaled to
// realistic row counts and served from memory. Goal: the whole load under 100 ms.
#include "config/ConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/effect/EffectCfgParse.h"
#include "game/tables/map/MapCfg.h"
#include "tables/dungeon/AIActionCfg.h"
#include "tables/exam/DaTiSelectCfg.h"
#include "tables/exam/KeJuCfg.h"
#include "tables/house/HouseCfg.h"
#include "tables/house/JiaJuMakeCfg.h"
#include "tables/minigame/ZlqjCfg.h"
#include "tables/onlinecheck/OnlineCheckCfg.h"
#include "tables/title/TitleCfg.h"
#include "tables/title/TitleEffectData.h"

#include "datapack/Pack.h"

#include "../../base/tests/MemoryResources.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using T = ConfigTableId;

const T kTables[] = {
    T::SkillSpeakCfg,
    T::MonsterSpeakCfg,
    T::MonsterDivideHpCfg,
    T::MonsterChangeModelsCfg,
    T::PetSpeakIndexCfg,
    T::CameraPosInfoCfg,
    T::CreateeActorMovementCfg,
    T::CareerInfoWhenCreateCfg,
    T::DifferentWeaponCfg,
    T::UIEffectCfg,
    T::BattleDeathPunishCfg,
    T::MouseInfoCfg,
    T::QTECfg,
    T::RandNameCfg,
    T::ActiveSystemCfg,
    T::XiuLianCfg,
    T::GoblinCfg,
    T::YaoWanRefreshCfg,
    T::TouLingRefreshCfg,
    T::PVPHuoDongCfg,
    T::Type1MonsterCfg,
    T::MonsterCfg,
    T::HuaShowResCfg,
    T::HuaShowInitCfg,
    T::HandselHuaShowCfg,
    T::HolidayGiftCfg,
    T::LanternActiveRefreshMonsterCfg,
    T::FastPathCfg,
    T::ActivePrizeCfg,
    T::Prize7DayCfg,
    T::PrizeQianDaoCfg,
    T::PrizeNewServerCfg,
    T::PrizeUpGradeCfg,
    T::PrizeFirstCostCfg,
    T::PrizeBackCfg,
    T::PrizeHolidayCfg,
    T::TuJianLingQiCfg,
    T::AfluentMonsterCfg,
    T::ActiveDayCfg,
    T::FbCfg,
    T::PhonePrizeCfg,
    T::WorldCupGuessCfg,
    T::CWorldCupSupportCfg,
    T::PrizeSpringFestivalLoginCfg,
    T::CFactionUniqueSkillCfg,
    T::CFlyingChessCfg,
    T::OriginalModelCfg,
    T::FlyUpTrialCfg,
    T::CommonFBCfg,
};

std::vector<LoadStep> issueSteps()
{
    std::vector<LoadStep> out;
    for (T table : kTables)
    {
        const LoadStep* chosen = nullptr;
        for (auto steps : {startupLoadSteps(), fullLoadSteps()})
            for (const LoadStep& step : steps)
                if (step.table == table && chosen == nullptr)
                    chosen = &step;
        if (chosen)
            out.push_back(*chosen);
    }
    return out;
}

// The single tables on fresh objects, in the provider's order.
struct SingleTables
{
    DaTiSelectCfg quiz;
    ZlqjCfg zlqj;
    OnlineCheckCfg onlineCheck;
    AIActionCfg actions;
    TitleCfg titles;
    TitleEffectData titleEffects;
    HouseCfg house;
    JiaJuMakeCfg furnitureMaking;
    KeJuCfg exam;
    HouseWorkCfg houseWork;

    void load()
    {
        quiz.initCfg();
        zlqj.initCfg();
        onlineCheck.initCfg();
        actions.initCfg();
        titles.initCfg();
        titleEffects.createTitleEffectDataCfg();
        house.createCfg();
        furnitureMaking.createCfg();
        exam.createCfg();
        houseWork.createCfg();
    }
};

void BM_HouseCalendarPrizeLoad(benchmark::State& state)
{
    MemoryLocator resources;
    resources.files = datapack::makePack(static_cast<int>(state.range(0))).files();
    global()->getMapCfg()->create("GameConfig/csv/map.csv");
    EffectCfgParse::getSingleton(); // made once per process, not per load
    if (global()->getConfigFileMgr() == nullptr)
        global()->initConfigFileMgr(); // the property table the titles resolve their names through
    const std::vector<LoadStep> steps = issueSteps();
    for (auto _ : state)
    {
        auto mgr = std::make_unique<ConfigFileMgr>();
        auto singles = std::make_unique<SingleTables>();
        for (const LoadStep& step : steps)
            benchmark::DoNotOptimize(mgr->runStep(step, nullptr));
        singles->load();
        state.PauseTiming();
        mgr.reset();
        singles.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(steps.size());
}
BENCHMARK(BM_HouseCalendarPrizeLoad)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
