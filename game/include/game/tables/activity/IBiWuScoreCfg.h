// The tournament scores ("GameConfig/csv/WarSystem/ScoreMgr/BiWuScore.csv"), one row per id.
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct BiWuScoreRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t values[5] = {};
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
};

class IBiWuScoreCfg
{
public:
    virtual bool init() = 0;
    virtual bool create() = 0;
    virtual const BiWuScoreRecord* getBiWuScore(int32_t id) const = 0;

protected:
    ~IBiWuScoreCfg() = default;
};
