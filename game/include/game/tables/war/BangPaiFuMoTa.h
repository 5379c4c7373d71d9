// The guild demon-tower settings (activity 9): "GameConfig/csv/WarSystem/BangPaiFuMoTa/BangPaiFuMoTa.csv".
#pragma once

#include <cstdint>
#include <vector>

struct FuMoTaPair
{
    uint8_t first = 0;
    int32_t second = 0;
};

struct FuMoTaNumberGroup
{
    int32_t head = 0;
    std::vector<int32_t> tail;
};

struct FuMoTaParamGroup
{
    float factor = 0.0f;
    int16_t short1 = 0;
    int16_t short2 = 0;
    int16_t short3 = 0;
    int16_t short4 = 0;
    int32_t int1 = 0;
    int32_t int2 = 0;
};
