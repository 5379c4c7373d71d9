// The star atlas ("GameConfig/csv/StarAtlas.csv"): stars with a cost list, two icons and five stages, each stage
// with a condition, the effects it grants and its texts.
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <utility>
#include <vector>

enum StarAtlasConditionType : int32_t
{
    STAR_CONDITION_NONE = 0,
    STAR_CONDITION_BATTLE = 1,  // "战斗ID"
    STAR_CONDITION_STAMINA = 2, // "注入体力"
    STAR_CONDITION_ITEMS = 3,   // "消耗物品"
};

struct StarAtlasStage
{
    Tavik::String label;
    Tavik::String caption; // shown by the star atlas window
    int32_t conditionType = STAR_CONDITION_NONE;
    std::vector<int32_t> conditionIds;
    int32_t conditionMin = 0;
    int32_t conditionMax = 0; // 2147483647 when the condition gives no upper number
    int32_t conditionTotal = 0;
    std::vector<EffectCfgItem> effects;
    Tavik::String stageText;
    std::vector<Tavik::String> extraTexts;
};

struct StarAtlasCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t value2 = 0;
    std::vector<std::pair<int32_t, int32_t>> costs; // the second number of the first: star fragments to unlock
    int32_t value4 = 0;
    Tavik::String image; // in the image set "DynamicalIconImageSet"
    Tavik::String image2;
    std::vector<StarAtlasStage> stages; // five after a row was read
};

class IStarAtlasCfg
{
public:
    virtual ~IStarAtlasCfg() = default;
    virtual bool create() = 0;
    virtual const std::vector<StarAtlasCfgRecord>& getStars() const = 0;
    // The first star of the id, or null.
    virtual const StarAtlasCfgRecord* getStar(int32_t id) const = 0;
    // Stage 1 to the star's stage count of the star, or null.
    virtual const StarAtlasStage* getStage(int32_t id, int32_t stage) const = 0;
};
