#pragma once

#include "game/tables/war/CuttingedgeSprint.h"
#include "war/WarCfgClass.h"

#include <map>

class CuttingedgeSprintCfg final : public WarCfgBase<CuttingedgeSprintCfg, 100>
{
public:
    void create() override { loadCuttingedgeSprintCfg(); }
    const CuttingedgeSprintInfo* getSprintInfo(uint8_t index) const;

    void loadCuttingedgeSprintCfg();
    // item#count pairs of the pieces at "#"; a lone last piece is dropped.
    static SprintAwardList parseAwards(const Tavik::String& cell);

private:
    std::map<uint8_t, CuttingedgeSprintInfo> sprints_;
};

WAR_CFG_CLASS(100, CuttingedgeSprintCfg)
