// The class of every table of the manager, in member order: the include of its header, or, for a table not
// built yet, its CONFIG_PENDING_TABLE line. Building a table changes exactly its own line here.
#pragma once

#include "config/PendingTable.h"

// clang-format off
#include "tables/skill/SkillCfg.h" // SkillCfg
#include "tables/skill/SkillSideTables.h" // SkillIconGrayCfg
#include "tables/skill/SkillSideTables.h" // ModelNotMoveCfg
#include "tables/skill/SkillSideTables.h" // ModelNewPerformanceCfg
#include "tables/skill/SkillSideTables.h" // ModelSkillPerformanceCfg
#include "tables/skill/SkillPerformanceCfg.h" // SkillPerformanceCfg
#include "tables/skill/SkillPerformanceCfg.h" // ModelAttackEffectCfg
#include "tables/property/EntityPropertyCfg.h" // EntityPropertyCfg
CONFIG_PENDING_TABLE(SkillSpeakCfg, ISkillSpeakCfg)
CONFIG_PENDING_TABLE(MonsterSpeakCfg, IMonsterSpeakCfg)
CONFIG_PENDING_TABLE(MonsterDivideHpCfg, IMonsterDivideHpCfg)
CONFIG_PENDING_TABLE(MonsterChangeModelsCfg, IMonsterChangeModelsCfg)
CONFIG_PENDING_TABLE(PetSpeakIndexCfg, IPetSpeakIndexCfg)
#include "tables/comrade/ComradeCfg.h" // ComradeCfg
#include "tables/biology/BiologyTableCfg.h" // BiologyTableCfg
#include "tables/race/RaceCfg.h" // RaceCfg
CONFIG_PENDING_TABLE(CameraPosInfoCfg, ICameraPosInfoCfg)
CONFIG_PENDING_TABLE(CreateeActorMovementCfg, ICreateeActorMovementCfg)
CONFIG_PENDING_TABLE(CareerInfoWhenCreateCfg, ICareerInfoWhenCreateCfg)
CONFIG_PENDING_TABLE(DifferentWeaponCfg, IDifferentWeaponCfg)
CONFIG_PENDING_TABLE(UIEffectCfg, IUIEffectCfg)
#include "tables/world/WorldMapCfg.h" // WorldMapCfg
#include "tables/battle/BattleSceneRandomEventCfg.h" // BattleSceneRandomEventCfg
CONFIG_PENDING_TABLE(BattleDeathPunishCfg, IBattleDeathPunishCfg)
#include "tables/logicobj/LogicObjCfg.h" // LogicObjCfg
CONFIG_PENDING_TABLE(MouseInfoCfg, IMouseInfoCfg)
CONFIG_PENDING_TABLE(QTECfg, IQTECfg)
#include "tables/world/LoadingCfg.h" // LoadingCfg
CONFIG_PENDING_TABLE(RandNameCfg, IRandNameCfg)
#include "tables/world/WorldMapCfg.h" // ReturnToCityCfg
#include "tables/mission/RandomTargetCfg.h" // RandomTargetCfg
CONFIG_PENDING_TABLE(ActiveSystemCfg, IActiveSystemCfg)
#include "tables/shop/ShopSystemCfg.h" // ShopSystemCfg
CONFIG_PENDING_TABLE(BattleHelpCfg, IBattleHelpUI)
CONFIG_PENDING_TABLE(CNewGuildCfg, INewGuildCfg)
#include "tables/mount/MountCfg.h" // MountCfg
#include "tables/lifeskill/LifeSkillCfg.h" // FormulaCfg
CONFIG_PENDING_TABLE(LifeSkillExpCfg, ILifeSkillExpCfg)
#include "tables/lifeskill/LifeSkillCfg.h" // LifeSkillCfg
CONFIG_PENDING_TABLE(MediaGiftCfg, IMediaGiftCfg)
CONFIG_PENDING_TABLE(FirstPunchCfg, IFirstPunchCfg)
CONFIG_PENDING_TABLE(XiuLianCfg, IXiuLianCfg)
#include "tables/skill/MenPaiSkill.h" // MenPaiSkill
CONFIG_PENDING_TABLE(GoblinCfg, IGoblinCfg)
#include "tables/activity/MonsterRefreshOneCfg.h" // MonsterRefreshOneCfg
CONFIG_PENDING_TABLE(YaoWanRefreshCfg, IYaoWanRefreshCfg)
CONFIG_PENDING_TABLE(TouLingRefreshCfg, ITouLingRefreshCfg)
#include "tables/skill/CommonSkillCfg.h" // CommonSkillCfg
CONFIG_PENDING_TABLE(PVPHuoDongCfg, IPVPHuoDongCfg)
#include "tables/activity/JijiRulvLingCfg.h" // JijiRulvLingCfg
CONFIG_PENDING_TABLE(SuoYaoTaCfg, ISuoYaoTa)
#include "tables/biology/MonsterAIMapCfg.h" // MonsterAIMapCfg
#include "tables/guild/UnionSkillLearnCfg.h" // UnionSkillLearnCfg
CONFIG_PENDING_TABLE(Type1MonsterCfg, IType1MonsterCfg)
#include "tables/guild/GuildActivityCfg.h" // UnionQiangDaoCfg
#include "tables/skill/CommonSkillCfg.h" // menPaiDes
#include "tables/activity/DongWuBaoHuJiangLiCfg.h" // DongWuBaoHuJiangLiCfg
#include "tables/guild/GuildActivityCfg.h" // MenPaiRuQingCfg
#include "tables/guild/GuildActivityCfg.h" // bangPaiYanHuaCfg
CONFIG_PENDING_TABLE(MonsterCfg, IMonsterCfg)
#include "tables/mount/MountSkillCfg.h" // MountSkillCfg
#include "tables/world/WorldMapCfg.h" // OpenshopAreaCfg
#include "tables/activity/MazeSeekGoldCfg.h" // MazeSeekGoldCfg
#include "tables/activity/MazeSeekGoldCfg.h" // MazeSeekGoldMonsterCfg
#include "tables/pet/ChiefDiscipleCfg.h" // ChiefDiscipleCfg
#include "tables/activity/MakeSnowManCfg.h" // MakeSnowManCfg
#include "tables/activity/ImperialGameCfg.h" // ImperialGameCfg
CONFIG_PENDING_TABLE(HuaShowResCfg, IHuaShowResCfg)
CONFIG_PENDING_TABLE(HuaShowInitCfg, IHuaShowInitCfg)
CONFIG_PENDING_TABLE(HandselHuaShowCfg, IHandselHuaShowCfg)
#include "tables/activity/ChangeShapeCfg.h" // ChangeShapeCfg
CONFIG_PENDING_TABLE(HolidayGiftCfg, IHolidayGiftCfg)
CONFIG_PENDING_TABLE(ThroughPassCfg, IThroughPassCfg)
CONFIG_PENDING_TABLE(LanternActiveRefreshMonsterCfg, ILanternActiveRefreshMonsterCfg)
#include "tables/lifeskill/LifeSkillCfg.h" // ExchangeGoodsCfg
CONFIG_PENDING_TABLE(FastPathCfg, IFastPathCfg)
#include "tables/talent/TalentCfg.h" // PetTalentCfg
CONFIG_PENDING_TABLE(ActivePrizeCfg, IActivePrizeCfg)
#include "tables/talent/TalentCfg.h" // PlayerTalentCfg
#include "tables/talent/TalentTables.h" // NewPlayerTalentCfg
#include "tables/talent/TalentTables.h" // CharTalentCfg
#include "tables/talent/TalentTables.h" // TalentPointCfg
#include "tables/activity/MiFangCfg.h" // MiFangCfg
CONFIG_PENDING_TABLE(Prize7DayCfg, I7DayPrizeCfg)
CONFIG_PENDING_TABLE(PrizeQianDaoCfg, IPrizeQianDaoCfg)
CONFIG_PENDING_TABLE(PrizeNewServerCfg, IPrizeNewServerCfg)
CONFIG_PENDING_TABLE(PrizeUpGradeCfg, IPrizeUpGradeCfg)
CONFIG_PENDING_TABLE(PrizeFirstCostCfg, IPrizeFirstCostCfg)
CONFIG_PENDING_TABLE(PrizeBackCfg, IPrizeBackCfg)
CONFIG_PENDING_TABLE(PrizeHolidayCfg, IPrizeHolidayCfg)
CONFIG_PENDING_TABLE(MenPaiTPassCfg, IMenPaiTPassCfg)
CONFIG_PENDING_TABLE(TuJianLingQiCfg, ITuJianLingQiCfg)
CONFIG_PENDING_TABLE(BiaoJvCfg, IBiaoJvCfg)
CONFIG_PENDING_TABLE(AfluentMonsterCfg, IAfluentMonsterCfg)
CONFIG_PENDING_TABLE(TPKillEnemyCfg, ITPKillEnemyCfg)
CONFIG_PENDING_TABLE(VegCfg, IVegCfg)
CONFIG_PENDING_TABLE(UnionGoodsRobCfg, IUnionGoodsRobCfg)
#include "tables/activity/ProtectAnimalCfg.h" // ProtectAnimalCfg
CONFIG_PENDING_TABLE(MasqueradeCfg, IMasqueradeCfg)
#include "tables/team/TeamCfg.h" // TeamCfg
CONFIG_PENDING_TABLE(NewAchievementCfg, INewAchievementCfg)
#include "tables/pet/PetTradeCfg.h" // PetTradeCfg
#include "tables/mall/MallCfg.h" // MallCfg
CONFIG_PENDING_TABLE(ActiveDayCfg, IActiveDayCfg)
CONFIG_PENDING_TABLE(FbCfg, IFbCfg)
CONFIG_PENDING_TABLE(CatchFishCfg, ICatchFishCfg)
CONFIG_PENDING_TABLE(PhonePrizeCfg, IPhonePrizeCfg)
#include "tables/activity/ChiYouWarCfg.h" // ChiYouWarCfg
#include "tables/activity/ShanHaiQiWenCfg.h" // ShanHaiQiWenCfg
CONFIG_PENDING_TABLE_ALONE(WorldCupGuessCfg)
CONFIG_PENDING_TABLE_ALONE(CWorldCupSupportCfg)
CONFIG_PENDING_TABLE_ALONE(CPublicTest7DaysCfg)
CONFIG_PENDING_TABLE(LifeFameLevelCfg, ILifeFameLevelCfg)
CONFIG_PENDING_TABLE(MountShoutCfg, IMountShoutCfg)
#include "tables/activity/FestivalCfg.h" // QiXiFlowersCfg
#include "tables/activity/FestivalCfg.h" // MidAutumnFestivalCfg
#include "tables/activity/DailyFuZhanCfg.h" // DailyFuZhanCfg
CONFIG_PENDING_TABLE(ReturnRewardCfg, IReturnRewardCfg)
CONFIG_PENDING_TABLE(HeiLongMieShiCfg, IHeiLongMieShiCfg)
CONFIG_PENDING_TABLE(PrizeSpringFestivalLoginCfg, IPrizeSpringFestivalLoginCfg)
#include "tables/activity/HegemonyCfg.h" // HegemonyCfg
#include "tables/activity/StarAtlasCfg.h" // StarAtlasCfg
CONFIG_PENDING_TABLE(CFactionUniqueSkillCfg, IFactionUniqueSkillCfg)
CONFIG_PENDING_TABLE(CFlyingChessCfg, IFlyingChessCfg)
#include "tables/activity/PetCampCfg.h" // PetCampCfg
CONFIG_PENDING_TABLE(OriginalModelCfg, IOriginalModelCfg)
CONFIG_PENDING_TABLE(FlyUpTrialCfg, IFlyUpTrialCfg)
CONFIG_PENDING_TABLE(CommonFBCfg, ICommonFBCfg)
CONFIG_PENDING_TABLE(ChuYouCfg, IChuYouCfg)
CONFIG_PENDING_TABLE(JingWuCfg, IJingWuCfg)
CONFIG_PENDING_TABLE(CNianShouActvCfg, INianShouActvCfg)
#include "tables/skill/SkillSideTables.h" // SpcPetSkillTipsCfg
CONFIG_PENDING_TABLE(CBiWuScoreCfg, IBiWuScoreCfg)
CONFIG_PENDING_TABLE(CBeatVasariActvCfg, IBeatVasariActvCfg)
CONFIG_PENDING_TABLE(CNineHeadBattleCfg, INineHeadBattleCfg)
CONFIG_PENDING_TABLE(CHouseSnowManScrawlCfg, IHouseSnowManScrawlCfg)
#include "tables/activity/FestivalCfg.h" // NewYearMonsterCfg
#include "tables/group/CGroupAuthorityCfg.h" // CGroupAuthorityCfg
CONFIG_PENDING_TABLE(CRiddleGameActvCfg, IRiddleGameActvCfg)
#include "tables/activity/SpecialMechaismCfg.h" // SpecialMechaismCfg
// clang-format on
