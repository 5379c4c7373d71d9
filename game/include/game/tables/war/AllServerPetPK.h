// The all-server pet fight (activity 92), five files under "GameConfig/csv/WarSystem/AllServerPetPK/", all by
// position: the settings of row 0, the score levels, the week skills, the talent slots and the lottery prizes.
// Usable only while every file opened and passed its checks (isLoaded).
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct AllServerPetPKScoreRange
{
    int32_t index = 0; // 1 to 3
    int32_t value = 0;
    int16_t low = 0;
    int16_t high = 0;
};

struct AllServerPetPKBaseCfg
{
    std::vector<AllServerPetPKScoreRange> scoreRanges; // exactly three after a good load
    int32_t column1Value = 0;
    std::vector<std::pair<int32_t, int32_t>> column2Pairs;
    int32_t column3Value = 0;
    std::vector<std::pair<int32_t, int32_t>> column4Pairs;
    int32_t column5Value = 0;
    int32_t column6First = 0;
    int32_t column6Second = 0;
    int32_t column7Value = 0;
    int32_t column8Value = 0;
    int32_t weekSkillStartDate = 0; // local midnight of the date, as a 32-bit time; the week skills' origin
    int32_t quickPanelOffset = 0;
    int32_t weeklyBattleCount = 0;
    int32_t column11Second = 0;
    int32_t normalDrawScore = 0;
    int32_t advancedDrawScore = 0;
    int32_t column14Value = 0;
};

struct AllServerPetPKValueMap
{
    int32_t value = 0;
    std::map<int32_t, std::pair<int32_t, int32_t>> entries;
};

struct AllServerPetPKAwardList
{
    std::vector<std::pair<int32_t, int32_t>> levelAwards; // (item id, count)
    int32_t levelAwardFlag = 0;                           // above 0: listed in the level-award list
};

struct AllServerPetPKScoreLvCfg
{
    int32_t levelId = 0;
    Tavik::String name;
    int32_t requiredScore = 0;
    int32_t column2Second = 0;
    AllServerPetPKValueMap valueMap3;
    AllServerPetPKValueMap valueMap5;
    int32_t column7First = 0;
    int32_t column7Second = 0;
    int32_t column8Value = 0;
    std::map<int32_t, int32_t> column9Map;
    std::map<int32_t, int32_t> column10Map;
    int32_t column11Value = 0;
    int32_t column12First = 0;
    int32_t column12Second = 0;
    Tavik::String image;
    Tavik::String awardIcon;
    int32_t column15Values[4] = {0, 0, 0, 0};
    int32_t column16Values[4] = {0, 0, 0, 0};
    int32_t firstAllowance = 0;
    int32_t secondAllowance = 0;
    AllServerPetPKAwardList awards;
};

struct AllServerPetPKWeekSkillCfg
{
    int32_t column0Value = 0;
    Tavik::String image;
    int32_t skillId = 0;
    Tavik::String name;
    Tavik::String icon;
    Tavik::String description;
    Tavik::String npcImage;
};

struct AllServerPetPKSkillOption
{
    int32_t skillId = 0;
    int32_t unlockValue = 0;
};

struct AllServerPetPKSkillCfg
{
    int32_t column0Value = 0;
    int32_t unlockValue = 0;
    AllServerPetPKSkillOption options[4];
};

struct AllServerPetPKLotteryItem
{
    int32_t itemId = 0;
    int32_t column2Value = 0;
    int32_t column3Value = 0;
};

struct AllServerPetPKLotteryCfg
{
    int32_t slotId = 0;                           // below 100: the normal lottery
    std::vector<AllServerPetPKLotteryItem> items; // one per level
    Tavik::String effect;
};
