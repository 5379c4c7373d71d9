// The creation-screen, world-cup, affluent monster, player-versus-player, QTE, battle-death, prize, goblin,
// appearance, speech and cultivation tables of the configuration manager: each file taken out of the pack in
// turn, then both load sequences and one lookup of every table.
#include "LoadStepCases.h"

#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"

#include <gtest/gtest.h>

TEST(CreationPrizeGoblinLoadTest, MissingFilesAndThePack)
{
    using T = ConfigTableId;
    constexpr StepOutcome kLoaded = StepOutcome::Loaded, kFailed = StepOutcome::Failed;
    const std::string land = "GameConfig/csv/Land/", prize = "GameConfig/csv/ActivePrize/", ai = "GameConfig/csv/AI/";
    std::vector<LoadCase> cases = {
        {"CameraPosInfoCfg", managerStep(T::CameraPosInfoCfg), land + "CameraInfoWhenLand.csv", 5,
         "CameraPosInfoCfg::init GameConfig/csv/Land/CameraInfoWhenLand.csv open failed", 0, kFailed},
        {"CareerInfoWhenCreateCfg", managerStep(T::CareerInfoWhenCreateCfg), land + "CareerInfoWhenLand.csv", 5,
         "CareerInfoWhenCreateCfg::init GameConfig/csv/Land/CareerInfoWhenLand.csv open failed", 0, kFailed},
        {"DifferentWeaponCfg", managerStep(T::DifferentWeaponCfg), land + "WeaponInfoWhenCreate.csv", 5,
         "DifferentWeaponCfg::LoadCfg GameConfig/csv/Land/WeaponInfoWhenCreate.csv open failed", 0, kFailed},
        {"UIEffectCfg", managerStep(T::UIEffectCfg), land + "AutoEffect.csv", 5,
         "UIEffectCfg::init GameConfig/csv/Land/AutoEffect.csv open failed", 0, kFailed},
        {"CreateeActorMovementCfg", managerStep(T::CreateeActorMovementCfg), land + "CreateActorMovement.csv", 5,
         "CreateeActorMovementCfg::init GameConfig/csv/Land/CreateActorMovement.csv open failed", 0, kFailed},
        {"RandNameCfg", managerStep(T::RandNameCfg), "GameConfig/csv/RandNameCfg.csv", 5,
         "LoadingCfgUnit::Init [GameConfig/csv/RandNameCfg.csv]文件打开失败", 0, kFailed},
        {"WorldCupGuessCfg", managerStep(T::WorldCupGuessCfg), "GameConfig/csv/WorldCupGroup.csv", 5,
         "CWorldCupGuessMgr::loadGroupCsvCfgg [GameConfig/csv/WorldCupGroup.csv]文件打开失败", 0, kFailed},
        {"CWorldCupSupportCfg", managerStep(T::CWorldCupSupportCfg), "GameConfig/csv/WorldCupSupport.csv", 5,
         "CWorldCupGuessMgr::loadGroupCsvCfgg [GameConfig/csv/WorldCupSupport.csv]文件打开失败", 0, kFailed},
        {"AfluentMonsterCfg", managerStep(T::AfluentMonsterCfg), "GameConfig/csv/Biology/AfluentMonster.csv", 5,
         "AfluentMonsterCfg::create [GameConfig/csv/Biology/AfluentMonster.csv]文件打开失败", 0, kFailed},
        {"PVPHuoDongCfg", managerStep(T::PVPHuoDongCfg), "GameConfig/csv/PVPHuoDong.csv", 5,
         "PVPHuoDongCfg::create [GameConfig/csv/PVPHuoDong.csv]文件打开失败", 0, kFailed},
        {"PVPHuoDongCfg", managerStep(T::PVPHuoDongCfg), "GameConfig/csv/PVPHuoDongJiangLi.csv", 5,
         "PVPHuoDongCfg::create [GameConfig/csv/PVPHuoDongJiangLi.csv]文件打开失败", 0, kLoaded},
        {"PVPHuoDongCfg", managerStep(T::PVPHuoDongCfg), "GameConfig/csv/PVPHuoDongAward.csv", 5,
         "PVPHuoDongCfg::create [GameConfig/csv/PVPHuoDongAward.csv]文件打开失败", 0, kLoaded},
        {"QTECfg", managerStep(T::QTECfg), "GameConfig/csv/Nuqi.csv", 5,
         "QTECfg::create [GameConfig/csv/Nuqi.csv]文件打开失败", 0, kFailed},
        {"BattleDeathPunishCfg", managerStep(T::BattleDeathPunishCfg), "GameConfig/csv/Item/BattleDeathPunish.csv", 5,
         nullptr, 0, kFailed},
        {"Prize7DayCfg", managerStep(T::Prize7DayCfg), prize + "7DayPrizeCfg.csv", 5,
         "Prize7DayCfg::create [GameConfig/csv/ActivePrize/7DayPrizeCfg.csv]文件打开失败", 0, kFailed},
        {"PrizeUpGradeCfg", managerStep(T::PrizeUpGradeCfg), prize + "PrizeUpGrade.csv", 5,
         "PrizeUpGradeCfg::create [GameConfig/csv/ActivePrize/PrizeUpGrade.csv]文件打开失败", 0, kFailed},
        {"PrizeFirstCostCfg", managerStep(T::PrizeFirstCostCfg), prize + "FirstCostPrize.csv", 5,
         "PrizeFirstCostConfig::create [GameConfig/csv/ActivePrize/FirstCostPrize.csv]文件打开失败", 0, kFailed},
        {"PhonePrizeCfg", managerStep(T::PhonePrizeCfg), prize + "PhonePrize.csv", 5,
         "PhonePrizeCfg::create [GameConfig/csv/ActivePrize/PhonePrize.csv]文件打开失败", 0, kFailed},
        {"PrizeSpringFestivalLoginCfg", managerStep(T::PrizeSpringFestivalLoginCfg),
         prize + "SpringFestivalLoginCfg.csv", 5, "Prize7DayCfg::create [SpringFestivalLoginCfg.csv]文件打开失败", 0,
         kFailed},
        {"PrizeHolidayCfg", managerStep(T::PrizeHolidayCfg), prize + "HolidayPrize.csv", 5,
         "PrizeHolidayCfg::create [GameConfig/csv/ActivePrize/HolidayPrize.csv]文件打开失败", 0, kFailed},
        {"TuJianLingQiCfg", managerStep(T::TuJianLingQiCfg), "GameConfig/csv/Pet/PetTuJianLingQi.csv", 5,
         "TuJianLingQiCfg::create [GameConfig/csv/Pet/PetTuJianLingQi.csv]文件打开失败", 0, kFailed},
        {"ActiveDayCfg", managerStep(T::ActiveDayCfg), "GameConfig/csv/PlayerGuild/ActiveDayPrize.csv", 5,
         "ActiveDayCfg::initCfg [GameConfig/csv/PlayerGuild/ActiveDayPrize.csv]文件打开失败", 0, kFailed},
        {"ActivePrizeCfg", managerStep(T::ActivePrizeCfg), prize + "ActivePrize.csv", 5,
         "ActivePrizeCfg::create [GameConfig/csv/ActivePrize/ActivePrize.csv] ActivePrizeCfg open error", 0, kFailed},
        {"PrizeBackCfg", managerStep(T::PrizeBackCfg), prize + "BackPrize.csv", 5,
         "PrizeBackCfg::create [GameConfig/csv/ActivePrize/BackPrize.csv]文件打开失败", 0, kFailed},
        {"GoblinCfg", managerStep(T::GoblinCfg), "GameConfig/csv/Goblin/Goblin.csv", 5,
         "GoblinCfg::create GameConfig/csv/Goblin/Goblin.csv GoblinCfg open error", 0, kFailed},
        {"YaoWanRefreshCfg", managerStep(T::YaoWanRefreshCfg), "GameConfig/csv/Goblin/YaoGuYaoWanRefresh.csv", 5,
         "GoblinCfg::create GameConfig/csv/Goblin/YaoGuYaoWanRefresh.csv GoblinCfg open error", 0, kFailed},
        {"TouLingRefreshCfg", managerStep(T::TouLingRefreshCfg), "GameConfig/csv/Goblin/TouLingRefresh.csv", 5,
         "GoblinCfg::create GameConfig/csv/Goblin/TouLingRefresh.csv GoblinCfg open error", 0, kLoaded},
        {"FastPathCfg", managerStep(T::FastPathCfg), "GameConfig/csv/MMapUI/MapRouteOptimize.csv", 5,
         "Type1MonsterCfg::create GameConfig/csv/MMapUI/MapRouteOptimize.csv open error", 0, kFailed},
        {"HuaShowResCfg", managerStep(T::HuaShowResCfg), "GameConfig/csv/HeadShow/HeadShowRes.csv", 5,
         "HuaShowResCfg::create [GameConfig/csv/HeadShow/HeadShowRes.csv]文件打开失败", 0, kFailed},
        {"HuaShowInitCfg", managerStep(T::HuaShowInitCfg), "GameConfig/csv/HeadShow/HeadShowType.csv", 5,
         "HuaShowInitCfg::create [GameConfig/csv/HeadShow/HeadShowType.csv]文件打开失败", 0, kFailed},
        {"HandselHuaShowCfg", managerStep(T::HandselHuaShowCfg), "GameConfig/csv/HeadShow/HandselHeadShow.csv", 5,
         "HandselHuaShowCfg::create [GameConfig/csv/HeadShow/HandselHeadShow.csv]文件打开失败", 0, kFailed},
        {"SkillSpeakCfg", managerStep(T::SkillSpeakCfg), ai + "SkillSpeak.csv", 5,
         "SkillSpeakCfg::create [GameConfig/csv/AI/SkillSpeak.csv]文件打开失败", 0, kFailed},
        {"MonsterSpeakCfg", managerStep(T::MonsterSpeakCfg), ai + "monsterSpeak.csv", 5,
         "MonsterSpeakCfg::create [GameConfig/csv/AI/monsterSpeak.csv]文件打开失败", 0, kFailed},
        {"PetSpeakIndexCfg", managerStep(T::PetSpeakIndexCfg), ai + "petSpeakIndex.csv", 5,
         "PetSpeakIndexCfg::create [GameConfig/csv/AI/petSpeakIndex.csv]文件打开失败", 0, kFailed},
        {"MonsterDivideHpCfg", managerStep(T::MonsterDivideHpCfg), ai + "monsterDivideHp.csv", 5,
         "MonsterDivideHp::create [GameConfig/csv/AI/monsterDivideHp.csv]文件打开失败", 0, kFailed},
        {"MonsterChangeModelsCfg", managerStep(T::MonsterChangeModelsCfg), ai + "monsterChangeModel.csv", 5,
         "MonsterChangeModels::create [GameConfig/csv/AI/monsterChangeModel.csv]文件打开失败", 0, kFailed},
        {"XiuLianCfg", managerStep(T::XiuLianCfg), "GameConfig/csv/XiuLianExp.csv", 5,
         "XiuLianCfg::create [GameConfig/csv/XiuLianExp.csv]文件打开失败", 0, kFailed},
    };
    runLoadCases(cases);
}

