// The escort agency's mission sets by value band ("GameConfig/csv/BiaoJv/BiaoJvMissonSet.csv").
#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct BiaoJvMission
{
    int32_t id = 0;
    int32_t lowBound = 0;
    int32_t highBound = 0;
    std::vector<int32_t> targetKeys;
    int32_t numberPair13[2] = {};
    int32_t number14 = 0;
    int32_t number15 = 0;
    int32_t weight0 = 0;
    std::vector<int32_t> list6;
    int32_t number5 = 0;
    int32_t weight1 = 0;
    std::vector<int32_t> list9;
    int32_t number8 = 0;
    int32_t weight2 = 0;
    std::vector<int32_t> list12;
    int32_t number11 = 0;
    int32_t baseValueA = 0;
    std::map<int32_t, float> factors; // key 0 is 1.0, keys 1 to 3 columns 17 to 19
    int32_t baseValueB = 0;
    int32_t extraValue = 0;
};

struct BiaoJvTarget
{
    int32_t kind = 0;
    int32_t reserved = 0;
    int32_t targetKey = 0;
    int16_t positionId = 0;
    uint8_t spare = 0;
    uint8_t grade = 0;
};

class IBiaoJvCfg
{
public:
    virtual bool initCfg() = 0;
    // A target key of the value's set, its world position and a grade by the three weights; true when all
    // three were drawn.
    virtual bool pickTarget(int32_t value, int32_t unused, BiaoJvTarget* out) const = 0;
    virtual int32_t getScaledValueA(int32_t value, int32_t factorKey, int32_t kind) const = 0;
    // The lowest id whose band holds the value.
    virtual const BiaoJvMission* findMission(int32_t value) const = 0;
    virtual int32_t getScaledValueB(int32_t value, int32_t factorKey, int32_t kind) const = 0;
    virtual int32_t getExtraValue(int32_t value, int32_t kind) const = 0;

protected:
    ~IBiaoJvCfg() = default;
};
