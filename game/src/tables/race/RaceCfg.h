#pragma once

#include "game/tables/race/IRaceCfg.h"

class RaceCfg final : public IRaceCfg
{
public:
    const RaceCfgRecord* getRace(int32_t id) const override;
    void getCreatableRaces(std::vector<RaceCfgRecord>& races) const override;
    // Appends every row (a second load appends them again); false for a null path or a file that does not open.
    bool create(const char* path);

private:
    std::vector<RaceCfgRecord> races_;
};
