// The pass-through challenge ("GameConfig/csv/ThroughPass/ThroughPass.csv"): one period per row and the
// settings of row 0. Dates and times keep the numbers as written (no year or month offsets).
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <vector>

struct ThroughPassPeriod
{
    std::tm firstDate{};
    std::tm secondDate{};
    std::tm firstTime{};
    std::tm secondTime{};
};

struct ThroughPassQuad
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    int32_t fourth = 0;
};

struct ThroughPassConfig
{
    std::tm clockTime{};
    int32_t singleValue = 0;
    std::vector<int32_t> valueListA;
    int32_t valuePair[2] = {};
    std::vector<ThroughPassQuad> quads;
    std::vector<int32_t> valueListB;
    std::vector<int32_t> valueTriple;
    std::vector<int32_t> valueQuintet;
    int32_t tripleFirst = 0;
    int32_t tripleSecond = 0;
    int32_t tripleThird = 0;
    int32_t groupFirst = 0;
    int32_t groupSecond = 0;
    int32_t groupThird = 0;
    int32_t groupFourth = 0;
    Tavik::String groupText;
};

class IThroughPassCfg
{
public:
    virtual const ThroughPassConfig* getConfig() const = 0;
    virtual const std::vector<ThroughPassPeriod>* getPeriods() const = 0;

protected:
    ~IThroughPassCfg() = default;
};
