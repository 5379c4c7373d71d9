// Loads arbitrary bytes as one file of the skill, talent, place, activity, guild, pet and mission tables: the
// first byte picks the loader and its file, the rest is the file. Every other file a load asks for is served
// empty, so nothing is read from disk. After the load the table's lookups and draws run over what it read.
#include "tables/activity/ChangeShapeCfg.h"
#include "tables/activity/ChiYouWarCfg.h"
#include "tables/activity/DailyFuZhanCfg.h"
#include "tables/activity/DongWuBaoHuJiangLiCfg.h"
#include "tables/activity/FestivalCfg.h"
#include "tables/activity/HegemonyCfg.h"
#include "tables/activity/ImperialGameCfg.h"
#include "tables/activity/MakeSnowManCfg.h"
#include "tables/activity/MazeSeekGoldCfg.h"
#include "tables/activity/MiFangCfg.h"
#include "tables/activity/PetCampCfg.h"
#include "tables/activity/ProtectAnimalCfg.h"
#include "tables/activity/ShanHaiQiWenCfg.h"
#include "tables/activity/SpecialMechaismCfg.h"
#include "tables/activity/StarAtlasCfg.h"
#include "tables/guild/GuildActivityCfg.h"
#include "tables/guild/UnionSkillLearnCfg.h"
#include "tables/lifeskill/LifeSkillCfg.h"
#include "tables/mission/RandomTargetCfg.h"
#include "tables/mount/MountSkillCfg.h"
#include "tables/pet/ChiefDiscipleCfg.h"
#include "tables/pet/PetTradeCfg.h"
#include "tables/skill/CommonSkillCfg.h"
#include "tables/talent/TalentTables.h"
#include "tables/world/LoadingCfg.h"
#include "tables/world/WorldMapCfg.h"

#include "../../base/tests/MemoryResources.h"
#include "../../base/tests/NullLogger.h"

#include <cstdint>
#include <iterator>

