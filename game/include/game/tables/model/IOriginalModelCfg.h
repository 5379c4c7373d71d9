// The original models ("GameConfig/csv/WarSystem/OriginalModel/OriginalModel.csv"): an original-model id and a
// variant (0 or 1) give a model number.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>

struct OriginalModelRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t model1 = 0; // for variant 1
    int32_t model0 = 0; // for variant 0
};

class IOriginalModelCfg
{
public:
    // model0 for variant 0, model1 for variant 1; 0 for another variant or an unknown id.
    virtual int32_t getModel(int32_t id, int32_t variant) const = 0;
    virtual const std::map<int32_t, OriginalModelRecord>* getModelMap() const = 0;

protected:
    ~IOriginalModelCfg() = default;
};
