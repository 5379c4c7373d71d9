#pragma once

#include "game/tables/war/DevelopPotential.h"
#include "war/WarCfgClass.h"

class DevelopPotentialCfg final : public WarCfgBase<DevelopPotentialCfg, 46, IDevelopPotentialCfg>
{
public:
    // The loaders run in order and stop at the first file that does not open (none of them logs).
    void create() override;
    const SystemOpenControlRecord* getSystemOpenControl(int32_t id) const override;
    const PotentialLevelUpRecord* getPotentialLevelUp(int32_t level) const override;
    const PotentialItemConfRecord* getPotentialItemConf(int32_t itemId) const override;
    virtual ~DevelopPotentialCfg() = default;

    bool isLoaded() const { return loaded_; }
    bool createSystemOpenControl();
    bool createPotentialItemConf();
    bool createPotentialLevelUp(); // after the fruits: every gain names one
    const PotentialItemConfRecord* findPotentialItemConf(int32_t id) const;

private:
    std::map<int32_t, SystemOpenControlRecord> openControls_;
    std::map<int32_t, PotentialLevelUpRecord> levelUps_;
    std::map<int32_t, PotentialItemConfRecord> fruits_;
    bool loaded_ = true;
};

WAR_CFG_CLASS(46, DevelopPotentialCfg)
