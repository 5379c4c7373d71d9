#pragma once

#include "game/tables/activity/IChuYouCfg.h"

#include <vector>

class ChuYouCfg final : public IChuYouCfg
{
public:
    bool init() override;
    const ChuYouCfgRecord* findRecord(int32_t id, int32_t date) const override;
    // The load the manager's sequences run.
    bool create() { return init(); }

private:
    std::vector<ChuYouCfgRecord> records_;
};
