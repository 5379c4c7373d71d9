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
#include "tables/speech/SkillSpeakCfg.h" // SkillSpeakCfg
#include "tables/speech/SkillSpeakCfg.h" // MonsterSpeakCfg
#include "tables/speech/SkillSpeakCfg.h" // MonsterDivideHpCfg
#include "tables/speech/SkillSpeakCfg.h" // MonsterChangeModelsCfg
#include "tables/speech/SkillSpeakCfg.h" // PetSpeakIndexCfg
#include "tables/comrade/ComradeCfg.h" // ComradeCfg
#include "tables/biology/BiologyTableCfg.h" // BiologyTableCfg
#include "tables/race/RaceCfg.h" // RaceCfg
#include "tables/creation/CameraPosInfoCfg.h" // CameraPosInfoCfg
#include "tables/creation/CreateeActorMovementCfg.h" // CreateeActorMovementCfg
#include "tables/creation/CareerInfoWhenCreateCfg.h" // CareerInfoWhenCreateCfg
#include "tables/creation/DifferentWeaponCfg.h" // DifferentWeaponCfg
#include "tables/creation/UIEffectCfg.h" // UIEffectCfg
CONFIG_PENDING_TABLE(WorldMapCfg, IWorldMapCfg)
#include "tables/battle/BattleSceneRandomEventCfg.h" // BattleSceneRandomEventCfg
#include "tables/battle/BattleSmallTables.h" // BattleDeathPunishCfg
#include "tables/logicobj/LogicObjCfg.h" // LogicObjCfg
#include "tables/ui/MouseInfoCfg.h" // MouseInfoCfg
#include "tables/battle/BattleSmallTables.h" // QTECfg
CONFIG_PENDING_TABLE(LoadingCfg, ILoadingCfg)
#include "tables/creation/RandNameCfg.h" // RandNameCfg
CONFIG_PENDING_TABLE(ReturnToCityCfg, IReturnToCityCfg)
#include "tables/mission/RandomTargetCfg.h" // RandomTargetCfg
#include "tables/activity/ActiveSystemCfg.h" // ActiveSystemCfg
#include "tables/shop/ShopSystemCfg.h" // ShopSystemCfg
CONFIG_PENDING_TABLE(BattleHelpCfg, IBattleHelpUI)
CONFIG_PENDING_TABLE(CNewGuildCfg, INewGuildCfg)
#include "tables/mount/MountCfg.h" // MountCfg
CONFIG_PENDING_TABLE(FormulaCfg, IFormulaCfg)
#include "tables/xiulian/XiuLianCfg.h" // LifeSkillExpCfg
CONFIG_PENDING_TABLE(LifeSkillCfg, ILifeSkillCfg)
CONFIG_PENDING_TABLE(MediaGiftCfg, IMediaGiftCfg)
CONFIG_PENDING_TABLE(FirstPunchCfg, IFirstPunchCfg)
#include "tables/xiulian/XiuLianCfg.h" // XiuLianCfg
#include "tables/skill/MenPaiSkill.h" // MenPaiSkill
#include "tables/goblin/GoblinCfg.h" // GoblinCfg
CONFIG_PENDING_TABLE(MonsterRefreshOneCfg, IMonsterRefreshOneCfg)
#include "tables/goblin/GoblinCfg.h" // YaoWanRefreshCfg
#include "tables/goblin/GoblinCfg.h" // TouLingRefreshCfg
CONFIG_PENDING_TABLE(CommonSkillCfg, ICommonSkillCfg)
#include "tables/activity/PVPHuoDongCfg.h" // PVPHuoDongCfg
CONFIG_PENDING_TABLE(JijiRulvLingCfg, IJijiRulvLingCfg)
CONFIG_PENDING_TABLE(SuoYaoTaCfg, ISuoYaoTa)
#include "tables/biology/MonsterAIMapCfg.h" // MonsterAIMapCfg
CONFIG_PENDING_TABLE(UnionSkillLearnCfg, IUnionSkillLearnCfg)
#include "tables/goblin/GoblinCfg.h" // Type1MonsterCfg
CONFIG_PENDING_TABLE(UnionQiangDaoCfg, IUnionQiangDaoCfg)
CONFIG_PENDING_TABLE(menPaiDes, IMenPaiDes)
CONFIG_PENDING_TABLE(DongWuBaoHuJiangLiCfg, IDongWuBaoHuJiangLiCfg)
CONFIG_PENDING_TABLE(MenPaiRuQingCfg, IMenPaiRuQingCfg)
CONFIG_PENDING_TABLE(bangPaiYanHuaCfg, IBangPaiYanHuaCfg)
#include "tables/monster/MonsterCfg.h" // MonsterCfg
CONFIG_PENDING_TABLE(MountSkillCfg, IMountSkillCfg)
CONFIG_PENDING_TABLE(OpenshopAreaCfg, IOpenshopAreaCfg)
CONFIG_PENDING_TABLE(MazeSeekGoldCfg, IMazeSeekGoldCfg)
CONFIG_PENDING_TABLE(MazeSeekGoldMonsterCfg, IMazeSeekGoldMonsterCfg)
CONFIG_PENDING_TABLE(ChiefDiscipleCfg, IChiefDiscipleCfg)
CONFIG_PENDING_TABLE(MakeSnowManCfg, IMakeSnowManCfg)
CONFIG_PENDING_TABLE(ImperialGameCfg, IImperialGameCfg)
#include "tables/huashow/HuaShowCfg.h" // HuaShowResCfg
#include "tables/huashow/HuaShowCfg.h" // HuaShowInitCfg
#include "tables/huashow/HuaShowCfg.h" // HandselHuaShowCfg
CONFIG_PENDING_TABLE(ChangeShapeCfg, IChangeShapeCfg)
#include "tables/prize/HolidayGiftCfg.h" // HolidayGiftCfg
CONFIG_PENDING_TABLE(ThroughPassCfg, IThroughPassCfg)
#include "tables/activity/ActiveSystemCfg.h" // LanternActiveRefreshMonsterCfg
CONFIG_PENDING_TABLE(ExchangeGoodsCfg, IExchangeGoodsCfg)
#include "tables/goblin/GoblinCfg.h" // FastPathCfg
#include "tables/talent/TalentCfg.h" // PetTalentCfg
#include "tables/prize/ActivePrizeCfg.h" // ActivePrizeCfg
#include "tables/talent/TalentCfg.h" // PlayerTalentCfg
CONFIG_PENDING_TABLE(NewPlayerTalentCfg, INewPlayerTalentCfg)
CONFIG_PENDING_TABLE(CharTalentCfg, ICharTalentCfg)
CONFIG_PENDING_TABLE(TalentPointCfg, ITalentPointCfg)
CONFIG_PENDING_TABLE(MiFangCfg, IMiFangCfg)
#include "tables/prize/Prize7DayCfg.h" // Prize7DayCfg
#include "tables/prize/PrizeQianDaoCfg.h" // PrizeQianDaoCfg
#include "tables/prize/PrizeQianDaoCfg.h" // PrizeNewServerCfg
#include "tables/prize/Prize7DayCfg.h" // PrizeUpGradeCfg
#include "tables/prize/Prize7DayCfg.h" // PrizeFirstCostCfg
#include "tables/prize/PrizeBackCfg.h" // PrizeBackCfg
#include "tables/prize/PrizeHolidayCfg.h" // PrizeHolidayCfg
CONFIG_PENDING_TABLE(MenPaiTPassCfg, IMenPaiTPassCfg)
#include "tables/prize/ActivePrizeCfg.h" // TuJianLingQiCfg
CONFIG_PENDING_TABLE(BiaoJvCfg, IBiaoJvCfg)
#include "tables/monster/AfluentMonsterCfg.h" // AfluentMonsterCfg
CONFIG_PENDING_TABLE(TPKillEnemyCfg, ITPKillEnemyCfg)
CONFIG_PENDING_TABLE(VegCfg, IVegCfg)
CONFIG_PENDING_TABLE(UnionGoodsRobCfg, IUnionGoodsRobCfg)
CONFIG_PENDING_TABLE(ProtectAnimalCfg, IProtectAnimalCfg)
CONFIG_PENDING_TABLE(MasqueradeCfg, IMasqueradeCfg)
#include "tables/team/TeamCfg.h" // TeamCfg
CONFIG_PENDING_TABLE(NewAchievementCfg, INewAchievementCfg)
CONFIG_PENDING_TABLE(PetTradeCfg, IPetTradeCfg)
#include "tables/mall/MallCfg.h" // MallCfg
#include "tables/prize/ActivePrizeCfg.h" // ActiveDayCfg
#include "tables/dungeon/FbCfg.h" // FbCfg
CONFIG_PENDING_TABLE(CatchFishCfg, ICatchFishCfg)
#include "tables/prize/Prize7DayCfg.h" // PhonePrizeCfg
CONFIG_PENDING_TABLE(ChiYouWarCfg, IChiYouWarCfg)
CONFIG_PENDING_TABLE(ShanHaiQiWenCfg, IShanHaiQiWenCfg)
#include "tables/activity/WorldCupGuessCfg.h" // WorldCupGuessCfg
#include "tables/activity/WorldCupGuessCfg.h" // CWorldCupSupportCfg
CONFIG_PENDING_TABLE_ALONE(CPublicTest7DaysCfg)
CONFIG_PENDING_TABLE(LifeFameLevelCfg, ILifeFameLevelCfg)
CONFIG_PENDING_TABLE(MountShoutCfg, IMountShoutCfg)
CONFIG_PENDING_TABLE(QiXiFlowersCfg, IQiXiFlowersCfg)
CONFIG_PENDING_TABLE(MidAutumnFestivalCfg, IMidAutumnFestivalCfg)
CONFIG_PENDING_TABLE(DailyFuZhanCfg, IDailyFuZhanCfg)
CONFIG_PENDING_TABLE(ReturnRewardCfg, IReturnRewardCfg)
CONFIG_PENDING_TABLE(HeiLongMieShiCfg, IHeiLongMieShiCfg)
#include "tables/prize/PrizeHolidayCfg.h" // PrizeSpringFestivalLoginCfg
CONFIG_PENDING_TABLE(HegemonyCfg, IHegemonyCfg)
CONFIG_PENDING_TABLE(StarAtlasCfg, IStarAtlasCfg)
#include "tables/skill/CFactionUniqueSkillCfg.h" // CFactionUniqueSkillCfg
#include "tables/minigame/CFlyingChessCfg.h" // CFlyingChessCfg
CONFIG_PENDING_TABLE(PetCampCfg, IPetCampCfg)
#include "tables/model/OriginalModelCfg.h" // OriginalModelCfg
#include "tables/dungeon/FlyUpTrialCfg.h" // FlyUpTrialCfg
#include "tables/dungeon/CommonFBCfg.h" // CommonFBCfg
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
