// The secret-recipe (alchemy) settings: one record from "GameConfig/csv/MiFang/MiFangCfg.csv".
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct MiFangIdValues
{
    int32_t id = 0;
    std::vector<int32_t> values;
};

struct MiFangRange
{
    int32_t first = 0;
    int32_t second = 0;
};

struct MiFangCfgRecord
{
    int32_t id = 0;
    int32_t value2 = 0;
    std::vector<int32_t> types; // accepted type numbers, 1 to 10
    bool flag = false;
    MiFangRange rangeA; // first:second
    MiFangRange rangeB;
    int32_t param6 = 0;
    int32_t param7 = 0;
    int32_t param8 = 0;
    std::vector<MiFangIdValues> list9;
    std::vector<MiFangIdValues> list10;
    std::vector<MiFangIdValues> list11;
    std::vector<MiFangIdValues> list12;
    std::vector<MiFangIdValues> list13;
    std::vector<MiFangIdValues> list14;
    int32_t param15 = 0; // the alchemy window's check on the main player
    float scale = 0;     // shown amount: m * scale + offset
    int32_t offset = 0;
    Tavik::String messageText; // "$" placeholders
    Tavik::String otherText;
    int32_t param20 = 0;
    int32_t param21 = 0;
    int32_t param22 = 0;
    int32_t param23 = 0;
};

class IMiFangCfg
{
public:
    // The record of the last row loaded; never null.
    virtual const MiFangCfgRecord* getMiFangCfg() const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IMiFangCfg() = default;
};
