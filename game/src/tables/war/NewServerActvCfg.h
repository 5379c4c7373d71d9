#pragma once

#include "game/tables/war/NewServerActv.h"
#include "war/WarCfgClass.h"

#include <map>

class CNewServerActvCfg final : public WarCfgBase<CNewServerActvCfg, 97, INewServerActvCfg>
{
public:
    void create() override { loadData(); }
    bool loadData() override;
    const NewServerActvInfo* getActvInfo(int32_t id) const override;

private:
    std::map<int32_t, NewServerActvInfo> rows_;
};

WAR_CFG_CLASS(97, CNewServerActvCfg)
