#include "config/LoadSequence.h"

namespace
{

using T = ConfigTableId;
using Op = LoadOp;
constexpr bool kCounts = true;
constexpr bool kIgnored = false;

// clang-format off
const LoadStep kStartupLoad[] = {
    {T::SkillCfg, Op::CreatePath, "GameConfig/csv/Skill.dbc", kCounts}, // 1
    {T::SkillIconGrayCfg, Op::CreateCfg, nullptr, kIgnored}, // 2
    {T::ModelNotMoveCfg, Op::CreateCfg, nullptr, kIgnored}, // 3
    {T::ModelNewPerformanceCfg, Op::CreateCfg, nullptr, kIgnored}, // 4
    {T::ModelSkillPerformanceCfg, Op::CreateCfg, nullptr, kIgnored}, // 5
    {T::SkillPerformanceCfg, Op::CreatePath, "GameConfig/csv/SkillPerformance.csv", kCounts}, // 6
    {T::ModelAttackEffectCfg, Op::CreatePath, "GameConfig/csv/ModelAttackEffectEx.csv", kCounts}, // 7
    {T::EntityPropertyCfg, Op::CreatePath, "GameConfig/csv/Property.csv", kCounts}, // 8
    {T::BiologyTableCfg, Op::CreateStream, nullptr, kCounts}, // 9
    {T::RaceCfg, Op::CreatePath, "GameConfig/csv/Race.csv", kCounts}, // 10
    {T::CameraPosInfoCfg, Op::Init, nullptr, kCounts}, // 11
    {T::CreateeActorMovementCfg, Op::Init, nullptr, kCounts}, // 12
    {T::CareerInfoWhenCreateCfg, Op::Init, nullptr, kCounts}, // 13
    {T::DifferentWeaponCfg, Op::LoadCfg, nullptr, kCounts}, // 14
    {T::UIEffectCfg, Op::Init, nullptr, kCounts}, // 15
    {T::WorldMapCfg, Op::CreatePath, "GameConfig/csv/WorldMap/WorldMap.csv", kCounts}, // 16
    {T::BattleSceneRandomEventCfg, Op::CreatePath, "GameConfig/csv/BattleRandomEvent.csv", kCounts}, // 17
    {T::MouseInfoCfg, Op::CreatePath, "GameConfig/csv/MouseInfo.csv", kCounts}, // 18
    {T::LogicObjCfg, Op::Create, nullptr, kCounts}, // 19
    {T::LoadingCfg, Op::Create, nullptr, kCounts}, // 20
    {T::RandNameCfg, Op::Create, nullptr, kCounts}, // 21
    {T::ReturnToCityCfg, Op::Create, nullptr, kCounts}, // 22
    {T::RandomTargetCfg, Op::Create, nullptr, kCounts}, // 23
    {T::ActiveSystemCfg, Op::Create, nullptr, kCounts}, // 24
    {T::ShopSystemCfg, Op::CreateStream, nullptr, kCounts}, // 25
    {T::BattleHelpCfg, Op::CreateStream, nullptr, kCounts}, // 26
    {T::CNewGuildCfg, Op::CreateClient, nullptr, kCounts}, // 27
    {T::MountCfg, Op::CreatePath, "GameConfig/csv/Mount/Mount.csv", kCounts}, // 28
    {T::LifeSkillCfg, Op::Create, nullptr, kIgnored}, // 29
    {T::MediaGiftCfg, Op::CreateStream, nullptr, kCounts}, // 30
    {T::FirstPunchCfg, Op::CreateStream, nullptr, kCounts}, // 31
    {T::MountSkillCfg, Op::Create, nullptr, kCounts}, // 32
    {T::MountShoutCfg, Op::Create, nullptr, kCounts}, // 33
    {T::XiuLianCfg, Op::CreatePath, "GameConfig/csv/XiuLianExp.csv", kCounts}, // 34
    {T::MenPaiSkill, Op::Init, nullptr, kIgnored}, // 35
    {T::CommonSkillCfg, Op::CreatePath, "GameConfig/csv/CommonSkill.csv", kCounts}, // 36
    {T::UnionSkillLearnCfg, Op::Create, nullptr, kCounts}, // 37
    {T::menPaiDes, Op::CreatePath, "GameConfig/csv/MenPaiSkillDes.csv", kCounts}, // 38
    {T::OpenshopAreaCfg, Op::Create, nullptr, kCounts}, // 39
    {T::MonsterCfg, Op::Create, nullptr, kCounts}, // 40
    {T::HuaShowResCfg, Op::CreatePath, "GameConfig/csv/HeadShow/HeadShowRes.csv", kCounts}, // 41
    {T::HuaShowInitCfg, Op::CreatePath, "GameConfig/csv/HeadShow/HeadShowType.csv", kCounts}, // 42
    {T::ChangeShapeCfg, Op::Create, nullptr, kCounts}, // 43
    {T::HolidayGiftCfg, Op::Create, nullptr, kCounts}, // 44
    {T::FastPathCfg, Op::Create, nullptr, kCounts}, // 45
    {T::PetTalentCfg, Op::CreatePath, "GameConfig/csv/PlayerTalent/PetTalent.csv", kCounts}, // 46
    {T::PlayerTalentCfg, Op::CreatePath, "GameConfig/csv/PlayerTalent/PlayerTalent.csv", kCounts}, // 47
    {T::NewPlayerTalentCfg, Op::Create, nullptr, kCounts}, // 48
    {T::CharTalentCfg, Op::CreatePath, "GameConfig/csv/PlayerTalent/CharTalent.csv", kCounts}, // 49
    {T::MakeSnowManCfg, Op::CreatePath, "GameConfig/csv/Snowman/Snowman.csv", kCounts}, // 50
    {T::ImperialGameCfg, Op::CreatePath, "GameConfig/csv/ImperialGame/ImperialGameShow.csv", kCounts}, // 51
    {T::ActivePrizeCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/ActivePrize.csv", kCounts}, // 52
    {T::Prize7DayCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/7DayPrizeCfg.csv", kCounts}, // 53
    {T::PrizeUpGradeCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/PrizeUpGrade.csv", kCounts}, // 54
    {T::PrizeFirstCostCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/FirstCostPrize.csv", kCounts}, // 55
    {T::PrizeBackCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/BackPrize.csv", kCounts}, // 56
    {T::PrizeHolidayCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/HolidayPrize.csv", kCounts}, // 57
    {T::PrizeQianDaoCfg, Op::Create, nullptr, kCounts}, // 58
    {T::PrizeNewServerCfg, Op::Create, nullptr, kCounts}, // 59
    {T::MiFangCfg, Op::CreatePath, "GameConfig/csv/MiFang/MiFangCfg.csv", kCounts}, // 60
    {T::MenPaiTPassCfg, Op::Create, nullptr, kCounts}, // 61
    {T::TuJianLingQiCfg, Op::CreatePath, "GameConfig/csv/Pet/PetTuJianLingQi.csv", kCounts}, // 62
    {T::MonsterDivideHpCfg, Op::CreatePath, "GameConfig/csv/AI/monsterDivideHp.csv", kCounts}, // 63
    {T::MonsterChangeModelsCfg, Op::CreatePath, "GameConfig/csv/AI/monsterChangeModel.csv", kCounts}, // 64
    {T::PhonePrizeCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/PhonePrize.csv", kCounts}, // 65
    {T::BiaoJvCfg, Op::Create, nullptr, kCounts}, // 66
    {T::TPKillEnemyCfg, Op::Create, nullptr, kCounts}, // 67
    {T::VegCfg, Op::Create, nullptr, kCounts}, // 68
    {T::TeamCfg, Op::Create, nullptr, kCounts}, // 69
    {T::ComradeCfg, Op::Create, nullptr, kCounts}, // 70
    {T::NewAchievementCfg, Op::Create, nullptr, kCounts}, // 71
    {T::PetTradeCfg, Op::Create, nullptr, kCounts}, // 72
    {T::MallCfg, Op::Create, nullptr, kCounts}, // 73
    {T::ActiveDayCfg, Op::Create, nullptr, kCounts}, // 74
    {T::FbCfg, Op::Create, nullptr, kCounts}, // 75
    {T::CatchFishCfg, Op::Create, nullptr, kCounts}, // 76
    {T::ShanHaiQiWenCfg, Op::Create, nullptr, kCounts}, // 77
    {T::CPublicTest7DaysCfg, Op::InitUpper, nullptr, kCounts}, // 78
    {T::LifeFameLevelCfg, Op::Init, nullptr, kCounts}, // 79
    {T::QiXiFlowersCfg, Op::Init, nullptr, kCounts}, // 80
    {T::ReturnRewardCfg, Op::Create, nullptr, kCounts}, // 81
    {T::DailyFuZhanCfg, Op::Create, nullptr, kCounts}, // 82
    {T::PrizeSpringFestivalLoginCfg, Op::Create, nullptr, kCounts}, // 83
    {T::CFactionUniqueSkillCfg, Op::Create, nullptr, kCounts}, // 84
    {T::StarAtlasCfg, Op::Create, nullptr, kCounts}, // 85
    {T::CFlyingChessCfg, Op::Create, nullptr, kCounts}, // 86
    {T::PetCampCfg, Op::Create, nullptr, kCounts}, // 87
    {T::OriginalModelCfg, Op::Create, nullptr, kCounts}, // 88
    {T::FlyUpTrialCfg, Op::Create, nullptr, kCounts}, // 89
    {T::CommonFBCfg, Op::Create, nullptr, kCounts}, // 90
    {T::ChuYouCfg, Op::Create, nullptr, kCounts}, // 91
    {T::CNianShouActvCfg, Op::Create, nullptr, kCounts}, // 92
    {T::SpcPetSkillTipsCfg, Op::CreateCfg, nullptr, kIgnored}, // 93
    {T::CGroupAuthorityCfg, Op::Create, nullptr, kCounts}, // 94
    {T::CRiddleGameActvCfg, Op::Create, nullptr, kCounts}, // 95
};

const LoadStep kFullLoad[] = {
    {T::SkillCfg, Op::CreatePath, "GameConfig/csv/Skill.dbc", kCounts}, // 1
    {T::SkillPerformanceCfg, Op::CreatePath, "GameConfig/csv/SkillPerformance.csv", kCounts}, // 2
    {T::EntityPropertyCfg, Op::CreatePath, "GameConfig/csv/Property.csv", kCounts}, // 3
    {T::BiologyTableCfg, Op::CreateStream, nullptr, kCounts}, // 4
    {T::RaceCfg, Op::CreatePath, "GameConfig/csv/Race.csv", kCounts}, // 5
    {T::BattleSceneRandomEventCfg, Op::CreatePath, "GameConfig/csv/BattleRandomEvent.csv", kCounts}, // 6
    {T::BattleDeathPunishCfg, Op::Create, nullptr, kCounts}, // 7
    {T::LogicObjCfg, Op::Create, nullptr, kCounts}, // 8
    {T::QTECfg, Op::CreatePath, "GameConfig/csv/Nuqi.csv", kIgnored}, // 9
    {T::ReturnToCityCfg, Op::Create, nullptr, kCounts}, // 10
    {T::RandomTargetCfg, Op::Create, nullptr, kCounts}, // 11
    {T::ActiveSystemCfg, Op::Create, nullptr, kCounts}, // 12
    {T::ShopSystemCfg, Op::CreateStream, nullptr, kCounts}, // 13
    {T::CNewGuildCfg, Op::Create, nullptr, kCounts}, // 14
    {T::MountCfg, Op::CreatePath, "GameConfig/csv/Mount/Mount.csv", kCounts}, // 15
    {T::LifeSkillCfg, Op::Create, nullptr, kIgnored}, // 16
    {T::MediaGiftCfg, Op::CreateStream, nullptr, kCounts}, // 17
    {T::FirstPunchCfg, Op::CreateStream, nullptr, kCounts}, // 18
    {T::XiuLianCfg, Op::CreatePath, "GameConfig/csv/XiuLianExp.csv", kCounts}, // 19
    {T::MenPaiSkill, Op::Init, nullptr, kIgnored}, // 20
    {T::GoblinCfg, Op::Create, nullptr, kCounts}, // 21
    {T::MonsterRefreshOneCfg, Op::Create, nullptr, kCounts}, // 22
    {T::YaoWanRefreshCfg, Op::Create, nullptr, kCounts}, // 23
    {T::TouLingRefreshCfg, Op::Create, nullptr, kCounts}, // 24
    {T::CommonSkillCfg, Op::CreatePath, "GameConfig/csv/CommonSkill.csv", kCounts}, // 25
    {T::PVPHuoDongCfg, Op::Create, nullptr, kCounts}, // 26
    {T::JijiRulvLingCfg, Op::Create, nullptr, kCounts}, // 27
    {T::MonsterAIMapCfg, Op::Create, nullptr, kCounts}, // 28
    {T::UnionSkillLearnCfg, Op::Create, nullptr, kCounts}, // 29
    {T::Type1MonsterCfg, Op::Create, nullptr, kCounts}, // 30
    {T::UnionQiangDaoCfg, Op::Create, nullptr, kCounts}, // 31
    {T::DongWuBaoHuJiangLiCfg, Op::Create, nullptr, kCounts}, // 32
    {T::SuoYaoTaCfg, Op::InitCfg, nullptr, kCounts}, // 33
    {T::MenPaiRuQingCfg, Op::CreatePath, "GameConfig/csv/MenPaiRuQing/MenPaiRuQing.csv", kCounts}, // 34
    {T::bangPaiYanHuaCfg, Op::Create, nullptr, kCounts}, // 35
    {T::MonsterCfg, Op::Create, nullptr, kCounts}, // 36
    {T::MountSkillCfg, Op::Create, nullptr, kCounts}, // 37
    {T::OpenshopAreaCfg, Op::Create, nullptr, kCounts}, // 38
    {T::MazeSeekGoldCfg, Op::CreatePath, "GameConfig/csv/MazeSeekGold/MazeSeekGold.csv", kCounts}, // 39
    {T::MazeSeekGoldMonsterCfg, Op::CreatePath, "GameConfig/csv/MazeSeekGold/MazeSeekGoldRefresh.csv", kCounts}, // 40
    {T::HuaShowResCfg, Op::CreatePath, "GameConfig/csv/HeadShow/HeadShowRes.csv", kCounts}, // 41
    {T::HuaShowInitCfg, Op::CreatePath, "GameConfig/csv/HeadShow/HeadShowType.csv", kCounts}, // 42
    {T::HandselHuaShowCfg, Op::CreatePath, "GameConfig/csv/HeadShow/HandselHeadShow.csv", kCounts}, // 43
    {T::ChiefDiscipleCfg, Op::CreatePath, "GameConfig/csv/ChiefDisciple/ChiefDisciple.csv", kCounts}, // 44
    {T::MakeSnowManCfg, Op::CreatePath, "GameConfig/csv/Snowman/Snowman.csv", kCounts}, // 45
    {T::ImperialGameCfg, Op::CreatePath, "GameConfig/csv/ImperialGame/ImperialGameShow.csv", kCounts}, // 46
    {T::ChangeShapeCfg, Op::Create, nullptr, kCounts}, // 47
    {T::HolidayGiftCfg, Op::Create, nullptr, kCounts}, // 48
    {T::ThroughPassCfg, Op::Create, nullptr, kCounts}, // 49
    {T::LanternActiveRefreshMonsterCfg, Op::Create, nullptr, kCounts}, // 50
    {T::PetTalentCfg, Op::CreatePath, "GameConfig/csv/PlayerTalent/PetTalent.csv", kCounts}, // 51
    {T::PlayerTalentCfg, Op::CreatePath, "GameConfig/csv/PlayerTalent/PlayerTalent.csv", kCounts}, // 52
    {T::NewPlayerTalentCfg, Op::Create, nullptr, kCounts}, // 53
    {T::CharTalentCfg, Op::CreatePath, "GameConfig/csv/PlayerTalent/CharTalent.csv", kCounts}, // 54
    {T::TalentPointCfg, Op::CreatePath, "GameConfig/csv/PlayerTalent/MissonTalent.csv", kCounts}, // 55
    {T::MiFangCfg, Op::CreatePath, "GameConfig/csv/MiFang/MiFangCfg.csv", kCounts}, // 56
    {T::Prize7DayCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/7DayPrizeCfg.csv", kCounts}, // 57
    {T::PrizeUpGradeCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/PrizeUpGrade.csv", kCounts}, // 58
    {T::PrizeFirstCostCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/FirstCostPrize.csv", kCounts}, // 59
    {T::PrizeBackCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/BackPrize.csv", kCounts}, // 60
    {T::PrizeHolidayCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/HolidayPrize.csv", kCounts}, // 61
    {T::PrizeQianDaoCfg, Op::Create, nullptr, kCounts}, // 62
    {T::PrizeNewServerCfg, Op::Create, nullptr, kCounts}, // 63
    {T::SkillSpeakCfg, Op::CreatePath, "GameConfig/csv/AI/SkillSpeak.csv", kCounts}, // 64
    {T::MonsterSpeakCfg, Op::CreatePath, "GameConfig/csv/AI/monsterSpeak.csv", kCounts}, // 65
    {T::MonsterDivideHpCfg, Op::CreatePath, "GameConfig/csv/AI/monsterDivideHp.csv", kCounts}, // 66
    {T::MonsterChangeModelsCfg, Op::CreatePath, "GameConfig/csv/AI/monsterChangeModel.csv", kCounts}, // 67
    {T::PetSpeakIndexCfg, Op::CreatePath, "GameConfig/csv/AI/petSpeakIndex.csv", kCounts}, // 68
    {T::ComradeCfg, Op::Create, nullptr, kCounts}, // 69
    {T::MenPaiTPassCfg, Op::Create, nullptr, kCounts}, // 70
    {T::TuJianLingQiCfg, Op::CreatePath, "GameConfig/csv/Pet/PetTuJianLingQi.csv", kCounts}, // 71
    {T::PhonePrizeCfg, Op::CreatePath, "GameConfig/csv/ActivePrize/PhonePrize.csv", kCounts}, // 72
    {T::BiaoJvCfg, Op::Create, nullptr, kCounts}, // 73
    {T::AfluentMonsterCfg, Op::Create, nullptr, kCounts}, // 74
    {T::TPKillEnemyCfg, Op::Create, nullptr, kCounts}, // 75
    {T::VegCfg, Op::Create, nullptr, kCounts}, // 76
    {T::UnionGoodsRobCfg, Op::Create, nullptr, kCounts}, // 77
    {T::ProtectAnimalCfg, Op::Create, nullptr, kCounts}, // 78
    {T::MasqueradeCfg, Op::Create, nullptr, kCounts}, // 79
    {T::TeamCfg, Op::Create, nullptr, kCounts}, // 80
    {T::NewAchievementCfg, Op::Create, nullptr, kCounts}, // 81
    {T::PetTradeCfg, Op::Create, nullptr, kCounts}, // 82
    {T::MallCfg, Op::Create, nullptr, kCounts}, // 83
    {T::ActiveDayCfg, Op::Create, nullptr, kCounts}, // 84
    {T::FbCfg, Op::Create, nullptr, kCounts}, // 85
    {T::CatchFishCfg, Op::Create, nullptr, kCounts}, // 86
    {T::ShanHaiQiWenCfg, Op::Create, nullptr, kCounts}, // 87
    {T::ChiYouWarCfg, Op::Create, nullptr, kCounts}, // 88
    {T::WorldCupGuessCfg, Op::Create, nullptr, kCounts}, // 89
    {T::CWorldCupSupportCfg, Op::Create, nullptr, kCounts}, // 90
    {T::LifeFameLevelCfg, Op::Init, nullptr, kCounts}, // 91
    {T::CPublicTest7DaysCfg, Op::InitUpper, nullptr, kCounts}, // 92
    {T::QiXiFlowersCfg, Op::Init, nullptr, kCounts}, // 93
    {T::MidAutumnFestivalCfg, Op::Init, nullptr, kCounts}, // 94
    {T::DailyFuZhanCfg, Op::Create, nullptr, kCounts}, // 95
    {T::ReturnRewardCfg, Op::Create, nullptr, kCounts}, // 96
    {T::HeiLongMieShiCfg, Op::InitCfg, nullptr, kCounts}, // 97
    {T::PrizeSpringFestivalLoginCfg, Op::Create, nullptr, kCounts}, // 98
    {T::HegemonyCfg, Op::Create, nullptr, kCounts}, // 99
    {T::CFactionUniqueSkillCfg, Op::Create, nullptr, kCounts}, // 100
    {T::StarAtlasCfg, Op::Create, nullptr, kCounts}, // 101
    {T::PetCampCfg, Op::Create, nullptr, kCounts}, // 102
    {T::CFlyingChessCfg, Op::Create, nullptr, kCounts}, // 103
    {T::OriginalModelCfg, Op::Create, nullptr, kCounts}, // 104
    {T::FlyUpTrialCfg, Op::Create, nullptr, kCounts}, // 105
    {T::CommonFBCfg, Op::Create, nullptr, kCounts}, // 106
    {T::ChuYouCfg, Op::Create, nullptr, kCounts}, // 107
    {T::JingWuCfg, Op::Create, nullptr, kCounts}, // 108
    {T::CNianShouActvCfg, Op::Create, nullptr, kCounts}, // 109
    {T::CBiWuScoreCfg, Op::Create, nullptr, kCounts}, // 110
    {T::CBeatVasariActvCfg, Op::Create, nullptr, kCounts}, // 111
    {T::CNineHeadBattleCfg, Op::Create, nullptr, kCounts}, // 112
    {T::CHouseSnowManScrawlCfg, Op::Create, nullptr, kCounts}, // 113
    {T::NewYearMonsterCfg, Op::Create, nullptr, kCounts}, // 114
    {T::CGroupAuthorityCfg, Op::Create, nullptr, kCounts}, // 115
    {T::CRiddleGameActvCfg, Op::Create, nullptr, kCounts}, // 116
    {T::SpecialMechaismCfg, Op::Create, nullptr, kCounts}, // 117
};
// clang-format on

const char* const kTableNames[] = {
#define CONFIG_TABLE(Class, Interface, Getter) #Class,
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE
};

} // namespace

std::span<const LoadStep> startupLoadSteps()
{
    return kStartupLoad;
}

std::span<const LoadStep> fullLoadSteps()
{
    return kFullLoad;
}

const char* configTableName(ConfigTableId table)
{
    return kTableNames[static_cast<int>(table)];
}
