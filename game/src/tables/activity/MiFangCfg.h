#pragma once

#include "game/tables/activity/IMiFangCfg.h"

class MiFangCfg final : public IMiFangCfg
{
public:
    const MiFangCfgRecord* getMiFangCfg() const override { return &record_; }
    // Each row replaces the record whole; false when the file does not open.
    bool create(const char* path) override;

private:
    MiFangCfgRecord record_;
};
