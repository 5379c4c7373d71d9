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
// clang-format on
