// The direct level-up (activity 84), four files under "GameConfig/csv/WarSystem/DirectLevelUp/", all by
// position: target levels and the price settings ("DirectLevelUp.csv"), equipment presets ("SpecifiedItem.csv"),
// pet presets ("SpecifiedPet.csv") and the equipment lists by model, school group and tier ("modelToItem.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct DirectLevelUpSettings
{
    int32_t column13First = 0;
    int32_t column13Second = 0;
    float cultivationPriceFactor = 0.0f; // column 14 / 100
    float prestigePointsPerPrice = 0.0f; // column 15 / 100
    float officialPointsPerPrice = 0.0f; // column 16 / 100
};

struct DirectLevelUpInfo
{
    int32_t tier = 0;        // 1-based position of the level's equipment list
    int32_t targetLevel = 0; // the key
    int32_t schoolSkillLevel = 0;
    int32_t cultivationLevel = 0;
    int32_t prestigeLevel = 0;
    int32_t officialRank = 0;
    int32_t petGiftItemId = 0;
    int32_t column7Value = 0;
    int32_t fixedPriceA = 0;
    int32_t fixedPriceB = 0;
    int32_t pricePercent = 0;
    int32_t column11Value = 0;
    int32_t column12Value = 0;
};

struct SpecifiedItemAttribute
{
    int16_t attributeId = 0;
    int32_t value = 0;
};

struct SpecifiedItemInfo
{
    int32_t id = 0;
    Tavik::String column1Text;
    int32_t itemId = 0;
    uint8_t forgeKind = 0; // 1 "普通打造", 2 any other text
    std::vector<SpecifiedItemAttribute> attributes;
    int32_t skillId = 0; // 1701 to 1749, or 0
    std::vector<int32_t> effectIds;
};

struct SpecifiedPetInfo
{
    int32_t id = 0;
    int32_t petTypeId = 0;
    int32_t petLevel = 0;
    int32_t growth = 0; // ten-thousandths
    int32_t aptitudes[5] = {0, 0, 0, 0, 0};
    std::vector<int32_t> skillIds; // the non-zero numbers
};

struct ModelItemInfo
{
    int32_t modelId = 0;
    std::vector<std::vector<int32_t>> groupTiers[3]; // per school group, one preset-id list per tier
};

// Beside IWarCfg.
class IDirectLevelUpCfg
{
public:
    virtual DirectLevelUpSettings getSettings() const = 0;
    virtual const DirectLevelUpInfo* getLevelInfo(int32_t targetLevel) const = 0;
    virtual const SpecifiedItemInfo* getSpecifiedItem(int32_t id) const = 0;
    virtual const SpecifiedPetInfo* getSpecifiedPet(int32_t id) const = 0;
    // The preset ids of the model's school group at the tier; empty when anything is missing.
    virtual std::vector<int32_t> getModelItems(int32_t modelId, int32_t school, int32_t tierIndex) const = 0;
    virtual std::map<int32_t, DirectLevelUpInfo> getAllLevelInfo() const = 0;

protected:
    ~IDirectLevelUpCfg() = default;
};
