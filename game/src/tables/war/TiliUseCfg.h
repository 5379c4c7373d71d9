#pragma once

#include "game/tables/war/TiLiUse.h"
#include "war/WarCfgClass.h"

#include <map>
#include <vector>

class CTiliUseCfg final : public WarCfgBase<CTiliUseCfg, 12>
{
public:
    void create() override { loadItemCfg(); }
    // The number of distinct ids.
    virtual int32_t getItemCount() const { return static_cast<int32_t>(byId_.size()); }
    // The row at that place in file order.
    virtual const TiLiUseItem* getItemByIndex(int32_t index) const;
    // The first row of the id.
    virtual const TiLiUseItem* getItemById(int32_t id) const;

    void loadItemCfg();

private:
    std::map<int32_t, TiLiUseItem> byId_;
    std::vector<TiLiUseItem> rows_;
};

WAR_CFG_CLASS(12, CTiliUseCfg)
