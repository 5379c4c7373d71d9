// The ancient-war activity (activity 0): its action file is not read, so the table stays empty.
#pragma once

#include "war/WarCfgClass.h"

#include <map>

struct AncientWarAction
{
    int32_t id = 0;
};

class CAncientWarCfg final : public WarCfgBase<CAncientWarCfg, 0>
{
public:
    void create() override {}

private:
    std::map<int32_t, AncientWarAction> actions_;
};

WAR_CFG_CLASS(0, CAncientWarCfg)
