#pragma once

#include "game/tables/activity/IChangeShapeCfg.h"

#include <unordered_map>

class ChangeShapeCfg final : public IChangeShapeCfg
{
public:
    // False when the file does not open or a grade is above 8 (the rows before it stay).
    bool create() override;
    const ChangeShapeCfgRecord* getChangeShapeCfg(int32_t id) const override;

private:
    std::unordered_map<int32_t, ChangeShapeCfgRecord> records_;
};
