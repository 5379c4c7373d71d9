#pragma once

#include "game/tables/gift/IFirstPunchCfg.h"

class FirstPunchCfg final : public IFirstPunchCfg
{
public:
    bool load(std::FILE* errorFile) override;
    const FirstPunchInfo* getFirstPunch(int32_t id) const override;
    const std::vector<FirstPunchInfo>* getFirstPunchList() const override { return &records_; }
    // The load the manager's sequences run.
    bool create(std::FILE* errorFile) { return load(errorFile); }

private:
    std::vector<FirstPunchInfo> records_;
};
