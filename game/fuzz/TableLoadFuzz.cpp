// Loads arbitrary bytes as the text table of one configuration table: the first byte picks the table, the rest
// is its file. Every other file a load asks for is served empty, so nothing is read from disk.
#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"
#include "tables/battle/BattleSceneRandomEventCfg.h"
#include "tables/biology/BiologyTableCfg.h"
#include "tables/comrade/ComradeCfg.h"
#include "tables/group/CGroupAuthorityCfg.h"
#include "tables/logicobj/LogicObjCfg.h"
#include "tables/mall/MallCfg.h"
#include "tables/mission/RandomTargetCfg.h"
#include "tables/mount/MountCfg.h"
#include "tables/property/EntityPropertyCfg.h"
#include "tables/race/RaceCfg.h"
#include "tables/shop/ShopSystemCfg.h"
#include "tables/skill/MenPaiSkill.h"
#include "tables/skill/SkillCfg.h"
#include "tables/skill/SkillPerformanceCfg.h"
#include "tables/skill/SkillSideTables.h"
#include "tables/talent/TalentCfg.h"
#include "tables/team/TeamCfg.h"

#include "../../base/tests/MemoryResources.h"
#include "../../base/tests/NullLogger.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

namespace
{

struct Target
{
    const char* path;
    void (*load)();
};

template <class Table, class Load>
void with(Load load)
{
    Table table;
    load(table);
}

const Target kTargets[] = {
    {"GameConfig/csv/BattleRandomEvent.csv",
     [] { with<BattleSceneRandomEventCfg>([](auto& t) { t.create("GameConfig/csv/BattleRandomEvent.csv"); }); }},
    {"GameConfig/csv/SkillXiShu.csv", [] { with<SkillCfg>([](auto& t) { t.createXiShuCfg(); }); }},
    {"GameConfig/csv/SkillIconGray.csv", [] { with<SkillIconGrayCfg>([](auto& t) { t.createCfg(); }); }},
    {"GameConfig/csv/Property.csv",
     [] { with<EntityPropertyCfg>([](auto& t) { t.create("GameConfig/csv/Property.csv"); }); }},
    {"GameConfig/csv/Race.csv", [] { with<RaceCfg>([](auto& t) { t.create("GameConfig/csv/Race.csv"); }); }},
    {"GameConfig/csv/Biology/MonsterMutual.csv",
     [] { with<BiologyTableCfg>([](auto& t) { t.loadMonsterMutual(nullptr); }); }},
    {"GameConfig/csv/AI/AI.csv",
     []
     {
         // With a report file the loader also checks ids and probabilities.
         static std::FILE* report = std::fopen("/dev/null", "w");
         with<BiologyTableCfg>([](auto& t) { t.loadAI(report); });
     }},
    {"GameConfig/csv/Biology/BiologyCreator.csv",
     [] { with<BiologyTableCfg>([](auto& t) { t.loadBiologyCreator(nullptr); }); }},
    {"GameConfig/csv/Biology/fuzz/path.csv",
     [] { with<BiologyTableCfg>([](auto& t) { t.loadBiologyPaths(nullptr); }); }},
    {"GameConfig/csv/Biology/fuzz/Template.csv",
     [] { with<BiologyTableCfg>([](auto& t) { t.loadBiologyTemplates(nullptr); }); }},
    {"GameConfig/csv/AI/Talking.csv", [] { with<BiologyTableCfg>([](auto& t) { t.loadTalking(nullptr); }); }},
    {"GameConfig/csv/MenPaiSkill1.csv", [] { with<MenPaiSkill>([](auto& t) { t.init(); }); }},
    {"GameConfig/csv/PlayerTalent/PlayerTalent.csv",
     [] { with<PlayerTalentCfg>([](auto& t) { t.create("GameConfig/csv/PlayerTalent/PlayerTalent.csv"); }); }},
    {"GameConfig/csv/Mount/MountCommon.csv",
     [] { with<MountCfg>([](auto& t) { t.create("GameConfig/csv/Mount/Mount.csv"); }); }},
    {"GameConfig/csv/Mall/Mall.csv", [] { with<MallCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Pet/ComradeGrowLevelCfg.csv",
     []
     {
         with<ComradeCfg>(
             [](auto& t)
             {
                 t.create();
                 std::map<int32_t, float> out;
                 t.calcGrowAttributes(1, 1, 1, &out);
                 (void)t.getAdvanceCount(1, 1);
             });
     }},
    {"GameConfig/csv/SkillPerformance.csv",
     [] { with<SkillPerformanceCfg>([](auto& t) { t.create("GameConfig/csv/SkillPerformance.csv"); }); }},
    {"GameConfig/csv/LogicObj/LogicObj.csv", [] { with<LogicObjCfg>([](auto& t) { t.loadAll(); }); }},
    {"GameConfig/csv/Mission/RandomWorldPosition.csv",
     []
     {
         with<RandomTargetCfg>(
             [](auto& t)
             {
                 t.load();
                 IRandomTargetCfg::WorldPositions out;
                 t.randomMapPositions(1, 3, out);
             });
     }},
    {"GameConfig/csv/team/teamTargetCfg.csv",
     []
     {
         with<TeamCfg>(
             [](auto& t)
             {
                 t.initCfg();
                 Tavik::String text;
                 t.getTargetText(1, 0, 10, text);
             });
     }},
    {"GameConfig/csv/Group/GroupAuthority.csv", [] { with<CGroupAuthorityCfg>([](auto& t) { t.init(); }); }},
    {"GameConfig/csv/Shop/ShopID.csv", [] { with<ShopSystemCfg>([](auto& t) { t.load(nullptr); }); }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryLocator locator;
    static bool ready = false;
    if (!ready)
    {
        NullLogger::install();
        locator.everyName = true;
        // One map, so that the template and path loaders read their map's files.
        locator.files["GameConfig/csv/map.csv"] = "Map,服务器地图文件夹名字\nint,string\n1,fuzz\n";
        global()->getMapCfg()->create("GameConfig/csv/map.csv");
        ready = true;
    }
    if (size == 0)
        return 0;
    const Target& target = kTargets[data[0] % std::size(kTargets)];
    locator.files[target.path].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    target.load();
    locator.files.erase(target.path);
    return 0;
}