namespace
{

struct Target
{
    const char* path;
    void (*load)(const char* path);
};

// Every value a lookup of a range or a key is asked for.
const int32_t kProbes[] = {0, 1, 5, 7, 10, 15, 100, -1, 2147483647, -2147483647 - 1};

bool anyMonster(int32_t id)
{
    return id % 2 != 0;
}
bool anyItem(int32_t id)
{
    return id % 3 != 0;
}
int64_t noon()
{
    return 43200;
}

void randomTargets(const char*)
{
    RandomTargetCfg set;
    set.setChecks({&anyMonster, &anyItem, &noon});
    set.load();
    set.initBanPaiShangYeRandomTargetCfg();
    for (int32_t v : kProbes)
    {
        RandomTargetResult r{};
        set.makeMissionChainTarget(r, v, v, 1);
        set.makeMissionChainTarget(r, v, v, 0);
        set.makeFenQiZhiZhuiTarget(r, v, v, 1);
        set.makeZhiYuanTarget(r, v, v, 1);
        set.makeZhiYuanTarget(r, v, v, 2);
        set.makeBanPaiDailyTarget(0, v, 113, r, 0, 0, 0, 56);
        set.pickQiYuBattle(v, v);
        (void)set.getCareerTarget(v);
        (void)set.getQingHuaTarget(v);
        (void)set.getNewYearCycleTarget(v);
        (void)set.getZhuMoMission(v);
        (void)set.getRunExerciseTarget(v, v);
        (void)set.getGhostKillTarget(v);
        (void)set.getGhostKillTargetByKey(v);
        (void)set.pickMissionNpcPosition(v, 1);
    }
}

void petCamp(const char*)
{
    PetCampCfg camp;
    camp.create();
    for (int32_t v : kProbes)
    {
        (void)camp.getRenownLevelKey(static_cast<int16_t>(v), v, true);
        (void)camp.getRenownLevelByRenown(1, v);
        (void)camp.pickMissionRanges(v);
        (void)camp.isMissionInRanges(v);
    }
    (void)camp.getRandomMissionId();
    (void)camp.getAllRenownLevelValues();
}

void protectAnimals(const char*)
{
    ProtectAnimalCfg animals;
    animals.create();
    (void)animals.getRandomMonsterId();
    for (int32_t v : kProbes)
        (void)animals.getGuidePath(v);
}

void guildActivities(const char*)
{
    UnionQiangDaoCfg robbers;
    robbers.create();
    MenPaiRuQingCfg invasion;
    invasion.create("GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv");
    bangPaiYanHuaCfg fireworks;
    fireworks.create();
    for (int32_t v : kProbes)
    {
        (void)robbers.getBattleCfg(v);
        (void)invasion.getBattleCfg(v);
        (void)fireworks.getBattleCfg(v);
    }
}

template <class Table, class Load>
void with(Load load)
{
    Table table;
    load(table);
}

const Target kTargets[] = {
    {"GameConfig/csv/CommonSkill.csv", [](const char* p) { with<CommonSkillCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/MenPaiSkillDes.csv",
     [](const char* p) { with<menPaiDes>([&](auto& t) { t.create(p), (void)t.getDes(1, 2); }); }},
    {"GameConfig/csv/PlayerTalent/CharTalent.csv",
     [](const char* p) { with<CharTalentCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/PlayerTalent/NewPlayerTalent.csv",
     [](const char*) { with<NewPlayerTalentCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/PlayerTalent/MissonTalent.csv",
     [](const char* p) { with<TalentPointCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/WorldMap/WorldMap.csv", [](const char* p) { with<WorldMapCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/ReturnToCityOPenLevel.csv",
     [](const char*) { with<ReturnToCityCfg>([](auto& t) { t.create(), (void)t.isOpen(10, 1); }); }},
    {"GameConfig/csv/OpenshopArea.csv", [](const char*) { with<OpenshopAreaCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Loading.csv",
     [](const char*)
     {
         with<LoadingCfg>(
             [](auto& t)
             {
                 t.load();
                 for (int32_t v : kProbes)
                     (void)t.getLoadingRecord(v);
             });
     }},
    {"GameConfig/csv/MiFang/MiFangCfg.csv", [](const char* p) { with<MiFangCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/WarSystem/DialyFuZhan/DialyFuZhanCfg.csv",
     [](const char*) { with<DailyFuZhanCfg>([](auto& t) { t.create(), (void)t.getServerId("a"); }); }},
    {"GameConfig/csv/NewYearMonster/NewYearMonsterConf.csv",
     [](const char*) { with<NewYearMonsterCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Active/QiXiFlowers.csv", [](const char*) { with<QiXiFlowersCfg>([](auto& t) { t.init(); }); }},
    {"GameConfig/csv/Active/MidAutumnFestival.csv",
     [](const char*) { with<MidAutumnFestivalCfg>([](auto& t) { t.init(); }); }},
    {"GameConfig/csv/Transfiguration/Transfiguration.csv",
     [](const char*) { with<ChangeShapeCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/MazeSeekGold/MazeSeekGold.csv",
     [](const char* p) { with<MazeSeekGoldCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/MazeSeekGold/MazeSeekGoldRefresh.csv", [](const char* p)
     { with<MazeSeekGoldMonsterCfg>([&](auto& t) { t.create(p), (void)t.getMazeSeekGoldMonsterCfg(5); }); }},
    {"GameConfig/csv/Snowman/Snowman.csv", [](const char* p) { with<MakeSnowManCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv",
     [](const char*) { with<ChiYouWarCfg>([](auto& t) { t.create(), (void)t.getNextInSequence(1); }); }},
    {"GameConfig/csv/ShanHaiQiWen/ShanHaiQiWenCfg.csv",
     [](const char*) { with<ShanHaiQiWenCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Werewolf/Werewolf.csv",
     [](const char*) { with<SpecialMechaismCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/LifeSkill/CookSkill.csv", [](const char*) { with<LifeSkillCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/LifeSkill/DrugSkill.csv", [](const char*) { with<LifeSkillCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/LifeSkill/Formula.csv", [](const char* p) { with<FormulaCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/ExchangeGoods/ExchangeGoods.csv",
     [](const char* p) { with<ExchangeGoodsCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/WarSystem/Hegemony/Hegemony.csv",
     [](const char*)
     {
         with<HegemonyCfg>(
             [](auto& t)
             {
                 t.create();
                 int32_t id = 0, key = 0;
                 (void)t.findInSecondSet(0, &id, &key);
                 (void)t.findIdByRange(0);
                 (void)t.getFirstRecordPairMap();
             });
     }},
    {"GameConfig/csv/ImperialGame/ImperialGameShow.csv",
     [](const char* p) { with<ImperialGameCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/Uinon/UnionSkillLearn.csv",
     [](const char*) { with<UnionSkillLearnCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Uinon/BanPaiQiangDaoBattle.csv", &guildActivities},
    {"GameConfig/csv/Uinon/BanPaiQiangDaoRefresh.csv", &guildActivities},
    {"GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv", &guildActivities},
    {"GameConfig/csv/MenPaiRuQing/MenPaiRuQingBattle.csv", &guildActivities},
    {"GameConfig/csv/Uinon/BangPaiYanHuaHuoDong.csv", &guildActivities},
    {"GameConfig/csv/Uinon/BangPaiYanHuaXiaoShuRenBattle.csv", &guildActivities},
    {"GameConfig/csv/XiaoDongWuJiangLi.csv",
     [](const char*) { with<DongWuBaoHuJiangLiCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/XiaoDongWuZhanDou.csv",
     [](const char*) { with<DongWuBaoHuJiangLiCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/XiaoDongWuJiangLiRefresh.csv",
     [](const char*) { with<DongWuBaoHuJiangLiCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Mount/MountSkill.csv", [](const char*) { with<MountSkillCfg>([](auto& t) { t.load(); }); }},
    {"GameConfig/csv/ChiefDisciple/ChiefDisciple.csv",
     [](const char* p) { with<ChiefDiscipleCfg>([&](auto& t) { t.create(p); }); }},
    {"GameConfig/csv/PetTrade/PetTrade.csv", [](const char*) { with<PetTradeCfg>([](auto& t) { t.load(); }); }},
    {"GameConfig/csv/StarAtlas.csv",
     [](const char*) { with<StarAtlasCfg>([](auto& t) { t.create(), (void)t.getStage(1, 5); }); }},
    {"GameConfig/csv/ProtectAnimal/ProtectAnimalBattle.csv", &protectAnimals},
    {"GameConfig/csv/ProtectAnimal/ProtectAnimalAward.csv", &protectAnimals},
    {"GameConfig/csv/ProtectAnimal/ProtectAnimalGuidePath.csv", &protectAnimals},
    {"GameConfig/csv/ProtectAnimal/ProtectAnimalMonster.csv", &protectAnimals},
    {"GameConfig/csv/ProtectAnimal/ProtectAnimalCfg.csv", &protectAnimals},
    {"GameConfig/csv/WarSystem/PetCamp/PetCampCfg.csv", &petCamp},
    {"GameConfig/csv/WarSystem/PetCamp/PetCampMissionCfg.csv", &petCamp},
    {"GameConfig/csv/WarSystem/PetCamp/PetCampFuLing.csv", &petCamp},
    {"GameConfig/csv/WarSystem/PetCamp/PetCampAward.csv", &petCamp},
    {"GameConfig/csv/Mission/RandomCareerMission.csv", &randomTargets},
    {"GameConfig/csv/Mission/RandomGhostKill.csv", &randomTargets},
    {"GameConfig/csv/Mission/RandomTreasureFind.csv", &randomTargets},
    {"GameConfig/csv/Mission/RandomZhiYuan.csv", &randomTargets},
    {"GameConfig/csv/Mission/RandomRunExercise.csv", &randomTargets},
    {"GameConfig/csv/Mission/RandomBanPaiDaily.csv", &randomTargets},
    {"GameConfig/csv/Mission/RandomBanPaiShangYe.csv", &randomTargets},
    {"GameConfig/csv/MissionChain/MissionChain.csv", &randomTargets},
    {"GameConfig/csv/MissionChain/MissionNpcPosition.csv", &randomTargets},
    {"GameConfig/csv/Mission/QiYuMission/QiYuMission.csv", &randomTargets},
    {"GameConfig/csv/Mission/QiYuMission/QiYuBattle.csv", &randomTargets},
    {"GameConfig/csv/Mission/QiYuMission/QiYuAward.csv", &randomTargets},
    {"GameConfig/csv/Mission/ZhuMo/zhumomission.csv", &randomTargets},
    {"GameConfig/csv/Mission/RunBusinessCfg.csv", &randomTargets},
    {"GameConfig/csv/Mission/ChiefMissionCfg.csv", &randomTargets},
    {"GameConfig/csv/Mission/XunCheng.csv", &randomTargets},
    {"GameConfig/csv/Mission/QingHua.csv", &randomTargets},
    {"GameConfig/csv/Mission/NewYearCycle.csv", &randomTargets},
    {"GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhui.csv", &randomTargets},
    {"GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiZhiZhuiChain.csv", &randomTargets},
    {"GameConfig/csv/Mission/FenQiZhiZhuiMission/FenQiNpcPosition.csv", &randomTargets},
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
        ready = true;
    }
    if (size == 0)
        return 0;
    const Target& target = kTargets[data[0] % std::size(kTargets)];
    locator.files[target.path].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    target.load(target.path);
    locator.files.erase(target.path);
    return 0;
}
