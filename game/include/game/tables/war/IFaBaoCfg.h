// The magic treasures (activity 6): "GameConfig/csv/WarSystem/FaBao/FaBao.csv" and the experience per level
// ("FaBaoExp.csv").
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct FaBaoItem
{
    uint8_t id = 0;
    Tavik::String name;
    uint8_t passive = 0; // 0: an active treasure
    Tavik::String icon;
    Tavik::String effectText;              // holds "[替换]"
    std::vector<Tavik::String> levelTexts; // the value of "[替换]" per level, level 1 first
    std::vector<EffectCfgItem> effects1;
    std::vector<EffectCfgItem> effects2;
    std::vector<EffectCfgItem> effects3;
    std::vector<EffectCfgItem> effects4;
    int32_t skillId = 0;
    int32_t spiritCost = 0;
    int32_t values12[5] = {};
    Tavik::String starTexts[3][5];   // per star, grades 1 to 5
    Tavik::String starLightTexts[3]; // for 0, 1 and 2 lit stars
};

class IFaBaoCfg
{
public:
    // Copies the treasure into out; false (out untouched) for an id the table lacks.
    virtual bool getFaBao(uint8_t id, FaBaoItem* out) const = 0;

protected:
    ~IFaBaoCfg() = default;
};
