#pragma once

#include "game/tables/war/BangPaiFuMoTa.h"
#include "war/WarCfgClass.h"

class CBangPaiFuMoTaCfg final : public WarCfgBase<CBangPaiFuMoTaCfg, 9>
{
public:
    void create() override { initCfg(); }
    void initCfg();

    int32_t id = 0;
    std::vector<uint8_t> list1;
    int16_t startTime = 0; // hour * 100 + minute
    int16_t endTime = 0;
    int32_t value4 = 0;
    int32_t value3 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    std::vector<int32_t> list7;
    int32_t value8a = 0;
    int32_t value8b = 0;
    int32_t value13a = 0;
    int32_t value13b = 0;
    std::vector<FuMoTaPair> list14;
    int32_t value11 = 0;
    float factor12 = 0.0f;
    int32_t value12 = 0;
    int32_t value15 = 0;
    float factor16 = 0.0f;
    int32_t value16 = 0;
    std::vector<std::vector<FuMoTaNumberGroup>> lists17To25;
    FuMoTaParamGroup group9;
    FuMoTaParamGroup group10;
};

WAR_CFG_CLASS(9, CBangPaiFuMoTaCfg)
