#pragma once

#include "game/tables/activity/IJijiRulvLingCfg.h"

#include "tables/Lookup.h"

#include <map>

class JijiRulvLingCfg final : public IJijiRulvLingCfg
{
public:
    bool create() override { return true; }
    const JijiRulvLingRangeRecord* getRangeCfg(int32_t value) const override
    {
        for (const JijiRulvLingRangeRecord& r : ranges_)
            if (r.lower <= value && value <= r.upper)
                return &r;
        return nullptr;
    }
    const JijiRulvLingRecord* getCfg(int32_t id) const override { return tables::findIn(records_, id); }

    // Nothing in the client fills the table; tests put records in.
    std::vector<JijiRulvLingRangeRecord>& ranges() { return ranges_; }

private:
    std::vector<JijiRulvLingRangeRecord> ranges_;
    std::map<int32_t, JijiRulvLingRecord> records_;
};
