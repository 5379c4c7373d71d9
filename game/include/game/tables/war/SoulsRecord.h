// The souls record (activity 74), under "GameConfig/csv/WarSystem/SoulsRecord/": the cards of six albums
// ("SoulsRecordCard.csv", by position), the attribute entries of three pearls ("SoulsRecordPearl.csv", by
// header name) and the pearl skills by faction ("SoulsRecordPearlSkill.csv", by position).
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct SoulsCardRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t album = -1; // 0 to 5
    int32_t column3 = 0;
    std::vector<int32_t> itemIds;
    int32_t quality = 0; // 0 to 3
    int32_t column6 = 0;
    int32_t column7 = 0;
    int32_t column8 = 0;
    Tavik::String portrait;
    Tavik::String column10;
};

struct SoulsPearlRecord
{
    int32_t id = 0;
    int32_t pearl = 0;      // 0 to 2
    int32_t propertyId = 0; // -1 when the name is in neither table
    int32_t value = 0;
    Tavik::String valueText;
    Tavik::String kindText;
    std::vector<Tavik::String> effectParts;
};

struct SoulsPearlSkillRecord
{
    int32_t id = 0;
    int32_t column3 = 0;
    int32_t faction = 0;
    int32_t pearl = 0; // 0 to 2
    Tavik::String name;
    std::vector<EffectCfgItem> effects;
    Tavik::String column6;
    int32_t qualityFactor = 0;
    Tavik::String desc;
    Tavik::String inlayDesc;
    Tavik::String qualityDesc; // "品质系数" is replaced by the computed factor
};
