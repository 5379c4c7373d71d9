#pragma once

#include "game/tables/war/NewServerCurrency.h"
#include "war/WarCfgClass.h"

class CNewServerCurrencyCfg final : public WarCfgBase<CNewServerCurrencyCfg, 99>
{
public:
    void create() override { loadNewServerCurrencyCfg(); }
    // Never null.
    const NewServerCurrencyInfo* getCurrencyInfo() const { return &info_; }

    void loadNewServerCurrencyCfg();

private:
    NewServerCurrencyInfo info_;
};

WAR_CFG_CLASS(99, CNewServerCurrencyCfg)
