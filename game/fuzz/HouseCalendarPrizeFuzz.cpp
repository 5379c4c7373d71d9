// Loads arbitrary bytes as one file of the house, title, exam, quiz, dungeon, calendar, creation-screen, prize,
// goblin, appearance, speech and cultivation tables: the first byte picks the load, the rest is its file. Every
// other file a load asks for is served empty. After a load the lookups that compute (draws, landings, date
// ranges, names) run once on what it read.
#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"
#include "tables/TableTime.h"
#include "tables/activity/ActiveSystemCfg.h"
#include "tables/activity/PVPHuoDongCfg.h"
#include "tables/activity/WorldCupGuessCfg.h"
#include "tables/battle/BattleSmallTables.h"
#include "tables/creation/CameraPosInfoCfg.h"
#include "tables/creation/CareerInfoWhenCreateCfg.h"
#include "tables/creation/CreateeActorMovementCfg.h"
#include "tables/creation/DifferentWeaponCfg.h"
#include "tables/creation/RandNameCfg.h"
#include "tables/creation/UIEffectCfg.h"
#include "tables/dungeon/AIActionCfg.h"
#include "tables/dungeon/CommonFBCfg.h"
#include "tables/dungeon/FbCfg.h"
#include "tables/dungeon/FlyUpTrialCfg.h"
#include "tables/exam/DaTiSelectCfg.h"
#include "tables/exam/KeJuCfg.h"
#include "tables/goblin/GoblinCfg.h"
#include "tables/house/HouseCfg.h"
#include "tables/house/JiaJuMakeCfg.h"
#include "tables/huashow/HuaShowCfg.h"
#include "tables/minigame/CFlyingChessCfg.h"
#include "tables/minigame/ZlqjCfg.h"
#include "tables/model/OriginalModelCfg.h"
#include "tables/monster/AfluentMonsterCfg.h"
#include "tables/monster/MonsterCfg.h"
#include "tables/onlinecheck/OnlineCheckCfg.h"
#include "tables/prize/ActivePrizeCfg.h"
#include "tables/prize/HolidayGiftCfg.h"
#include "tables/prize/Prize7DayCfg.h"
#include "tables/prize/PrizeBackCfg.h"
#include "tables/prize/PrizeHolidayCfg.h"
#include "tables/prize/PrizeQianDaoCfg.h"
#include "tables/skill/CFactionUniqueSkillCfg.h"
#include "tables/speech/SkillSpeakCfg.h"
#include "tables/title/TitleCfg.h"
#include "tables/title/TitleEffectData.h"
#include "tables/ui/MouseInfoCfg.h"
#include "tables/xiulian/XiuLianCfg.h"

