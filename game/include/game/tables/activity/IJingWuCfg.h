// The martial trial under "GameConfig/csv/WarSystem/JingWu/": trial rows by value range ("JingWu.csv"),
// robots with their texts ("JingWuRobot.csv") and an id mapping ("JingWuSkill.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct JingWuInfo
{
    int32_t rangeLow = 0;
    int32_t rangeHigh = 0;
    float factor = 0.0f;
    float floatPair[2] = {};
    int32_t intA = 0;
    int32_t intPairA[2] = {};
    int32_t intB = 0;
    int32_t intC = 0;
    int32_t intD = 0;
    int32_t intPairB[2] = {};
    int32_t intE = 0;
    int32_t intF = 0;
    int32_t intG = 0;
    int32_t intH = 0;
    int32_t intI = 0;
    int32_t intJ = 0;
    std::vector<int32_t> numberList;
};

struct JingWuRobot
{
    int32_t id = 0;
    std::vector<Tavik::String> texts;
    int32_t robotValue = 0;
};

class IJingWuCfg
{
public:
    virtual std::map<int32_t, JingWuInfo> getJingWuInfoMap() const = 0;
    virtual const JingWuRobot* getJingWuRobot(int32_t id) const = 0;
    // The row with the smallest rangeLow whose range holds the value (both ends inclusive).
    virtual const JingWuInfo* findJingWuInfo(int32_t value) const = 0;
    // The mapped value, or the id itself.
    virtual int32_t getJingWuSkill(int32_t id) const = 0;
    // One of the robot's texts at random; "我行我素" for an unknown robot or one without texts.
    virtual Tavik::String getRobotText(int32_t robotId) const = 0;
    virtual int32_t getPairValueA(int32_t key, int32_t n) const = 0;
    virtual int32_t getPairValueB(int32_t key, int32_t n) const = 0;

protected:
    ~IJingWuCfg() = default;
};
