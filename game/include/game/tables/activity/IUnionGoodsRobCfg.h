// The guild goods robbing settings ("GameConfig/csv/UnionGoodsRob/UnionGoodRob.csv"): row 0, plus the pairs
// of column 15 by the key of every row.
#pragma once

#include "game/tables/activity/ShortPair.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

struct UnionGoodsRobData
{
    int32_t setting2 = 0;
    int32_t setting7 = 0;
    int32_t setting1 = 30;
    std::tm time4{}; // tm_hour, tm_min and tm_sec only
    std::tm time5{};
    std::tm time6{};
    std::vector<int32_t> list3;
    int32_t setting8 = 0;
    float setting9 = 0.0f;
    int32_t setting10 = 0;
    int32_t setting11 = 0;
    std::map<int32_t, int32_t> map12;
    int32_t setting13 = 0;
    int32_t setting14 = 0;
    std::map<int32_t, std::vector<ShortPair>> pairsById;
    std::vector<int32_t> list16;
    std::vector<int32_t> keys18;
    std::map<int32_t, int32_t> map18;
    int32_t setting19 = 0;
    int32_t triple20Int = 0;
    float triple20First = 0.0f;
    float triple20Second = 0.0f;
    int32_t pair21[2] = {};
    std::vector<int32_t> list17;
    std::vector<int32_t> list22;
    std::vector<ShortPair> pairs23;
    int32_t setting24 = 0;
    int32_t setting25 = 0;
    int32_t pair26[2] = {};
    int32_t pair28[2] = {};
    int32_t pair29[2] = {};
    int32_t setting27 = 0;
    int32_t pair30[2] = {};
    std::vector<int32_t> list31;
    int32_t setting32 = 0;
    float floatPair33[2] = {};
    int32_t setting34 = 0;
    int32_t setting35 = 0;
};

class IUnionGoodsRobCfg
{
public:
    virtual const UnionGoodsRobData* getCfg() const = 0;

protected:
    ~IUnionGoodsRobCfg() = default;
};
