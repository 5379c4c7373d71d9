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
#include "tables/world/WorldMapCfg.h" // WorldMapCfg
#include "tables/battle/BattleSceneRandomEventCfg.h" // BattleSceneRandomEventCfg
#include "tables/battle/BattleSmallTables.h" // BattleDeathPunishCfg
#include "tables/logicobj/LogicObjCfg.h" // LogicObjCfg
#include "tables/ui/MouseInfoCfg.h" // MouseInfoCfg
#include "tables/battle/BattleSmallTables.h" // QTECfg
#include "tables/world/LoadingCfg.h" // LoadingCfg
#include "tables/creation/RandNameCfg.h" // RandNameCfg
#include "tables/world/WorldMapCfg.h" // ReturnToCityCfg
#include "tables/mission/RandomTargetCfg.h" // RandomTargetCfg
#include "tables/activity/ActiveSystemCfg.h" // ActiveSystemCfg
#include "tables/shop/ShopSystemCfg.h" // ShopSystemCfg
CONFIG_PENDING_TABLE(BattleHelpCfg, IBattleHelpUI)
CONFIG_PENDING_TABLE(CNewGuildCfg, INewGuildCfg)
#include "tables/mount/MountCfg.h" // MountCfg
#include "tables/lifeskill/LifeSkillCfg.h" // FormulaCfg
#include "tables/xiulian/XiuLianCfg.h" // LifeSkillExpCfg
#include "tables/lifeskill/LifeSkillCfg.h" // LifeSkillCfg
CONFIG_PENDING_TABLE(MediaGiftCfg, IMediaGiftCfg)
CONFIG_PENDING_TABLE(FirstPunchCfg, IFirstPunchCfg)
#include "tables/xiulian/XiuLianCfg.h" // XiuLianCfg
#include "tables/skill/MenPaiSkill.h" // MenPaiSkill
#include "tables/goblin/GoblinCfg.h" // GoblinCfg
#include "tables/activity/MonsterRefreshOneCfg.h" // MonsterRefreshOneCfg
#include "tables/goblin/GoblinCfg.h" // YaoWanRefreshCfg
#include "tables/goblin/GoblinCfg.h" // TouLingRefreshCfg
#include "tables/skill/CommonSkillCfg.h" // CommonSkillCfg
#include "tables/activity/PVPHuoDongCfg.h" // PVPHuoDongCfg
#include "tables/activity/JijiRulvLingCfg.h" // JijiRulvLingCfg
CONFIG_PENDING_TABLE(SuoYaoTaCfg, ISuoYaoTa)
#include "tables/biology/MonsterAIMapCfg.h" // MonsterAIMapCfg
#include "tables/guild/UnionSkillLearnCfg.h" // UnionSkillLearnCfg
#include "tables/goblin/GoblinCfg.h" // Type1MonsterCfg
#include "tables/guild/GuildActivityCfg.h" // UnionQiangDaoCfg
#include "tables/skill/CommonSkillCfg.h" // menPaiDes
#include "tables/activity/DongWuBaoHuJiangLiCfg.h" // DongWuBaoHuJiangLiCfg
#include "tables/guild/GuildActivityCfg.h" // MenPaiRuQingCfg
#include "tables/guild/GuildActivityCfg.h" // bangPaiYanHuaCfg
#include "tables/monster/MonsterCfg.h" // MonsterCfg
#include "tables/mount/MountSkillCfg.h" // MountSkillCfg
#include "tables/world/WorldMapCfg.h" // OpenshopAreaCfg
#include "tables/activity/MazeSeekGoldCfg.h" // MazeSeekGoldCfg
#include "tables/activity/MazeSeekGoldCfg.h" // MazeSeekGoldMonsterCfg
#include "tables/pet/ChiefDiscipleCfg.h" // ChiefDiscipleCfg
#include "tables/activity/MakeSnowManCfg.h" // MakeSnowManCfg
#include "tables/activity/ImperialGameCfg.h" // ImperialGameCfg
#include "tables/huashow/HuaShowCfg.h" // HuaShowResCfg
#include "tables/huashow/HuaShowCfg.h" // HuaShowInitCfg
#include "tables/huashow/HuaShowCfg.h" // HandselHuaShowCfg
#include "tables/activity/ChangeShapeCfg.h" // ChangeShapeCfg
#include "tables/prize/HolidayGiftCfg.h" // HolidayGiftCfg
CONFIG_PENDING_TABLE(ThroughPassCfg, IThroughPassCfg)
#include "tables/activity/ActiveSystemCfg.h" // LanternActiveRefreshMonsterCfg
#include "tables/lifeskill/LifeSkillCfg.h" // ExchangeGoodsCfg
#include "tables/goblin/GoblinCfg.h" // FastPathCfg
#include "tables/talent/TalentCfg.h" // PetTalentCfg
#include "tables/prize/ActivePrizeCfg.h" // ActivePrizeCfg
#include "tables/talent/TalentCfg.h" // PlayerTalentCfg
#include "tables/talent/TalentTables.h" // NewPlayerTalentCfg
#include "tables/talent/TalentTables.h" // CharTalentCfg
#include "tables/talent/TalentTables.h" // TalentPointCfg
#include "tables/activity/MiFangCfg.h" // MiFangCfg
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
#include "tables/activity/ProtectAnimalCfg.h" // ProtectAnimalCfg
CONFIG_PENDING_TABLE(MasqueradeCfg, IMasqueradeCfg)
#include "tables/team/TeamCfg.h" // TeamCfg
CONFIG_PENDING_TABLE(NewAchievementCfg, INewAchievementCfg)
#include "tables/pet/PetTradeCfg.h" // PetTradeCfg
#include "tables/mall/MallCfg.h" // MallCfg
#include "tables/prize/ActivePrizeCfg.h" // ActiveDayCfg
#include "tables/dungeon/FbCfg.h" // FbCfg
CONFIG_PENDING_TABLE(CatchFishCfg, ICatchFishCfg)
#include "tables/prize/Prize7DayCfg.h" // PhonePrizeCfg
#include "tables/activity/ChiYouWarCfg.h" // ChiYouWarCfg
#include "tables/activity/ShanHaiQiWenCfg.h" // ShanHaiQiWenCfg
#include "tables/activity/WorldCupGuessCfg.h" // WorldCupGuessCfg
#include "tables/activity/WorldCupGuessCfg.h" // CWorldCupSupportCfg
CONFIG_PENDING_TABLE_ALONE(CPublicTest7DaysCfg)
CONFIG_PENDING_TABLE(LifeFameLevelCfg, ILifeFameLevelCfg)
CONFIG_PENDING_TABLE(MountShoutCfg, IMountShoutCfg)
#include "tables/activity/FestivalCfg.h" // QiXiFlowersCfg
#include "tables/activity/FestivalCfg.h" // MidAutumnFestivalCfg
#include "tables/activity/DailyFuZhanCfg.h" // DailyFuZhanCfg
CONFIG_PENDING_TABLE(ReturnRewardCfg, IReturnRewardCfg)
CONFIG_PENDING_TABLE(HeiLongMieShiCfg, IHeiLongMieShiCfg)
#include "tables/prize/PrizeHolidayCfg.h" // PrizeSpringFestivalLoginCfg
#include "tables/activity/HegemonyCfg.h" // HegemonyCfg
#include "tables/activity/StarAtlasCfg.h" // StarAtlasCfg
#include "tables/skill/CFactionUniqueSkillCfg.h" // CFactionUniqueSkillCfg
#include "tables/minigame/CFlyingChessCfg.h" // CFlyingChessCfg
#include "tables/activity/PetCampCfg.h" // PetCampCfg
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
#include "tables/activity/FestivalCfg.h" // NewYearMonsterCfg
#include "tables/group/CGroupAuthorityCfg.h" // CGroupAuthorityCfg
CONFIG_PENDING_TABLE(CRiddleGameActvCfg, IRiddleGameActvCfg)
#include "tables/activity/SpecialMechaismCfg.h" // SpecialMechaismCfg
// clang-format on
