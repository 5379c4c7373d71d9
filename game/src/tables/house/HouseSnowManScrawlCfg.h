#pragma once

#include "game/tables/house/IHouseSnowManScrawlCfg.h"

class CHouseSnowManScrawlCfg final : public IHouseSnowManScrawlCfg
{
public:
    bool init() override { return reload(); }
    bool reload() override { return loadHouseSnowManScrawlCfg(); }
    const HouseSnowManScrawlRecord* getCfg() const override { return &record_; }

    // The load the manager's sequences run.
    bool create() { return init(); }
    bool loadHouseSnowManScrawlCfg();

private:
    HouseSnowManScrawlRecord record_;
};
