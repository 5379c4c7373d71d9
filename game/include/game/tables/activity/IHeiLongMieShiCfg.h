// The black-dragon activity ("GameConfig/csv/WarSystem/HeiLongMieShi/HeiLongMieShi.csv"): settings from the
// first data row and one entry per row keyed by column 19.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

struct HeiLongMieShiTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

struct HeiLongMieShiEntry
{
    int32_t int1 = 0;
    int32_t int2 = 0;
    int16_t short1 = 0;
    int16_t short2 = 0;
    Tavik::String text;
};

struct HeiLongMieShiSextet
{
    int32_t int1 = 0;
    int32_t int2 = 0;
    float float1 = 0.0f;
    float float2 = 0.0f;
    float float3 = 0.0f;
    float float4 = 0.0f;
};

// Each pair: the first piece a real number, the second an integer, both kept as float.
struct HeiLongMieShiRow
{
    float pair20A = 0.0f;
    float pair20B = 0.0f;
    float pair21A = 0.0f;
    float pair21B = 0.0f;
    int32_t value22 = 0;
    float pair23A = 0.0f;
    float pair23B = 0.0f;
    float pair24A = 0.0f;
    float pair24B = 0.0f;
    int32_t value25 = 0;
};

struct HeiLongMieShiCfgData
{
    int32_t value0 = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    std::tm time4{}; // tm_hour and tm_min only
    std::tm time5{};
    std::tm time6{};
    std::vector<int32_t> list7;
    int32_t value8 = 0;
    std::map<int32_t, std::vector<int32_t>> lists9; // by group position from 1
    int32_t value10 = 0;
    int32_t value11 = 0;
    std::map<int32_t, HeiLongMieShiTriple> triples12;
    std::vector<HeiLongMieShiEntry> entries13;
    int32_t pair14First = 0;
    int32_t pair14Second = 0;
    std::vector<HeiLongMieShiEntry> entries15;
    int32_t value16 = 0;
    std::vector<int32_t> list17;
    std::vector<HeiLongMieShiSextet> sextets18;
    std::map<int32_t, HeiLongMieShiRow> rows;
    int32_t tailInt = 0;
    float tailFloat1 = 0.0f;
    float tailFloat2 = 0.0f;
};

class IHeiLongMieShiCfg
{
public:
    virtual bool initCfg() = 0;
    virtual const HeiLongMieShiCfgData* getData() const = 0;

protected:
    ~IHeiLongMieShiCfg() = default;
};
