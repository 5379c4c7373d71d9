// The player and pet talent tables ("GameConfig/csv/PlayerTalent/PlayerTalent.csv" and "PetTalent.csv"): one
// format, one record type.
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct TalentCfgRecord
{
    int32_t id = 0;
    int32_t layer = 0; // tier in the talent tree
    Tavik::String name;
    Tavik::String icon; // in the image set "DynamicalIconImageSet"
    std::vector<std::pair<int32_t, int32_t>> pairs;
    // Cost of raising to level n: trunc(c1*n*n + c2*n + n) * c0 and trunc(c4*n*n + c5*n + n) * c3.
    float costFactors[6] = {};
    std::vector<Tavik::String> levelTexts; // levels 1 to 5
    int32_t extraValue = 0;
    int32_t needLevel = 0;
    std::map<int32_t, std::vector<EffectCfgItem>> levelEffects; // levels 1 to 5 under the keys 0 to 4
};

class IPlayerTalentCfg
{
public:
    virtual const TalentCfgRecord* getPlayerTalentCfg(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IPlayerTalentCfg() = default;
};

class IPetTalentCfg
{
public:
    virtual const TalentCfgRecord* getPetTalentCfg(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IPetTalentCfg() = default;
};
