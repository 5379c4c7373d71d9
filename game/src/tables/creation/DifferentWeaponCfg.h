#pragma once

#include "game/tables/creation/ICreationScreenCfg.h"

class DifferentWeaponCfg final : public IDifferentWeaponCfg
{
public:
    // Replaces the records with the file's; the first row of a race wins.
    bool LoadCfg() override;
    const DifferentWeaponCfgRecord* getWeaponInfo(int32_t raceId) const override;

private:
    std::map<int32_t, DifferentWeaponCfgRecord> records_;
};
