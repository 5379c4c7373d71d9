// The treasure book (activity 86), four files under "GameConfig/csv/WarSystem/CYBaoJian/", all by position:
// level rewards ("CYBaoJianAward.csv"), the season's settings ("CYBaoJianConf.csv", row 0), the experience of
// each level ("CYBaoJianLevelUp.csv") and the missions ("CYBaoJianMission.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct BaoJianAwardCfg
{
    int32_t id = 0; // the level at which the reward is earned
    int32_t basicItemId = 0;
    int32_t basicItemCount = 0;
    int32_t advancedItemId = 0; // only with an unlock
    int32_t advancedItemCount = 0;
    int32_t advancedExtraCount = 0;
};

struct BaoJianLevelUpCfg
{
    int32_t level = 0;
    int32_t expToNext = 0;
};

struct BaoJianBaseCfg
{
    int32_t column0First = 0;
    int32_t column0Second = 0;
    int32_t column0Third = 0;
    int32_t endYear = 0;
    int32_t endMonth = 0;
    int32_t endDay = 0;
    int32_t levelPrice = 0;
    int32_t unlockPrice1 = 0;
    int32_t unlockExp1 = 0;
    int32_t unlockRefreshes1 = 0;
    int32_t unlockPrice2 = 0;
    int32_t unlockExp2 = 0;
    int32_t unlockRefreshes2 = 0;
    int32_t column5 = 0;
    int32_t challengeProgressMax = 0;
    std::vector<Tavik::String> altExpServers; // servers whose missions give altAwardExp
};

struct BaoJianMissionCfg
{
    uint8_t id = 0;
    int32_t category = -1;     // 0 daily, 1 weekly, 2 challenge; -1 for another text, in no category list
    int32_t conditionKind = 0; // 1 to 25; 0 for another name
    int32_t targetCount = 0;
    int32_t conditionParam = 0; // "普通" 2, "特效或特技" 1, else the number
    Tavik::String title;
    Tavik::String description;
    int32_t awardExp = 0;
    int32_t altAwardExp = 0;
    Tavik::String icon;
};
