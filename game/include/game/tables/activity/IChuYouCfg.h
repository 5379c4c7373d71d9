// The outings ("GameConfig/csv/ChuYou.csv"): dated entries by id, each valid from beginDate up to endDate.
#pragma once

#include "tavik/String.h"

#include <cstdint>

struct ChuYouCfgRecord
{
    int32_t id = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    Tavik::String text;
    int32_t beginDate = 0; // year*10000 + month*100 + day; 0 when the cell is no date
    int32_t endDate = 0;   // first day after the entry
    int32_t param3 = 0;
    bool hasParam3 = false;
};

class IChuYouCfg
{
public:
    virtual bool init() = 0;
    // The first entry in file order of the id whose range holds the date.
    virtual const ChuYouCfgRecord* findRecord(int32_t id, int32_t date) const = 0;

protected:
    ~IChuYouCfg() = default;
};
