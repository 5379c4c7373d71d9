#pragma once

#include "game/tables/activity/IImperialGameCfg.h"

#include <map>

class ImperialGameCfg final : public IImperialGameCfg
{
public:
    const ImperialGameShowRecord* getShowCfg(int32_t kind) const override;
    // A later row of a kind replaces its texts; a row without a kind word keeps the kind of the row before (0
    // before the first kind word).
    bool create(const char* path) override;

private:
    std::map<int32_t, ImperialGameShowRecord> shows_;
};
