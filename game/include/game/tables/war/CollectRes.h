// The resource collecting (activity 68): "GameConfig/csv/WarSystem/CollectRes/CollectRes.csv" by position,
// records by id and two settings of the first row.
#pragma once

#include "game/war/IWarCfg.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct CollectResRecord
{
    int32_t id = 0;
    std::map<int32_t, int32_t> pairMap1;
    std::vector<int32_t> list2;
    int32_t value3 = 0;
    std::pair<int32_t, int32_t> pair4{0, 0};
    int32_t value5 = 0;
    std::vector<int32_t> list6;
    int32_t value7 = 0;
    std::pair<int32_t, int32_t> pair8{0, 0};
    std::pair<int32_t, int32_t> pair9{0, 0};
    std::pair<int32_t, int32_t> pair10{0, 0};
    int32_t value11 = 0;
};

class ICollectResCfg : public IWarCfg
{
public:
    virtual ~ICollectResCfg() = default;
    virtual const CollectResRecord* getCollectResCfg(int32_t id) const = 0;
    virtual int32_t getFirstRowValue13() const = 0;
    virtual int32_t getFirstRowValue12() const = 0;
};
