#pragma once

#include "game/tables/activity/ICatchFishCfg.h"

class CatchFishCfg final : public ICatchFishCfg
{
public:
    CatchFishCfg() = default;
    // Frees the route groups.
    ~CatchFishCfg();
    CatchFishCfg(const CatchFishCfg&) = delete;
    CatchFishCfg& operator=(const CatchFishCfg&) = delete;

    bool initCfg() override;
    RouteGroups getRouteGroups() const override { return routeGroups_; }
    CatchFish_Active_Route_Group_ST* getRouteGroup(int32_t id) const override;
    const CatchFishBaseRecord* getBaseCfg() const override { return &base_; }
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

    bool initFishBaseCfg();
    bool initFishRouteCfg();

private:
    RouteGroups routeGroups_;
    CatchFishBaseRecord base_;
};
