#pragma once

#include "game/tables/war/IGuoYanCfg.h"
#include "war/WarCfgClass.h"

class GuoYanCfg final : public WarCfgBase<GuoYanCfg, 34, IGuoYanCfg>
{
public:
    void create() override;
    // Null while no row has set the id.
    const GuoYanData* getGuoYanData() const { return data_.id == -1 ? nullptr : &data_; }

private:
    GuoYanData data_;
};

WAR_CFG_CLASS(34, GuoYanCfg)
