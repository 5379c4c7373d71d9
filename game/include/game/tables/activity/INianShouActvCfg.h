// The new-year monster activity: row 0 of "GameConfig/csv/WarSystem/NianShouActv/NianShouActv.csv".
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct NianShouAppearPos
{
    int32_t posValue1 = 0;
    int32_t posValue2 = 0;
    int16_t x = 0;
    int16_t y = 0;
    Tavik::String posText;
};

struct NianShouActvInfo
{
    using IntList = std::vector<int32_t>;
    int32_t id = 0;
    IntList keyList;
    std::map<int32_t, int32_t> keyedValuesA;
    std::vector<IntList> listGroupA;
    std::map<int32_t, int32_t> keyedValuesB;
    float nextWaveRate = 0.0f;
    int32_t nextWaveValue = 0;
    int32_t appearTime1 = 0;
    int32_t appearTime2 = 0;
    IntList triple; // columns 7, 8 and 20
    NianShouAppearPos appearPos;
    IntList intListA;
    IntList intListB;
    std::map<int32_t, int32_t> pairMapA;
    int32_t extraNumber = 0;
    IntList pairFirsts;
    IntList pairSeconds;
    std::vector<IntList> listGroupB;
    std::map<int32_t, std::vector<IntList>> keyedListGroups;
    IntList intListC;
    IntList intListD;
    std::map<int32_t, int32_t> pairMapB;
    std::vector<IntList> listGroupC;
    std::vector<IntList> listGroupD;
    IntList intListE;
    Tavik::String textA;
    Tavik::String textB;
};

class INianShouActvCfg
{
public:
    virtual bool init() = 0;
    virtual bool create() = 0;
    virtual const NianShouActvInfo* getNianShouActvInfo() const = 0;
    // Rebuilds pairMapA with every key scaled by percent / 100 (truncated); empty for percent <= 0.
    virtual void scaleKeyedPairs(int32_t percent) = 0;

protected:
    ~INianShouActvCfg() = default;
};
