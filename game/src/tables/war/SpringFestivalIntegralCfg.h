#pragma once

#include "game/tables/war/PrizeWheel.h"
#include "war/WarCfgClass.h"

class CSpringFestivalIntegralCfg final : public WarCfgBase<CSpringFestivalIntegralCfg, 41>
{
public:
    void create() override;

    // The group's prizes; null when the group is not in the table.
    const std::vector<SpringFestivalIntegralItem>* getGroupItems(int32_t group) const;
    // The first prize of the group with that slot; false when there is none.
    bool findGroupItem(int32_t group, uint8_t slotId, SpringFestivalIntegralItem& out) const;

private:
    PrizeWheelGroups groups_;
};

WAR_CFG_CLASS(41, CSpringFestivalIntegralCfg)
