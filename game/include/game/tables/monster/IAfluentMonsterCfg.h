// The affluent monsters ("GameConfig/csv/Biology/AfluentMonster.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct AfluentMonsterCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t pairFirst = 0; // (0, 0) unless column 6 is two numbers
    int32_t pairSecond = 0;
};

class IAfluentMonsterCfg
{
public:
    virtual const AfluentMonsterCfgRecord* getAfluentMonster(int32_t id) const = 0;
    // Replaces the records with the file's (the last row of an id wins); false (records kept) when the file
    // does not open.
    virtual bool create() = 0;

protected:
    ~IAfluentMonsterCfg() = default;
};
