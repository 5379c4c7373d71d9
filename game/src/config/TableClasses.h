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
CONFIG_PENDING_TABLE(WorldMapCfg, IWorldMapCfg)
#include "tables/battle/BattleSceneRandomEventCfg.h" // BattleSceneRandomEventCfg
CONFIG_PENDING_TABLE(BattleDeathPunishCfg, IBattleDeathPunishCfg)
#include "tables/logicobj/LogicObjCfg.h" // LogicObjCfg
CONFIG_PENDING_TABLE(MouseInfoCfg, IMouseInfoCfg)
CONFIG_PENDING_TABLE(QTECfg, IQTECfg)
CONFIG_PENDING_TABLE(LoadingCfg, ILoadingCfg)
CONFIG_PENDING_TABLE(RandNameCfg, IRandNameCfg)
CONFIG_PENDING_TABLE(ReturnToCityCfg, IReturnToCityCfg)
#include "tables/mission/RandomTargetCfg.h" // RandomTargetCfg
CONFIG_PENDING_TABLE(ActiveSystemCfg, IActiveSystemCfg)
#include "tables/shop/ShopSystemCfg.h" // ShopSystemCfg
CONFIG_PENDING_TABLE(BattleHelpCfg, IBattleHelpUI)
CONFIG_PENDING_TABLE(CNewGuildCfg, INewGuildCfg)
#include "tables/mount/MountCfg.h" // MountCfg
CONFIG_PENDING_TABLE(FormulaCfg, IFormulaCfg)
CONFIG_PENDING_TABLE(LifeSkillExpCfg, ILifeSkillExpCfg)
CONFIG_PENDING_TABLE(LifeSkillCfg, ILifeSkillCfg)
CONFIG_PENDING_TABLE(MediaGiftCfg, IMediaGiftCfg)
CONFIG_PENDING_TABLE(FirstPunchCfg, IFirstPunchCfg)
CONFIG_PENDING_TABLE(XiuLianCfg, IXiuLianCfg)
#include "tables/skill/MenPaiSkill.h" // MenPaiSkill
CONFIG_PENDING_TABLE(GoblinCfg, IGoblinCfg)
CONFIG_PENDING_TABLE(MonsterRefreshOneCfg, IMonsterRefreshOneCfg)
CONFIG_PENDING_TABLE(YaoWanRefreshCfg, IYaoWanRefreshCfg)
CONFIG_PENDING_TABLE(TouLingRefreshCfg, ITouLingRefreshCfg)
CONFIG_PENDING_TABLE(CommonSkillCfg, ICommonSkillCfg)
CONFIG_PENDING_TABLE(PVPHuoDongCfg, IPVPHuoDongCfg)
CONFIG_PENDING_TABLE(JijiRulvLingCfg, IJijiRulvLingCfg)
CONFIG_PENDING_TABLE(SuoYaoTaCfg, ISuoYaoTa)
#include "tables/biology/MonsterAIMapCfg.h" // MonsterAIMapCfg
CONFIG_PENDING_TABLE(UnionSkillLearnCfg, IUnionSkillLearnCfg)
CONFIG_PENDING_TABLE(Type1MonsterCfg, IType1MonsterCfg)
CONFIG_PENDING_TABLE(UnionQiangDaoCfg, IUnionQiangDaoCfg)
CONFIG_PENDING_TABLE(menPaiDes, IMenPaiDes)
CONFIG_PENDING_TABLE(DongWuBaoHuJiangLiCfg, IDongWuBaoHuJiangLiCfg)
CONFIG_PENDING_TABLE(MenPaiRuQingCfg, IMenPaiRuQingCfg)
CONFIG_PENDING_TABLE(bangPaiYanHuaCfg, IBangPaiYanHuaCfg)
CONFIG_PENDING_TABLE(MonsterCfg, IMonsterCfg)
CONFIG_PENDING_TABLE(MountSkillCfg, IMountSkillCfg)
CONFIG_PENDING_TABLE(OpenshopAreaCfg, IOpenshopAreaCfg)
CONFIG_PENDING_TABLE(MazeSeekGoldCfg, IMazeSeekGoldCfg)
CONFIG_PENDING_TABLE(MazeSeekGoldMonsterCfg, IMazeSeekGoldMonsterCfg)
CONFIG_PENDING_TABLE(ChiefDiscipleCfg, IChiefDiscipleCfg)
CONFIG_PENDING_TABLE(MakeSnowManCfg, IMakeSnowManCfg)
CONFIG_PENDING_TABLE(ImperialGameCfg, IImperialGameCfg)
CONFIG_PENDING_TABLE(HuaShowResCfg, IHuaShowResCfg)
CONFIG_PENDING_TABLE(HuaShowInitCfg, IHuaShowInitCfg)
CONFIG_PENDING_TABLE(HandselHuaShowCfg, IHandselHuaShowCfg)
CONFIG_PENDING_TABLE(ChangeShapeCfg, IChangeShapeCfg)
CONFIG_PENDING_TABLE(HolidayGiftCfg, IHolidayGiftCfg)
CONFIG_PENDING_TABLE(ThroughPassCfg, IThroughPassCfg)
CONFIG_PENDING_TABLE(LanternActiveRefreshMonsterCfg, ILanternActiveRefreshMonsterCfg)
CONFIG_PENDING_TABLE(ExchangeGoodsCfg, IExchangeGoodsCfg)
CONFIG_PENDING_TABLE(FastPathCfg, IFastPathCfg)
#include "tables/talent/TalentCfg.h" // PetTalentCfg
CONFIG_PENDING_TABLE(ActivePrizeCfg, IActivePrizeCfg)
#include "tables/talent/TalentCfg.h" // PlayerTalentCfg
CONFIG_PENDING_TABLE(NewPlayerTalentCfg, INewPlayerTalentCfg)
CONFIG_PENDING_TABLE(CharTalentCfg, ICharTalentCfg)
CONFIG_PENDING_TABLE(TalentPointCfg, ITalentPointCfg)
CONFIG_PENDING_TABLE(MiFangCfg, IMiFangCfg)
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
CONFIG_PENDING_TABLE(ProtectAnimalCfg, IProtectAnimalCfg)
CONFIG_PENDING_TABLE(MasqueradeCfg, IMasqueradeCfg)
#include "tables/team/TeamCfg.h" // TeamCfg
CONFIG_PENDING_TABLE(NewAchievementCfg, INewAchievementCfg)
CONFIG_PENDING_TABLE(PetTradeCfg, IPetTradeCfg)
#include "tables/mall/MallCfg.h" // MallCfg
CONFIG_PENDING_TABLE(ActiveDayCfg, IActiveDayCfg)
CONFIG_PENDING_TABLE(FbCfg, IFbCfg)
CONFIG_PENDING_TABLE(CatchFishCfg, ICatchFishCfg)
CONFIG_PENDING_TABLE(PhonePrizeCfg, IPhonePrizeCfg)
CONFIG_PENDING_TABLE(ChiYouWarCfg, IChiYouWarCfg)
CONFIG_PENDING_TABLE(ShanHaiQiWenCfg, IShanHaiQiWenCfg)
CONFIG_PENDING_TABLE_ALONE(WorldCupGuessCfg)
CONFIG_PENDING_TABLE_ALONE(CWorldCupSupportCfg)
CONFIG_PENDING_TABLE_ALONE(CPublicTest7DaysCfg)
CONFIG_PENDING_TABLE(LifeFameLevelCfg, ILifeFameLevelCfg)
CONFIG_PENDING_TABLE(MountShoutCfg, IMountShoutCfg)
CONFIG_PENDING_TABLE(QiXiFlowersCfg, IQiXiFlowersCfg)
CONFIG_PENDING_TABLE(MidAutumnFestivalCfg, IMidAutumnFestivalCfg)
CONFIG_PENDING_TABLE(DailyFuZhanCfg, IDailyFuZhanCfg)
CONFIG_PENDING_TABLE(ReturnRewardCfg, IReturnRewardCfg)
CONFIG_PENDING_TABLE(HeiLongMieShiCfg, IHeiLongMieShiCfg)
CONFIG_PENDING_TABLE(PrizeSpringFestivalLoginCfg, IPrizeSpringFestivalLoginCfg)
CONFIG_PENDING_TABLE(HegemonyCfg, IHegemonyCfg)
CONFIG_PENDING_TABLE(StarAtlasCfg, IStarAtlasCfg)
CONFIG_PENDING_TABLE(CFactionUniqueSkillCfg, IFactionUniqueSkillCfg)
CONFIG_PENDING_TABLE(CFlyingChessCfg, IFlyingChessCfg)
CONFIG_PENDING_TABLE(PetCampCfg, IPetCampCfg)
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
CONFIG_PENDING_TABLE(NewYearMonsterCfg, INewYearMonsterCfg)
#include "tables/group/CGroupAuthorityCfg.h" // CGroupAuthorityCfg
CONFIG_PENDING_TABLE(CRiddleGameActvCfg, IRiddleGameActvCfg)
CONFIG_PENDING_TABLE(SpecialMechaismCfg, ISpecialMechaismCfg)
// clang-format on
