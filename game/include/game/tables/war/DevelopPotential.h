// The potential development (activity 46), under "GameConfig/csv/WarSystem/DevelopPotential/", every file by
// position: the systems' opening conditions ("SystemOpenControl.csv"), the fruits ("PotentialItemConf.csv")
// and their gains by level ("PotentialLevelUp.csv").
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct SystemOpenControlRecord
{
    int32_t id = 0;
    int32_t needValue = 0;       // the least value of the main player's property 586
    int32_t needServerLevel = 0; // the least server level
};

struct ItemCount
{
    int32_t itemId = 0;
    int32_t count = 0;
};

struct PotentialItemConfRecord
{
    int32_t id = 0;
    int32_t itemId = 0; // always id
    std::vector<ItemCount> cost;
    Tavik::String attributeText;
    Tavik::String description;
    Tavik::String icon; // in "DynamicalIconImageSet"
};

struct PotentialGain
{
    uint16_t propertyId = 0;
    int16_t value = 0; // the low 16 bits of the cell's number
};

struct PotentialLevelUpRecord
{
    int32_t level = 0;
    int32_t column1 = 0;
    int32_t column3 = 0;
    std::map<int32_t, PotentialGain> gains; // fruit item id -> gain
};

class IDevelopPotentialCfg : public IWarCfg
{
public:
    virtual const SystemOpenControlRecord* getSystemOpenControl(int32_t id) const = 0;
    virtual const PotentialLevelUpRecord* getPotentialLevelUp(int32_t level) const = 0;
    virtual const PotentialItemConfRecord* getPotentialItemConf(int32_t itemId) const = 0;

protected:
    ~IDevelopPotentialCfg() = default;
};