// Both load sequences on the pack: what each reads, one lookup of every table, and the tables that stay empty
// in a running client (the full load alone reads them; nothing loads the life-skill experience).
TEST(CreationPrizeGoblinLoadTest, LookupsAfterBothLoads)
{
    PackResources pack;
    ASSERT_TRUE(global()->getMapCfg()->create("GameConfig/csv/map.csv"));
    auto startup = std::make_unique<ConfigFileMgr>();
    ASSERT_TRUE(startup->create());
    EXPECT_EQ(startup->getCameraPosInfoCfg()->getCameraPosInfo(1)->selectFov, 45);
    EXPECT_EQ(startup->getCareerInfoWhenCreateCfg()->getCareerInfo(2)->weaponDescription, "双剑");
    EXPECT_EQ(startup->getDifferentWeaponCfg()->getWeaponInfo(1)->attackAnimations.at(4).at(2), "attack02");
    EXPECT_EQ(startup->getUIEffectCfg()->getEffect(6)->activateOps.size(), 1u);
    EXPECT_EQ(startup->getCreateeActorMovementCfg()->getMovements().size(), 2u);
    EXPECT_FALSE(startup->getRandNameCfg()->getRandName(true).empty());
    EXPECT_EQ(startup->get7DayPrizeCfg()->getDayPrize(0)->day, 1);
    EXPECT_EQ(startup->getPrizeUpGradeCfg()->getStepPrize(9)->requiredLevel, 100);
    EXPECT_EQ(startup->getPrizeFirstCostCfg()->getPrize()->awards.size(), 2u);
    EXPECT_EQ(startup->getPhonePrizeCfg()->getPhonePrize()->requiredLevel, 30);
    EXPECT_EQ(startup->getPrizeSpringFestivalLoginCfg()->getDayCount(), 3);
    EXPECT_EQ(startup->getPrizeHolidayCfg()->getHolidayPrize()->dayCount, 3);
    EXPECT_EQ(startup->getTuJianLingQiCfg()->getLingQi(50001), 20);
    EXPECT_EQ(startup->getActiveDayCfg()->getActiveDay(30)->maxValue, 30);
    EXPECT_EQ(startup->getActivePrizeCfg()->getActivePrize(1)->text2, "甲");
    EXPECT_EQ(startup->getPrizeBackCfg()->getBackPrize(1)->value1B, 40);
    EXPECT_NE(startup->getFastPathCfg()->getFastPathCfg(FastPathKey::of(10, 20)), nullptr);
    EXPECT_NE(startup->getHuaShowResCfg()->getHuaShowRes(2, HUASHOW_FEMALE, HUASHOW_EYES), nullptr);
    EXPECT_EQ(startup->getHuaShowInitCfg()->getHuaShowInit(1, 0)->imageName, "img_type1");
    EXPECT_TRUE(startup->getMonsterDivideHpCfg()->getMonsterDivideHp(1)->divideHp);
    EXPECT_TRUE(startup->getMonsterChangeModelsCfg()->getMonsterChangeModels(1)->changeFlag);
    EXPECT_EQ(startup->getXiuLianCfg()->getXiuLian(5)->getMax(9), 100);
    // Only the full load reads these; nothing reads the life-skill experience.
    EXPECT_EQ(startup->getQTECfg()->getQTEValue(5), 5);
    EXPECT_EQ(startup->getBattleDeathPunishCfg()->getPunish(2).first, 0);
    EXPECT_EQ(startup->getPVPHuoDongCfg()->getHuoDongCfg(1), nullptr);
    EXPECT_EQ(startup->getAfluentMonsterCfg()->getAfluentMonster(9), nullptr);
    EXPECT_FALSE(startup->getWorldCupGuessCfg()->hasGroup(1));
    EXPECT_EQ(startup->getWorldCupSupportCfg()->getSupportText(1), "");
    EXPECT_EQ(startup->getHandselHuaShowCfg()->getHandselHuaShow(1), nullptr);
    EXPECT_EQ(startup->getSkillSpeakCfg()->getSkillSpeak(1), nullptr);
    EXPECT_EQ(startup->getMonsterSpeakCfg()->getMonsterSpeak(1), nullptr);
    EXPECT_EQ(startup->getPetSpeakIndexCfg()->getPetSpeakIndex(5), nullptr);
    EXPECT_EQ(startup->getGoblinCfg()->getGoblinCfg(140), nullptr);
    EXPECT_EQ(startup->getYaoWanRefreshCfg()->getYaoWanRefreshCfg(1), nullptr);
    EXPECT_EQ(startup->getTouLingRefreshCfg()->getTouLingRefreshCfg(2), nullptr);
    EXPECT_TRUE(startup->getType1MonsterCfg()->getRecords().empty());
    EXPECT_EQ(startup->getLifeSkillExpCfg()->getLifeSkillExp(1), nullptr);

    auto full = std::make_unique<ConfigFileMgr>();
    ASSERT_TRUE(full->create(nullptr));
    EXPECT_EQ(full->getQTECfg()->getQTEValue(5), 9);
    EXPECT_EQ(full->getBattleDeathPunishCfg()->getPunish(2).first, 11);
    EXPECT_NE(full->getPVPHuoDongCfg()->getHuoDongCfg(1), nullptr);
    EXPECT_EQ(full->getAfluentMonsterCfg()->getAfluentMonster(9)->name, "财主");
    EXPECT_EQ(full->getWorldCupGuessCfg()->getGroupName(1), "A组");
    EXPECT_EQ(full->getWorldCupSupportCfg()->getSupportText(1), "加油B");
    EXPECT_EQ(full->getHandselHuaShowCfg()->getHandselHuaShow(1)->values[9], 10);
    EXPECT_EQ(full->getSkillSpeakCfg()->getSkillSpeak(1)->speakerKind, SPEAKER_PET);
    EXPECT_EQ(full->getMonsterSpeakCfg()->getMonsterSpeak(1)->lifeState, SPEAK_DEAD);
    EXPECT_EQ(full->getPetSpeakIndexCfg()->getPetSpeakIndex(5)->speakIndex4, 8);
    EXPECT_EQ(full->getGoblinCfg()->getGoblinCfg(140)->value3, 3);
    EXPECT_EQ(full->getYaoWanRefreshCfg()->getYaoWanRefreshCfg(1)->groups3.size(), 2u);
    EXPECT_EQ(full->getTouLingRefreshCfg()->getTouLingRefreshCfg(2)->value4, 44);
    EXPECT_EQ(full->getType1MonsterCfg()->getType1MonsterCfg(1), nullptr);
    // The tables only the start-up load reads stay empty here.
    EXPECT_EQ(full->getCameraPosInfoCfg()->getCameraPosInfo(1), nullptr);
    EXPECT_EQ(full->getActivePrizeCfg()->getActivePrize(1), nullptr);
    EXPECT_TRUE(full->getRandNameCfg()->getRandName(true).empty());
    EXPECT_EQ(full->getFastPathCfg()->getRecords().size(), 0u);
}
