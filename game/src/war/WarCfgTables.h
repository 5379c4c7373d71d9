// The header of every activity table class the factory makes, one line each; the class's own header names
// its id with WAR_CFG_CLASS. Adding a table adds exactly its own line here.
#pragma once

// clang-format off
#include "tables/war/AncientWarCfg.h" // 0
#include "tables/salecenter/SaleCenterItemCfg.h" // 2
#include "tables/war/FaBaoCfg.h" // 6
#include "tables/war/BangPaiFuMoTaCfg.h" // 9
#include "tables/war/SceneAnimationCfg.h" // 10
#include "tables/war/TiliUseCfg.h" // 12
#include "tables/war/CaiKuangCfg.h" // 14
#include "tables/war/NoBattleSkillCfg.h" // 20
#include "tables/war/XianLingQiYueCfg.h" // 28
#include "tables/war/GuoYanCfg.h" // 34
#include "tables/war/MenPaiConvertCfg.h" // 35
#include "tables/war/ShaPoLangCfg.h" // 37
#include "tables/war/TeamGroupFBCfg.h" // 38
#include "tables/war/ChunJieHongBaoCfg.h" // 39
#include "tables/war/SpringFestivalIntegralCfg.h" // 41
#include "tables/war/RunningMenCfg.h" // 43
#include "tables/war/AutoChessCfg.h" // 45
#include "tables/war/DevelopPotentialCfg.h" // 46
#include "tables/war/HomeworkCfg.h" // 47
#include "tables/war/FlyUpSkillCfg.h" // 53
#include "tables/war/SpringFestivalLuckyBagCfg.h" // 55
#include "tables/war/SpringFestivalKaiYunFuCfg.h" // 56
#include "tables/war/ReadingBooksCfg.h" // 61
#include "tables/war/CandyCfg.h" // 62
#include "tables/war/HappyWoodenManCfg.h" // 63
#include "tables/war/DragonBoatDungeonCfg.h" // 65
#include "tables/war/CakeCfg.h" // 66
#include "tables/war/QiXiBlessingCfg.h" // 67
#include "tables/war/CollectResCfg.h" // 68
#include "tables/war/AllServerPKCfg.h" // 70
#include "tables/war/YinDaoCfg.h" // 72
#include "tables/war/PersonalShopCfg.h" // 73
#include "tables/war/SoulsRecordCfg.h" // 74
#include "tables/war/FantasyTrialCfg.h" // 80
#include "tables/war/FashionSystemCfg.h" // 83
#include "tables/war/DirectLevelUpCfg.h" // 84
#include "tables/war/AllServerDailyTeamCfg.h" // 85
#include "tables/war/CYBaoJianCfg.h" // 86
#include "tables/war/OnlineTreasureCfg.h" // 87
#include "tables/war/DrawCfg.h" // 89
#include "tables/war/WishesUniverseCfg.h" // 90
#include "tables/war/XianLingAwakeCfg.h" // 91
#include "tables/war/AllServerPetPKCfg.h" // 92
#include "tables/war/SpringFestivalLotteryTicketCfg.h" // 93
#include "tables/war/CatchRunningAnimalsCfg.h" // 95
#include "tables/war/NewServerActvCfg.h" // 97
#include "tables/war/NewServerTargetCfg.h" // 98
#include "tables/war/NewServerCurrencyCfg.h" // 99
#include "tables/war/CuttingedgeSprintCfg.h" // 100
#include "tables/war/NewServerRushListCfg.h" // 101
#include "tables/war/NewServerTreasureCfg.h" // 102
#include "tables/war/SouthDipperCfg.h" // 103
// clang-format on
