// The spirit-soul awakening (activity 91), four files under "GameConfig/csv/WarSystem/XianLingAwake/", all by
// position: the settings of row 0 ("XianLingConf.csv"), the souls ("XianLingSoul.csv"), the soul levels
// ("XianLingSoulLevel.csv") and the awakening skills ("XianLingAwakeSkill.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct XianLingAwakeBaseCfg
{
    int32_t column0Value = 0;
    int32_t column1Value = 0;
    int32_t lingQiPerUnit = 0; // spirit energy of one purchase unit
    int32_t pricePerUnit = 0;
    int32_t changeCoreItemId = 0;
    int32_t changeCoreLingQiCost = 0;
    int32_t changeCoreItemCount = 0;
    int32_t column6Value = 0;
    int32_t column7Value = 0;
    int32_t column8Value = 0;
    int32_t lingQiCap = 0; // the most spirit energy a purchase may bring the player to
    int32_t column10Value = 0;
    int32_t column11Value = 0;
    int32_t column12Value = 0;
    int32_t column13Value = 0;
    int32_t column14Value = 0;
};

struct XianLingSoulCfg
{
    int32_t soulId = 0;
    Tavik::String name;
    int32_t kind = 0;
    Tavik::String icon; // an image name, or a file name holding ".png"
    int32_t column4Value = 0;
    int32_t column5To9Values[5] = {0, 0, 0, 0, 0};
};

struct XianLingSoulLevelCfg
{
    int32_t level = 0;
    int32_t column1Value = 0;
    int32_t experienceNeeded = 0;
};

struct XianLingAwakeSkillCfg
{
    int32_t skillId = 0;
    int32_t column1Value = 0;
    int32_t column2Value = 0;
    bool column3IsZero = false;
    int32_t column4Value = 0;
    int32_t column5Values[5] = {0, 0, 0, 0, 0};
    bool isMainSkill = false; // the column reads exactly 1
    Tavik::String name;
    Tavik::String description;
    Tavik::String unlockDescription;
    Tavik::String unlockedIcon;
    Tavik::String lockedIcon;
};
