// Drawing on a snowman in a house: row 0 of "GameConfig/csv/House/HouseSnowManScrawl.csv".
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct HouseSnowManScrawlRecord
{
    int32_t number = 0;
    std::vector<int32_t> keyList;
    std::vector<int32_t> valueList;
    std::map<int32_t, int32_t> valueByKey; // keyList[i] -> valueList[i] over the shorter list
    int32_t pair1[2] = {};
    int32_t pair2[2] = {};
    int32_t numbers[3] = {};
    Tavik::String text1;
    Tavik::String text2;
};

class IHouseSnowManScrawlCfg
{
public:
    virtual bool init() = 0;
    virtual bool reload() = 0;
    virtual const HouseSnowManScrawlRecord* getCfg() const = 0;

protected:
    ~IHouseSnowManScrawlCfg() = default;
};
