// The level ladders of the fame properties ("GameConfig/csv/LifeFameLevel.csv") and the part values of the
// prestige levels ("GameConfig/csv/WeiWangProperty.csv").
#pragma once

#include "game/effect/EffectCfgParse.h"

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct LifeFameLevelRecord
{
    int32_t level = 0;
    int32_t fame = 0; // cumulative threshold over the property's rows in file order
    Tavik::String name;
    std::vector<EffectCfgItem> effects;
    int32_t param = 0;
};

class ILifeFameLevelCfg
{
public:
    virtual bool init() = 0;
    // The first level whose threshold is above fame, else the last; null without a ladder.
    virtual const LifeFameLevelRecord* getLevelByFame(int32_t propertyId, int32_t fame) const = 0;
    virtual const std::vector<LifeFameLevelRecord>* getLevels(int32_t propertyId) const = 0;
    virtual const LifeFameLevelRecord* getTopLevel(int32_t propertyId) const = 0;
    virtual const LifeFameLevelRecord* getLevel(int32_t propertyId, int32_t level) const = 0;
    // The level of the first record named exactly so; 0 when none.
    virtual int32_t getLevelByName(int32_t propertyId, Tavik::String name) const = 0;
    // The value of equipment part 0 to 7 at a prestige level; 0 when not held.
    virtual float getPartValue(int32_t prestigeLevel, int32_t part) const = 0;
    // The words of the parts that gain at the level, joined by "、".
    virtual Tavik::String getRaisedPartsText(int32_t prestigeLevel) const = 0;

protected:
    ~ILifeFameLevelCfg() = default;
};
