#pragma once

#include "game/tables/war/HappyWoodenMan.h"
#include "war/WarCfgClass.h"

class CHappyWoodenManCfg final : public WarCfgBase<CHappyWoodenManCfg, 63>
{
public:
    void create() override { loaded_ = LoadGameSceneCfg(); }
    virtual const HappyWoodenManSceneCfg* getGameSceneCfg() const { return &scene_; }
    virtual bool isGameSceneMap(int32_t mapId) const;
    // A key of the weighted entries drawn by weight with rand() % 10000; 0 when the draw is above their sum.
    virtual int32_t randomWeightedKey() const;
    // The multiplier of the highest step not above the count; 1 when there is none or it is 0.
    virtual float getScoreRate(int32_t count) const;

    // A line of the kind drawn with rand(); empty for a kind without lines.
    Tavik::String getRandomTalk(int32_t kind) const;
    bool isLoaded() const { return loaded_; }

    // False for a missing file or a malformed cell; the fields read before stay.
    bool LoadGameSceneCfg();

private:
    bool loaded_ = false;
    HappyWoodenManSceneCfg scene_;
};

WAR_CFG_CLASS(63, CHappyWoodenManCfg)
