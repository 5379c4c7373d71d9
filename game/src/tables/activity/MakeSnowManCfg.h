#pragma once

#include "game/tables/activity/IMakeSnowManCfg.h"

#include <map>

class MakeSnowManCfg final : public IMakeSnowManCfg
{
public:
    const MakeSnowManCfgRecord* getMakeSnowManCfg(int32_t id) const override;
    std::vector<int32_t> getColumn1List() const override;
    bool create(const char* path) override;

private:
    std::map<int32_t, MakeSnowManCfgRecord> records_;
};
