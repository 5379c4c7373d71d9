#pragma once

#include "game/tables/activity/IBiWuScoreCfg.h"

#include <map>

class CBiWuScoreCfg final : public IBiWuScoreCfg
{
public:
    bool init() override { return create(); }
    // Logs nothing when the file is missing.
    bool create() override;
    const BiWuScoreRecord* getBiWuScore(int32_t id) const override;

private:
    std::map<int32_t, BiWuScoreRecord> scoreById_;
};
