#pragma once

#include "game/tables/war/OnlineTreasure.h"
#include "war/WarCfgClass.h"

#include <map>

class COnlineTreasureCfg final : public WarCfgBase<COnlineTreasureCfg, 87>
{
public:
    void create() override
    {
        loadBaseCfg();
        loadTreasureCfg();
    }

    const OnlineTreasureBaseCfg* getBaseCfg() const { return &baseCfg_; }
    const OnlineTreasureTypeCfg* getTreasureTypeCfg(int32_t id) const;
    std::map<int32_t, OnlineTreasureTypeCfg> getTreasureTypeMap() const { return typeMap_; }
    // A type drawn by weight with rand() % 10000; 1 when no type is drawn.
    int32_t drawTreasureType() const;
    // Whether the id is the largest type id (-1 for an empty table).
    bool isLastTreasureType(int32_t id) const;

    void loadBaseCfg();
    void loadTreasureCfg();
    // The first two (three) numbers of a cell of at least that many pieces; all 0 otherwise.
    static void parseIntPair(Tavik::String text, Tavik::String separator, int32_t* first, int32_t* second);
    static void parseIntTriple(Tavik::String text, Tavik::String separator, int32_t* first, int32_t* second,
                               int32_t* third);

private:
    OnlineTreasureBaseCfg baseCfg_;
    std::map<int32_t, OnlineTreasureTypeCfg> typeMap_;
};

WAR_CFG_CLASS(87, COnlineTreasureCfg)
