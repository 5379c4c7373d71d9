#pragma once

#include "game/tables/activity/IMonsterRefreshOneCfg.h"

class MonsterRefreshOneCfg : public IMonsterRefreshOneCfg
{
public:
    const MonsterRefreshOneRecord* getRefreshCfg(int32_t) const override { return nullptr; }
    const MonsterRefreshOneRecord* getRefreshGroup(int32_t) const override { return nullptr; }
    // Opens no file; true.
    virtual bool create() { return true; }
};
