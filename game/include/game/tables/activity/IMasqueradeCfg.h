// The masquerade party's settings ("GameConfig/csv/Hzwh/HzwhCfg.csv"): every row writes the one record.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct HzwhEntry
{
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    Tavik::String text;
};

struct HzwhCfgRecord
{
    Tavik::String title;
    int32_t headNumbers[4] = {};
    Tavik::String headText;
    int32_t mainValue = 0;
    std::vector<HzwhEntry> entries;
    int32_t pairA[2] = {};
    int32_t pairB[2] = {};
    int32_t pairC[2] = {};
    int32_t pairD[2] = {};
    int32_t pairE[2] = {};
    int32_t pairF[2] = {};
    std::vector<int32_t> listA;
    std::vector<int32_t> listB;
    std::vector<int32_t> listC;
    int32_t tailValue = 0;
};

class IMasqueradeCfg
{
public:
    virtual bool initCfg() = 0;
    virtual const HzwhCfgRecord* getCfg() const = 0;

protected:
    ~IMasqueradeCfg() = default;
};
