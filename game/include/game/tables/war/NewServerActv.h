// The new-server activity (activity 97): "GameConfig/csv/WarSystem/NewServerActv/NewServerActv.csv" by position,
// the server days on which the whole activity (row -1) and each page of its window (rows 0 to 4) are open.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>

struct NewServerActvInfo
{
    int32_t id = 0;
    bool flag = false;
    int32_t startDay = 0; // first server day on which the row is open
    int32_t endDay = 0;   // first server day on which it is no longer open
    Tavik::String title;
    int32_t sortOrder = 0;

    bool isOpenOnDay(int32_t day) const { return startDay <= day && day < endDay; }
};

class INewServerActvCfg : public IWarCfg
{
public:
    // True when the file opened.
    virtual bool loadData() = 0;
    virtual const NewServerActvInfo* getActvInfo(int32_t id) const = 0;

protected:
    ~INewServerActvCfg() = default;
};
