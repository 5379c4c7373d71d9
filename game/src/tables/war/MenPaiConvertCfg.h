#pragma once

#include "game/tables/war/MenPaiConvert.h"
#include "war/WarCfgClass.h"

class MenPaiConvertCfg final : public WarCfgBase<MenPaiConvertCfg, 35, IMenPaiConvertCfg>
{
public:
    void create() override;
    bool getLevelIndex(int32_t level, int32_t& index) const override;
    const MenPaiConvertData* getConvertData() const override;

private:
    MenPaiConvertData data_;
};

WAR_CFG_CLASS(35, MenPaiConvertCfg)
