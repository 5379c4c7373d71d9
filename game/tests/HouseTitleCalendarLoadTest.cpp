// The house, exam, title and dungeon-action tables the provider loads after the configuration manager, and the
// calendar, reward, dungeon, mouse, flying-chess and monster tables of the manager: each file taken out of the
// pack in turn, then the whole start-up through the provider and one lookup of every table.
#include "LoadStepCases.h"

#include "game/core/GlobalProvider.h"
#include "game/core/WeatherCfg.h"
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

#include <gtest/gtest.h>

namespace
{

LoadCase houseCase(const char* file, const char* message)
{
    return {"HouseCfg",
            singleTable(&HouseCfg::createCfg),
            std::string("GameConfig/csv/House/") + file,
            5,
            message,
            0,
            StepOutcome::NoResult};
}

} // namespace

TEST(HouseTitleCalendarLoadTest, MissingFilesAndThePack)
{
    using T = ConfigTableId;
    constexpr StepOutcome kNone = StepOutcome::NoResult, kLoaded = StepOutcome::Loaded, kFailed = StepOutcome::Failed;
    std::vector<LoadCase> cases = {
        {"DaTiSelectCfg", singleTable(&DaTiSelectCfg::initCfg), "GameConfig/csv/Answer/Answer1.csv", 5,
         "DaTiSelectCfg::initCfg [GameConfig/csv/Answer/Answer1.csv]文件打开失败", 0, kNone},
        {"DaTiSelectCfg", singleTable(&DaTiSelectCfg::initCfg), "GameConfig/csv/Answer/HuiShiAnswer.csv", 5,
         "DaTiSelectCfg::initCfg [GameConfig/csv/Answer/HuiShiAnswer.csv]文件打开失败", 0, kNone},
        {"DaTiSelectCfg", singleTable(&DaTiSelectCfg::initCfg), "GameConfig/csv/Answer/AnswerAwardXiShu.csv", 5,
         "DaTiSelectCfg::initCfg AnswerAwardXiShu.csv 文件打开失败", 0, kNone},
        {"ZlqjCfg", singleTable(&ZlqjCfg::initCfg), "GameConfig/csv/ZlqjCfg.csv", 5,
         "ZlqjCfg::initCfg [ZlqjCfg.csv]文件打开失败", 0, kNone},
        {"OnlineCheckCfg", singleTable(&OnlineCheckCfg::initCfg), "GameConfig/csv/OnlineCheck.csv", 5,
         "OnlineCheckCfg::initCfg [OnlineCheck.csv]文件打开失败", 20, kNone},
        {"AIActionCfg", singleTable(&AIActionCfg::initCfg), "GameConfig/csv/FB/FBControl.csv", 5,
         "AIActionCfg::initCfg [FBControl.csv]文件打开失败", 24, kNone},
        {"TitleCfg", singleTable(&TitleCfg::initCfg), "GameConfig/csv/Title/Title.csv", 5,
         "TitleCfg::initCfg [Title.csv]文件打开失败", 0, kNone},
        {"TitleEffectData", singleTable(&TitleEffectData::createTitleEffectDataCfg),
         "GameConfig/csv/Title/TitleEffect.csv", 5,
         "TitleEffectData::createTitleEffectDataCfg [TitleEffect.csv]文件打开失败", 0, kNone},
        houseCase("House.csv", "HouseCfg::createCfg [House.csv]文件打开失败"),
        houseCase("JiaJu.csv", "HouseCfg::createCfg [JiaJu.csv]文件打开失败"),
        houseCase("ChuangLian.csv", "HouseCfg::createCfg [ChuangLian.csv]文件打开失败"),
        houseCase("BiHua.csv", "HouseCfg::createCfg [BiHua.csv]文件打开失败"),
        houseCase("HouseModel.csv", "HouseCfg::loadHouseModelCfg [HouseModel.csv]文件打开失败"),
        houseCase("HouseLiba.csv", "HouseCfg::loadTyZhuangShi [HouseLiba.csv]文件打开失败"),
        houseCase("plant.csv", "HouseCfg::loadHousePlantCfg [plant.csv]文件打开失败"),
        houseCase("plantPos.csv", "HouseCfg::loadPlantPosCfg [plantPos.csv]文件打开失败"),
        houseCase("HouseRoomSize.csv", "HouseCfg::loadRoomSizeCfg [HouseRoomSize.csv]文件打开失败"),
        houseCase("HouseXiShu.csv", "HouseCfg::loadHouseXiShuCfg [HouseXiShu.csv]文件打开失败"),
        houseCase("HouseEvent.csv", "HouseCfg::loadEventTextCfg [HouseEvent.csv]文件打开失败"),
        houseCase("plantLevel.csv", "HouseCfg::loadPlantLevelCfg [plantLevel.csv]文件打开失败"),
        houseCase("HouseShouGou.csv", "HouseCfg::loadHouseShouGouCfg [HouseShouGou.csv]文件打开失败"),
        houseCase("animal.csv", "HouseCfg::loadAnimalCfg [animal.csv]文件打开失败"),
        houseCase("YangZhiLevel.csv", "HouseCfg::loadYangZhiLevelCfg [YangZhiLevel.csv]文件打开失败"),
        houseCase("HouseYangZhiChang.csv", "HouseCfg::loadYangZhiChangCfg [HouseYangZhiChang.csv]文件打开失败"),
        houseCase("Dog.csv", "HouseCfg::loadDogCfg [Dog.csv]文件打开失败"),
        houseCase("HouseRefresh.csv", "HouseCfg::loadHouseRefreshCfg [HouseRefresh.csv]文件打开失败"),
        houseCase("HouseBee.csv", "HouseCfg::loadHouseBeeCfg [HouseBee.csv]文件打开失败"),
        houseCase("HouseXiYuTrader.csv", "HouseCfg::loadHouseXiYuTraderCfg [HouseXiYuTrader.csv]文件打开失败"),
        houseCase("HouseXiYuTraderRecycle.csv",
                  "HouseCfg::loadHouseXiYuTraderRecycleCfg [HouseXiYuTraderRecycle.csv]文件打开失败"),
        houseCase("HouseSnowMan.csv", "HouseCfg::loadHouseSnowManCfg [HouseSnowMan.csv]文件打开失败"),
        houseCase("HouseConst.csv", "HouseCfg::loadHouseConstCfg [HouseConst.csv]文件打开失败"),
        {"JiaJuMakeCfg", singleTable(&JiaJuMakeCfg::createCfg), "GameConfig/csv/House/JiaJuMake.csv", 5,
         "JiaJuMakeCfg::createCfg [JiaJuMake.csv]文件打开失败", 0, kNone},
        {"HouseWorkCfg", singleTable(&HouseWorkCfg::createCfg), "GameConfig/csv/House/HouseWork.csv", 5,
         "HouseWorkCfg::createCfg [HouseWork.csv]文件打开失败", 0, kNone},
        {"KeJuCfg", singleTable(&KeJuCfg::createCfg), "GameConfig/csv/KeJu/KeJuTime.csv", 5,
         "KeJuCfg::createCfg [KeJuTime.csv]文件打开失败", 0, kNone},
        {"KeJuCfg", singleTable(&KeJuCfg::createCfg), "GameConfig/csv/KeJu/KeJuMonster.csv", 5,
         "KeJuCfg::createCfg [KeJuMonster.csv]文件打开失败", 0, kNone},
        {"KeJuCfg", singleTable(&KeJuCfg::createCfg), "GameConfig/csv/KeJu/KeJuJiangLi.csv", 5,
         "KeJuCfg::createCfg [KeJuJiangLi.csv]文件打开失败", 0, kNone},
        {"KeJuCfg", singleTable(&KeJuCfg::createCfg), "GameConfig/csv/KeJu/KeJuStatuePos.csv", 5,
         "KeJuCfg::createCfg [KeJuStatuePos.csv]文件打开失败", 0, kNone},
        {"PrizeQianDaoCfg", managerStep(T::PrizeQianDaoCfg), "GameConfig/csv/ActivePrize/PrizeQianDao.csv", 5,
         "PrizeQianDaoCfg::create [GameConfig/csv/ActivePrize/PrizeQianDao.csv]文件打开失败", 24, kFailed},
        {"PrizeNewServerCfg", managerStep(T::PrizeNewServerCfg), "GameConfig/csv/ActivePrize/PrizeNewServer.csv", 5,
         "PrizeNewServerCfg::create [PrizeNewServer.csv]文件打开失败", 76, kFailed},
        {"CommonFBCfg", managerStep(T::CommonFBCfg), "GameConfig/csv/FB/CommonFBControl.csv", 5,
         "CommonFBCfg::create [CommonFBControl.csv]文件打开失败", 32, kFailed},
        {"FlyUpTrialCfg", managerStep(T::FlyUpTrialCfg), "GameConfig/csv/WarSystem/FlyUp/FlyUpTrialBattleType.csv", 5,
         nullptr, 0, kFailed},
        {"FlyUpTrialCfg", managerStep(T::FlyUpTrialCfg), "GameConfig/csv/WarSystem/FlyUp/FlyUpTrialFB.csv", 5, nullptr,
         0, kFailed},
        {"OriginalModelCfg", managerStep(T::OriginalModelCfg),
         "GameConfig/csv/WarSystem/OriginalModel/OriginalModel.csv", 5, nullptr, 0, kFailed},
        {"MouseInfoCfg", managerStep(T::MouseInfoCfg), "GameConfig/csv/MouseInfo.csv", 5,
         "MouseInfoCfg::create [GameConfig/csv/MouseInfo.csv]文件打开失败", 21, kFailed},
        {"CFlyingChessCfg", managerStep(T::CFlyingChessCfg), "GameConfig/csv/WarSystem/FlyingChess/FlyingChess.csv", 5,
         nullptr, 0, kFailed},
        {"CFlyingChessCfg", managerStep(T::CFlyingChessCfg),
         "GameConfig/csv/WarSystem/FlyingChess/FlyingChessCommon.csv", 5, nullptr, 0, kFailed},
        {"CFactionUniqueSkillCfg", managerStep(T::CFactionUniqueSkillCfg),
         "GameConfig/csv/FactionUniqueSkill/FactionUniqueSkill.csv", 5,
         "CFactionUniqueSkillCfg::create [GameConfig/csv/FactionUniqueSkill/FactionUniqueSkill.csv]文件打开失败", 35,
         kFailed},
        {"FbCfg", managerStep(T::FbCfg), "GameConfig/csv/FB/FB.csv", 5, "FbCfg::loadFbCsv [FB.csv]文件打开失败", 77,
         kFailed},
        {"FbCfg", managerStep(T::FbCfg), "GameConfig/csv/FB/FBRandom.csv", 5,
         "FbCfg::loadFbRandomCsv [FBRandom.csv]文件打开失败", 118, kFailed},
        {"HolidayGiftCfg", managerStep(T::HolidayGiftCfg), "GameConfig/csv/HolidayGift/HolidayGift.csv", 5,
         "HolidayGiftCfg::loadHolidayGift [HolidayGift.csv]文件打开失败", 179, kFailed},
        {"HolidayGiftCfg", managerStep(T::HolidayGiftCfg), "GameConfig/csv/HolidayGift/IndulgeHoliday.csv", 5,
         "HolidayGiftCfg::loadIndulgeHoliday [IndulgeHoliday.csv]文件打开失败", 350, kFailed},
        {"MonsterCfg", managerStep(T::MonsterCfg), "GameConfig/csv/Biology/MonsterPropertyXiShu.csv", 5,
         "MonsterCfg::create [GameConfig/csv/Biology/MonsterPropertyXiShu.csv]文件打开失败", 0, kFailed},
        {"ActiveSystemCfg", managerStep(T::ActiveSystemCfg), "GameConfig/csv/Active/Active.csv", 2,
         "active.csv 打开失败!", 0, kFailed},
        {"ActiveSystemCfg", managerStep(T::ActiveSystemCfg), "GameConfig\\csv\\sgdh\\SgdhConnection.csv", 5,
         "SgdhCfg::initCfg [GameConfig\\csv\\Sgsh\\SgdhConnection.csv]文件打开失败", 0, kLoaded},
        {"ActiveSystemCfg", managerStep(T::ActiveSystemCfg), "GameConfig/csv/HolidayFireFlies/HolidayFireFlies.csv", 5,
         "ActiveSystemCfg::InitHolidayFireFliesCfg [GameConfig/csv/HolidayFIreFlies/HolidayFireFlies.csv]文件打开失败",
         0, kLoaded},
        {"LanternActiveRefreshMonsterCfg", managerStep(T::LanternActiveRefreshMonsterCfg),
         "GameConfig/csv/LanternActive/AutumnPuzzle.csv", 5,
         "LanternActive::create GameConfig/csv/LanternActive/AutumnPuzzle.csv 文件打开失败", 0, kFailed},
    };
    // The pack's title file holds one malformed attribute piece, which is logged.
    for (LoadCase& c : cases)
        if (std::string(c.name) == "TitleCfg")
            c.packErrors = 1;
    runLoadCases(cases);
}

