#pragma once

#include "game/tables/activity/IUnionGoodsRobCfg.h"

class UnionGoodsRobCfg final : public IUnionGoodsRobCfg
{
public:
    const UnionGoodsRobData* getCfg() const override { return &data_; }
    // True also when the file is missing (logged).
    virtual bool initCfg();
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    UnionGoodsRobData data_;
};
