// The demon-locking tower ("GameConfig/csv/SuoYaoTa/SuoYaoTa.csv"), one record per id.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SuoYaoTaRecord
{
    int32_t id = 0;
    Tavik::String text;
    int32_t valueA = 0;
    std::vector<int32_t> valueList;
    int32_t valueB = 0;
    int32_t valueC = 0;
    int32_t valueD = 0;
    float floatValue = 0.0f;
    int32_t valueE = 0;
    int32_t valueF = 0;
};

class ISuoYaoTa
{
public:
    virtual bool initCfg() = 0;
    virtual const std::unordered_map<int32_t, SuoYaoTaRecord>* getRecords() const = 0;
    virtual const SuoYaoTaRecord* getRecord(int32_t id) const = 0;

protected:
    ~ISuoYaoTa() = default;
};
