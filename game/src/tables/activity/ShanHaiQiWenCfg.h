#pragma once

#include "game/tables/activity/IShanHaiQiWenCfg.h"

class ShanHaiQiWenCfg : public IShanHaiQiWenCfg
{
public:
    const ShanHaiQiWenCfgRecord* getShanHaiQiWenCfg(int32_t id) const override;
    const Map& getShanHaiQiWenMap() const override { return records_; }
    // True in every case; a missing file is logged.
    virtual bool create();

private:
    Map records_;
};