#include "../../base/tests/MemoryResources.h"
#include "../../base/tests/NullLogger.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace
{

struct Target
{
    const char* path;
    void (*load)(const char* path);
};

template <class Table, class Load>
void with(Load load)
{
    Table table;
    load(table);
}

// One house loader on its own file.
template <void (HouseCfg::*Loader)()>
void house(const char*)
{
    with<HouseCfg>([](HouseCfg& t) { (t.*Loader)(); });
}

template <class Table>
void byPath(const char* path)
{
    with<Table>([path](Table& t) { t.create(path); });
}

const Target kTargets[] = {
    {"GameConfig/csv/House/House.csv", &house<&HouseCfg::loadHouseCfg>},
    {"GameConfig/csv/House/JiaJu.csv", &house<&HouseCfg::loadJiaJuCfg>},
    {"GameConfig/csv/House/ChuangLian.csv",
     [](const char*)
     {
         with<HouseCfg>(
             [](HouseCfg& t)
             {
                 t.loadChuangLianCfg(); // joins no house: House.csv is served empty
                 t.loadBiHuaCfg();
             });
     }},
    {"GameConfig/csv/House/HouseModel.csv", &house<&HouseCfg::loadHouseModelCfg>},
    {"GameConfig/csv/House/HouseLiba.csv", &house<&HouseCfg::loadTyZhuangShi>},
    {"GameConfig/csv/House/plant.csv", &house<&HouseCfg::loadHousePlantCfg>},
    {"GameConfig/csv/House/plantPos.csv", &house<&HouseCfg::loadPlantPosCfg>},
    {"GameConfig/csv/House/HouseRoomSize.csv", &house<&HouseCfg::loadRoomSizeCfg>},
    {"GameConfig/csv/House/HouseXiShu.csv", &house<&HouseCfg::loadHouseXiShuCfg>},
    {"GameConfig/csv/House/HouseEvent.csv", &house<&HouseCfg::loadEventTextCfg>},
    {"GameConfig/csv/House/plantLevel.csv", &house<&HouseCfg::loadPlantLevelCfg>},
    {"GameConfig/csv/House/HouseShouGou.csv", &house<&HouseCfg::loadHouseShouGouCfg>},
    {"GameConfig/csv/House/animal.csv",
     [](const char*)
     {
         with<HouseCfg>(
             [](HouseCfg& t)
             {
                 t.loadAnimalCfg();
                 for (int32_t amount : {-1, 0, 1000, 2000})
                     (void)t.getYangZhiModel(3, amount);
             });
     }},
    {"GameConfig/csv/House/YangZhiLevel.csv", &house<&HouseCfg::loadYangZhiLevelCfg>},
    {"GameConfig/csv/House/HouseYangZhiChang.csv", &house<&HouseCfg::loadYangZhiChangCfg>},
    {"GameConfig/csv/House/Dog.csv", &house<&HouseCfg::loadDogCfg>},
    {"GameConfig/csv/House/HouseRefresh.csv", &house<&HouseCfg::loadHouseRefreshCfg>},
    {"GameConfig/csv/House/HouseBee.csv", &house<&HouseCfg::loadHouseBeeCfg>},
    {"GameConfig/csv/House/HouseXiYuTrader.csv", &house<&HouseCfg::loadHouseXiYuTraderCfg>},
    {"GameConfig/csv/House/HouseXiYuTraderRecycle.csv", &house<&HouseCfg::loadHouseXiYuTraderRecycleCfg>},
    {"GameConfig/csv/House/HouseSnowMan.csv", &house<&HouseCfg::loadHouseSnowManCfg>},
    {"GameConfig/csv/House/HouseConst.csv", &house<&HouseCfg::loadHouseConstCfg>},
    {"GameConfig/csv/House/JiaJuMake.csv", [](const char*) { with<JiaJuMakeCfg>([](auto& t) { t.createCfg(); }); }},
    {"GameConfig/csv/House/HouseWork.csv", [](const char*) { with<HouseWorkCfg>([](auto& t) { t.createCfg(); }); }},
    {"GameConfig/csv/Title/Title.csv", [](const char*) { with<TitleCfg>([](auto& t) { t.initCfg(); }); }},
    {"GameConfig/csv/Title/TitleEffect.csv",
     [](const char*) { with<TitleEffectData>([](auto& t) { t.createTitleEffectDataCfg(); }); }},
    {"GameConfig/csv/KeJu/KeJuTime.csv", [](const char*) { with<KeJuCfg>([](auto& t) { t.loadTimeCfg(); }); }},
    {"GameConfig/csv/KeJu/KeJuMonster.csv", [](const char*) { with<KeJuCfg>([](auto& t) { t.loadMonsterCfg(); }); }},
    {"GameConfig/csv/KeJu/KeJuJiangLi.csv", [](const char*) { with<KeJuCfg>([](auto& t) { t.loadJiangLiCfg(); }); }},
    {"GameConfig/csv/KeJu/KeJuStatuePos.csv",
     [](const char*) { with<KeJuCfg>([](auto& t) { t.loadStatuePosCfg(); }); }},
    {"GameConfig/csv/Answer/Answer1.csv",
     [](const char*)
     {
         with<DaTiSelectCfg>(
             [](auto& t)
             {
                 t.initCfg();
                 std::vector<DaTiAnswerRecord> out;
                 t.randomAnswers(1, 3, out);
             });
     }},
    {"GameConfig/csv/Answer/AnswerAwardXiShu.csv",
     [](const char*) { with<DaTiSelectCfg>([](auto& t) { t.loadAwardXiShu(); }); }},
    {"GameConfig/csv/ZlqjCfg.csv", [](const char*) { with<ZlqjCfg>([](auto& t) { t.initCfg(); }); }},
    {"GameConfig/csv/FB/FBControl.csv", [](const char*) { with<AIActionCfg>([](auto& t) { t.initCfg(); }); }},
    {"GameConfig/csv/OnlineCheck.csv",
     [](const char*)
     {
         with<OnlineCheckCfg>(
             [](auto& t)
             {
                 t.initCfg();
                 std::vector<int32_t> out;
                 t.pickModelIds(3, out);
                 (void)t.getRandomModelId();
                 (void)t.getRandomPair();
             });
     }},
    {"GameConfig/csv/ActivePrize/PrizeQianDao.csv",
     [](const char*) { with<PrizeQianDaoCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/ActivePrize/PrizeNewServer.csv",
     [](const char*)
     {
         with<PrizeNewServerCfg>(
             [](auto& t)
             {
                 t.create();
                 for (int32_t id = 0; id < 4; ++id)
                     (void)t.isInDateRange(id);
             });
     }},
    {"GameConfig/csv/FB/CommonFBControl.csv", [](const char*) { with<CommonFBCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/WarSystem/FlyUp/FlyUpTrialBattleType.csv",
     [](const char*) { with<FlyUpTrialCfg>([](auto& t) { t.loadBattleTypeCfg(); }); }},
    {"GameConfig/csv/WarSystem/FlyUp/FlyUpTrialFB.csv",
     [](const char*)
     {
         with<FlyUpTrialCfg>(
             [](auto& t)
             {
                 t.loadTrialFBCfg();
                 (void)t.isSwitchOn();
             });
     }},
    {"GameConfig/csv/WarSystem/OriginalModel/OriginalModel.csv",
     [](const char*) { with<OriginalModelCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/MouseInfo.csv", &byPath<MouseInfoCfg>},
    {"GameConfig/csv/WarSystem/FlyingChess/FlyingChess.csv",
     [](const char*)
     {
         with<CFlyingChessCfg>(
             [](auto& t)
             {
                 t.loadBoard();
                 for (int32_t cell = -1; cell < 12; ++cell)
                     (void)t.resolveLanding(cell, 0);
             });
     }},
    {"GameConfig/csv/WarSystem/FlyingChess/FlyingChessCommon.csv",
     [](const char*) { with<CFlyingChessCfg>([](auto& t) { t.loadCommon(); }); }},
    {"GameConfig/csv/FactionUniqueSkill/FactionUniqueSkill.csv",
     [](const char*) { with<CFactionUniqueSkillCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/FB/FB.csv",
     [](const char*)
     {
         with<FbCfg>(
             [](auto& t)
             {
                 t.loadFbCsv();
                 (void)t.isInIdList(1);
             });
     }},
    {"GameConfig/csv/FB/FBRandom.csv", [](const char*) { with<FbCfg>([](auto& t) { t.loadFbRandomCsv(); }); }},
    {"GameConfig/csv/HolidayGift/HolidayGift.csv",
     [](const char*)
     {
         with<HolidayGiftCfg>(
             [](auto& t)
             {
                 t.loadHolidayGift();
                 const int64_t now = tables::now();
                 (void)t.countActive(now);
                 (void)t.getActiveGift(now, 0);
                 (void)t.hasFlaggedActive(now);
             });
     }},
    {"GameConfig/csv/HolidayGift/IndulgeHoliday.csv",
     [](const char*)
     {
         with<HolidayGiftCfg>(
             [](auto& t)
             {
                 t.loadIndulgeHoliday();
                 (void)t.isIndulgeHoliday(1, 1);
             });
     }},
    {"GameConfig/csv/Biology/MonsterPropertyXiShu.csv",
     [](const char*) { with<MonsterCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Active/Active.csv", [](const char*) { with<ActiveSystemCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig\\csv\\sgdh\\SgdhConnection.csv",
     [](const char*) { with<ActiveSystemCfg>([](auto& t) { t.initSgdhCfg(); }); }},
    {"GameConfig/csv/HolidayFireFlies/HolidayFireFlies.csv",
     [](const char*) { with<ActiveSystemCfg>([](auto& t) { t.InitHolidayFireFliesCfg(); }); }},
    {"GameConfig/csv/LanternActive/AutumnPuzzle.csv",
     [](const char*) { with<LanternActiveRefreshMonsterCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Land/CameraInfoWhenLand.csv",
     [](const char*) { with<CameraPosInfoCfg>([](auto& t) { t.init(); }); }},
    {"GameConfig/csv/Land/CareerInfoWhenLand.csv",
     [](const char*) { with<CareerInfoWhenCreateCfg>([](auto& t) { t.init(); }); }},
    {"GameConfig/csv/Land/WeaponInfoWhenCreate.csv",
     [](const char*) { with<DifferentWeaponCfg>([](auto& t) { t.LoadCfg(); }); }},
    {"GameConfig/csv/Land/AutoEffect.csv", [](const char*) { with<UIEffectCfg>([](auto& t) { t.init(); }); }},
    {"GameConfig/csv/Land/CreateActorMovement.csv",
     [](const char*) { with<CreateeActorMovementCfg>([](auto& t) { t.LoadCfg(); }); }},
    {"GameConfig/csv/RandNameCfg.csv",
     [](const char*)
     {
         with<RandNameCfg>(
             [](auto& t)
             {
                 t.init();
                 (void)t.getRandName(true);
                 (void)t.getRandName(false);
             });
     }},
    {"GameConfig/csv/WorldCupGroup.csv", [](const char*) { with<WorldCupGuessCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/WorldCupSupport.csv", [](const char*) { with<CWorldCupSupportCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Biology/AfluentMonster.csv",
     [](const char*) { with<AfluentMonsterCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/PVPHuoDong.csv", [](const char*) { with<PVPHuoDongCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/PVPHuoDongJiangLi.csv",
     [](const char*)
     {
         with<PVPHuoDongCfg>(
             [](auto& t)
             {
                 t.loadJiangLiCfg();
                 (void)t.getJiangLiCfg(10);
             });
     }},
    {"GameConfig/csv/PVPHuoDongAward.csv", [](const char*) { with<PVPHuoDongCfg>([](auto& t) { t.loadAwardCfg(); }); }},
    {"GameConfig/csv/Nuqi.csv", &byPath<QTECfg>},
    {"GameConfig/csv/Item/BattleDeathPunish.csv",
     [](const char*) { with<BattleDeathPunishCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/ActivePrize/7DayPrizeCfg.csv", &byPath<Prize7DayCfg>},
    {"GameConfig/csv/ActivePrize/PrizeUpGrade.csv", &byPath<PrizeUpGradeCfg>},
    {"GameConfig/csv/ActivePrize/FirstCostPrize.csv", &byPath<PrizeFirstCostCfg>},
    {"GameConfig/csv/ActivePrize/PhonePrize.csv", &byPath<PhonePrizeCfg>},
    {"GameConfig/csv/ActivePrize/SpringFestivalLoginCfg.csv",
     [](const char*) { with<PrizeSpringFestivalLoginCfg>([](auto& t) { t.initCfg(); }); }},
    {"GameConfig/csv/ActivePrize/HolidayPrize.csv", &byPath<PrizeHolidayCfg>},
    {"GameConfig/csv/Pet/PetTuJianLingQi.csv", &byPath<TuJianLingQiCfg>},
    {"GameConfig/csv/PlayerGuild/ActiveDayPrize.csv",
     [](const char*) { with<ActiveDayCfg>([](auto& t) { t.initCfg(); }); }},
    {"GameConfig/csv/ActivePrize/ActivePrize.csv",
     [](const char* path)
     {
         with<ActivePrizeCfg>(
             [path](auto& t)
             {
                 t.create(path);
                 for (int i = 0; i < 4; ++i)
                     (void)t.randomPrizeId();
             });
     }},
    {"GameConfig/csv/ActivePrize/BackPrize.csv", &byPath<PrizeBackCfg>},
    {"GameConfig/csv/Goblin/Goblin.csv", [](const char*) { with<GoblinCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Goblin/fuzz/GoblinCfg.csv", [](const char*) { with<GoblinCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Goblin/YaoGuYaoWanRefresh.csv",
     [](const char*) { with<YaoWanRefreshCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/Goblin/TouLingRefresh.csv",
     [](const char*) { with<TouLingRefreshCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/MMapUI/MapRouteOptimize.csv", [](const char*) { with<FastPathCfg>([](auto& t) { t.create(); }); }},
    {"GameConfig/csv/HeadShow/HeadShowRes.csv", &byPath<HuaShowResCfg>},
    {"GameConfig/csv/HeadShow/HeadShowType.csv", &byPath<HuaShowInitCfg>},
    {"GameConfig/csv/HeadShow/HandselHeadShow.csv", &byPath<HandselHuaShowCfg>},
    {"GameConfig/csv/AI/SkillSpeak.csv", &byPath<SkillSpeakCfg>},
    {"GameConfig/csv/AI/monsterSpeak.csv", &byPath<MonsterSpeakCfg>},
    {"GameConfig/csv/AI/petSpeakIndex.csv", &byPath<PetSpeakIndexCfg>},
    {"GameConfig/csv/AI/monsterDivideHp.csv", &byPath<MonsterDivideHpCfg>},
    {"GameConfig/csv/AI/monsterChangeModel.csv", &byPath<MonsterChangeModelsCfg>},
    {"GameConfig/csv/XiuLianExp.csv", &byPath<XiuLianCfg>},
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
        // One map, whose folder holds the per-map goblin file; a goblin table with a header, so that the
        // per-map files are read.
        locator.files["GameConfig/csv/map.csv"] = "Map,服务器地图文件夹名字\nint,string\n1,fuzz\n";
        global()->getMapCfg()->create("GameConfig/csv/map.csv");
        locator.files["GameConfig/csv/Goblin/Goblin.csv"] = "id\nint\n";
        ready = true;
    }
    if (size == 0)
        return 0;
    const Target& target = kTargets[data[0] % std::size(kTargets)];
    const std::string keep = locator.files[target.path];
    locator.files[target.path].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    target.load(target.path);
    if (keep.empty())
        locator.files.erase(target.path);
    else
        locator.files[target.path] = keep;
    return 0;
}