// The provider's start-up on the pack: the map table with the weather names, the manager, then the single
// tables; one lookup of every table.
TEST(HouseTitleCalendarLoadTest, LookupsAfterTheStartUp)
{
    PackResources pack;
    GlobalLogCapture log;
    ASSERT_TRUE(global()->initMapCfg());
    EXPECT_EQ(getWeatherTypeByName("大雪"), 5);
    ASSERT_TRUE(global()->initConfigFileMgr());
    global()->initSingleTables();
    IConfigFileMgr* mgr = global()->getConfigFileMgr();

    EXPECT_EQ(DaTiSelectCfg::instance().getAnswer(1, 9)->question, "先问");
    EXPECT_EQ(ZlqjCfg::instance().getChessCfg(4)->headName, "车");
    EXPECT_EQ(OnlineCheckCfg::instance().getModelIds().size(), 3u);
    EXPECT_EQ(AIActionCfg::instance().getAction(7)->speech, "跟我来");
    const TitleRecord* title = TitleCfg::instance().getTitleCfg(1);
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->attributes.size(), 2u);
    EXPECT_EQ(title->attributes[0].propertyId, 22); // "HP" through the manager's property table
    EXPECT_EQ(title->attributes[1].propertyId, mgr->getEntityPropertyCfg()->getPropertyId("速度"));
    EXPECT_EQ(TitleEffectData::instance().getTitleEffect(3)->leftEffect, "left_b");
    const HouseCfg& house = HouseCfg::instance();
    EXPECT_EQ(house.getHouseCfg(12)->curtainSlots.size(), 1u); // curtains join the house loaded before them
    EXPECT_EQ(house.getJiaJuCfg(500)->kind, JIAJU_BED);
    EXPECT_EQ(house.getPlantCfg(1)->name, "牡丹");
    EXPECT_EQ(house.getAnimalCfg(10)->name, "肥猪");
    EXPECT_EQ(house.getDogCfg(1)->name, "旺财");
    EXPECT_EQ(house.getXiYuTraderCfg()->stayHours, 48);
    EXPECT_EQ(JiaJuMakeCfg::instance().getRecipes().at(1).grade, 2);
    EXPECT_EQ(HouseWorkCfg::instance().getRecipes().at(1).craft, HOUSE_WORK_COOKING);
    EXPECT_EQ(KeJuCfg::instance().monsters.at(7).locationText, "西门");

    EXPECT_EQ(mgr->getPrizeQianDaoCfg()->getMonthPrizes(1)[14].itemId, 103);
    EXPECT_EQ(mgr->getPrizeNewServerCfg()->getPrize(1)->requiredAmount, 300);
    EXPECT_EQ(mgr->getCommonFBCfg()->getActionCfg(5)->speech, "先说");
    EXPECT_EQ(mgr->getFlyUpTrialCfg()->getBattleTypeCfg(1)->goalKind, FLYUP_GOAL_KILL_ELITE);
    EXPECT_EQ(mgr->getOriginalModelCfg()->getModel(3, 1), 2001);
    EXPECT_EQ(mgr->getMouseInfoCfg()->getItem(35)->text1, "cursor11");
    EXPECT_EQ(mgr->getFlyingChessCfg()->getEndCellIndex(), 10);
    EXPECT_EQ(mgr->getFactionUniqueSkillCfg()->getUniqueSkill(3)->skillIds[0], 101);
    EXPECT_EQ(mgr->getFbCfg()->getFb(5)->name, "新洞");
    EXPECT_EQ(mgr->getHolidayGiftCfg()->getIdByDate(20210501), 8);
    EXPECT_EQ(mgr->getMonsterCfg()->getMonsterProperty(3001)->name, "狼");
    EXPECT_EQ(mgr->getActiveSystemCfg()->getActive(5)->name, "答题");
    EXPECT_EQ(mgr->getActiveSystemCfg()->getSgdhConnections().at(8).texts[0], "主");
    // Only the full load reads the lantern settings.
    EXPECT_EQ(mgr->getLanternActiveRefreshMonsterCfg()->getSettings()->intList6.size(), 0u);
}
