// The furniture-making recipes and the workshop recipes, each with one instance in the process that the
// global provider loads at start-up. The windows walk the whole maps in ascending recipe id.
#pragma once

#include "game/tables/house/JiaJuMakeRecords.h"

#include <map>

class JiaJuMakeCfg
{
public:
    static JiaJuMakeCfg& instance();
    // Reads "GameConfig/csv/House/JiaJuMake.csv" into the map; a later row of an id replaces the earlier.
    void createCfg();
    const std::map<int32_t, JiaJuMakeRecord>& getRecipes() const { return recipes_; }

private:
    std::map<int32_t, JiaJuMakeRecord> recipes_;
};

class HouseWorkCfg
{
public:
    static HouseWorkCfg& instance();
    // Reads "GameConfig/csv/House/HouseWork.csv" into the map; a later row of an id replaces the earlier.
    void createCfg();
    const std::map<int32_t, HouseWorkRecord>& getRecipes() const { return recipes_; }

private:
    std::map<int32_t, HouseWorkRecord> recipes_;
};
