#pragma once

#include "game/tables/dungeon/ICommonFBCfg.h"

#include <map>

class CommonFBCfg final : public ICommonFBCfg
{
public:
    const AIActionCfgRecord* getActionCfg(int32_t id) const override;
    // Adds the rows of the file (the first row of an id wins); false when it does not open.
    bool create();

private:
    std::map<int32_t, AIActionCfgRecord> actions_;
};
