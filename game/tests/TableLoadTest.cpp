// Every table of the manager that is built: its load step against the pack with one file taken out, the line it
// logs and the result it reports; then the same step against the whole pack.
#include "LoadStepCases.h"

#include "config/ConfigFileMgr.h"
#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(TableLoadTest, MissingFilesAndThePack)
{
    using T = ConfigTableId;
    struct Case
    {
        ConfigTableId table;
        const char* missing;
        int level;
        const char* message; // null: the load logs nothing
        StepOutcome outcome;
    };
    const Case cases[] = {
        {T::SkillCfg, "GameConfig/csv/Skill.dbc", 5, "SkillCfg::create [GameConfig/csv/Skill.dbc]文件打开失败",
         StepOutcome::Failed},
        {T::SkillCfg, "GameConfig/csv/SkillXiShu.csv", 5,
         "SkillCfg::createXiShuCfg GameConfig/csv/SkillXiShu.csv 文件打开失败", StepOutcome::Failed},
        {T::SkillIconGrayCfg, "GameConfig/csv/SkillIconGray.csv", 5,
         "SkillIconGrayCfg::createCfg [SkillIconGray.csv]文件打开失败", StepOutcome::NoResult},
        {T::ModelNotMoveCfg, "GameConfig/csv/ModelNotMove.csv", 5,
         "ModelNotMoveCfg::createCfg [ModelNotMove.csv]文件打开失败", StepOutcome::NoResult},
        {T::ModelNewPerformanceCfg, "GameConfig/csv/ModelNewPerformance.csv", 5,
         "ModelNewPerformanceCfg::createCfg [ModelNewPerformance.csv]文件打开失败", StepOutcome::NoResult},
        {T::ModelSkillPerformanceCfg, "GameConfig/csv/ModelSkillPerformance.csv", 5,
         "ModelSkillPerformanceCfg::createCfg [ModelSkillPerformance.csv]文件打开失败", StepOutcome::NoResult},
        {T::SpcPetSkillTipsCfg, "GameConfig/csv/SpePetSkillTips.csv", 5,
         "SpcPetSkillTipsCfg::createCfg [SpePetSkillTips.csv]文件打开失败", StepOutcome::NoResult},
        {T::SkillPerformanceCfg, "GameConfig/csv/SkillPerformance.csv", 5,
         "SkillPerformanceCfg::create [GameConfig/csv/SkillPerformance.csv]文件打开失败", StepOutcome::Failed},
        {T::ModelAttackEffectCfg, "GameConfig/csv/ModelAttackEffectEx.csv", 5,
         "ModelAttackEffectCfg::create [GameConfig/csv/ModelAttackEffectEx.csv]文件打开失败", StepOutcome::Loaded},
        {T::EntityPropertyCfg, "GameConfig/csv/Property.csv", 5,
         "EntityPropertyCfg::create [GameConfig/csv/Property.csv]文件打开失败", StepOutcome::Failed},
        {T::BiologyTableCfg, "GameConfig/csv/Biology/MonsterMutual.csv", 2,
         "GameConfig/csv/Biology/MonsterMutual.csv 打开失败!", StepOutcome::Loaded},
        {T::BiologyTableCfg, "GameConfig/csv/Biology/BiologyCreator.csv", 2,
         "GameConfig/csv/Biology/BiologyCreator.csv 打开失败", StepOutcome::Loaded},
        {T::RaceCfg, "GameConfig/csv/Race.csv", 5, "RaceCfg::create [GameConfig/csv/Race.csv]文件打开失败",
         StepOutcome::Failed},
        {T::BattleSceneRandomEventCfg, "GameConfig/csv/BattleRandomEvent.csv", 5,
         "BattleSceneRandomEventCfg::create [GameConfig/csv/BattleRandomEvent.csv]文件打开失败", StepOutcome::Failed},
        {T::LogicObjCfg, "GameConfig/csv/LogicObj/LogicObj.csv", 5,
         "LogicObjCfg::loadLogicObjCfg GameConfig/csv/LogicObj/LogicObj.csv打开失败", StepOutcome::Loaded},
        {T::RandomTargetCfg, "GameConfig/csv/Mission/RandomWorldPosition.csv", 5,
         "RandomTargetCfg::initRandomWorldPosCfg [GameConfig/csv/Mission/RandomWorldPosition.csv]文件打开失败",
         StepOutcome::Loaded},
        {T::RandomTargetCfg, "GameConfig/csv/Mission/ConvoyMission.csv", 5,
         "RandomTargetCfg::initConvoyMissionCfg [GameConfig/csv/Mission/ConvoyMission.csv]文件打开失败",
         StepOutcome::Loaded},
        {T::ShopSystemCfg, "GameConfig/csv/Shop/ShopID.csv", 5, "GameConfig/csv/Shop/ShopID.csv 打开失败!",
         StepOutcome::Failed},
        {T::ShopSystemCfg, "GameConfig/csv/YinBiYouxibiDuihuan.csv", 5, "YinBiYouxibiDuihuan.csv 打开失败!",
         StepOutcome::Failed},
        {T::ShopSystemCfg, "GameConfig/csv/Shop/RunBusinessItems.csv", 5, "RunBusinessItems.csv 打开失败!",
         StepOutcome::Failed},
        {T::MountCfg, "GameConfig/csv/Mount/Mount.csv", 5,
         "MountCfg::create [GameConfig/csv/Mount/Mount.csv] MountCfg open error", StepOutcome::Failed},
        {T::MenPaiSkill, "GameConfig/csv/MenPaiSkill2.csv", 5,
         "MenPaiSkill::init [GameConfig/csv/MenPaiSkill2.csv]文件打开失败", StepOutcome::NoResult},
        {T::PetTalentCfg, "GameConfig/csv/PlayerTalent/PetTalent.csv", 5,
         "PetTalentCfg::create [GameConfig/csv/PlayerTalent/PetTalent.csv] PetTalentCfg open error",
         StepOutcome::Failed},
        {T::PlayerTalentCfg, "GameConfig/csv/PlayerTalent/PlayerTalent.csv", 5,
         "PlayerTalentCfg::create [GameConfig/csv/PlayerTalent/PlayerTalent.csv] PlayerTalentCfg open error",
         StepOutcome::Failed},
        {T::ComradeCfg, "GameConfig/csv/Pet/Comrade.csv", 5, nullptr, StepOutcome::Failed},
        {T::TeamCfg, "GameConfig/csv/team/teamTargetCfg.csv", 5,
         "TeamCfg::initCfg [GameConfig/csv/team/teamTargetCfg.csv]文件打开失败", StepOutcome::Loaded},
        {T::MallCfg, "GameConfig/csv/Mall/Mall.csv", 5, "MallCfg::create GameConfig/csv/Mall/Mall.csv打开失败",
         StepOutcome::Failed},
        {T::CGroupAuthorityCfg, "GameConfig/csv/Group/GroupAuthority.csv", 5, nullptr, StepOutcome::Failed},
        {T::MonsterAIMapCfg, "GameConfig/csv/Biology/AiSkillGroup.csv", 5,
         "SkillCfg::create GameConfig/csv/Biology/AiSkillGroup.csv 文件打开失败", StepOutcome::Failed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(configTableName(c.table));
        ASSERT_NE(loadStepOf(c.table), nullptr);
        expectWithoutFile(managerStep(c.table), c.missing, c.outcome, c.level, c.message);
        EXPECT_TRUE(loads(runOnPack(managerStep(c.table)).outcome));
    }
}

// What each table answers once the whole start-up load has read the pack.
TEST(TableLoadTest, LookupsAfterTheStartupLoad)
{
    PackResources pack;
    ASSERT_TRUE(global()->getMapCfg()->create("GameConfig/csv/map.csv"));
    auto mgr = std::make_unique<ConfigFileMgr>();
    ASSERT_TRUE(mgr->create());
    EXPECT_EQ(mgr->getSkillCfg()->getSkillCfg(1001)->name, "烈焰斩");
    EXPECT_NE(mgr->getSkillCfg()->getSkillXiShuCfg(1001), nullptr);
    EXPECT_EQ(mgr->getSkillIconGrayCfg()->getSkillIconGray(10)->grayIconName, "y");
    EXPECT_TRUE(mgr->getModelNotMoveCfg()->isNotMove(7));
    EXPECT_EQ(mgr->getModelNewPerformanceCfg()->getNewPerformance(10), 2);
    EXPECT_EQ(mgr->getModelSkillPerformanceCfg()->getPerformance(7, 100), 5);
    EXPECT_EQ(mgr->getSpcPetSkillTipsCfg()->getTips(12), 3);
    EXPECT_NE(mgr->getSkillPerformanceCfg()->getSkillPerformance(1), nullptr);
    EXPECT_NE(mgr->getModelAttackEffectCfg()->getModelAttackEffect(7, "attack"), nullptr);
    EXPECT_EQ(mgr->getEntityPropertyCfg()->getPropertyId("HP"), 22);
    EXPECT_NE(mgr->getBiologySystemCfg()->getBiologyTemplate(101, 1), nullptr);
    EXPECT_EQ(mgr->getRaceCfg()->getRace(2)->sex, 2);
    EXPECT_EQ(mgr->getBattleSceneRandomEventCfg()->getRandomEvent(13)->skillKind, 2);
    EXPECT_NE(mgr->getLogicObjCfg()->getLogicObj(1), nullptr);
    EXPECT_EQ(mgr->getRandomTargetCfg()->getNpcPosition(5001)->id, 4);
    EXPECT_EQ(mgr->getShopSystemCfg()->getShop(1)->npcId, 1001);
    EXPECT_EQ(mgr->getMountCfg()->getMountCfg(1)->name, "白马");
    EXPECT_TRUE(mgr->getMenPaiSkill()->hasSkillId(345));
    EXPECT_NE(mgr->getPetTalentCfg()->getPetTalentCfg(1), nullptr);
    EXPECT_NE(mgr->getPlayerTalentCfg()->getPlayerTalentCfg(1), nullptr);
    EXPECT_EQ(mgr->getComradeCfg()->getComradeCfg(1)->name, "甲");
    TeamTargetCfgRecord target;
    EXPECT_TRUE(mgr->getTeamCfg()->getTarget(1, target));
    EXPECT_EQ(mgr->getMallCfg()->getAllItems().size(), 5u);
    EXPECT_EQ(mgr->getGroupAuthorityCfg()->getRights(3), 2049);
}
