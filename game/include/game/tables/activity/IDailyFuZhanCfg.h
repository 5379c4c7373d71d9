// The daily cross-server battle: its settings (row 0 of "GameConfig/csv/WarSystem/DialyFuZhan/DialyFuZhanCfg.csv")
// and the server names that every row may give.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>

struct DailyFuZhanTime
{
    int16_t hour = 0;
    int16_t minute = 0;
};

struct DailyFuZhanStageCfg
{
    float pair0[2] = {};
    float pair1[2] = {};
    float pair2[2] = {};
    int32_t number = 0;
};

// Fields that a malformed cell leaves unassigned hold 0 (or what an earlier load wrote).
struct DailyFuZhanCfgData
{
    int16_t startDay = 0; // day of the month on which the period starts
    int16_t endDay = 0;
    int16_t value2 = 0;
    int32_t value8 = 0;
    int16_t value7 = 0;
    int16_t value6 = 0;
    std::map<int32_t, Tavik::String> serverNames; // server id -> name
    std::map<int32_t, int32_t> firstById;
    std::map<int32_t, int32_t> secondById;
    DailyFuZhanTime times[8]; // the schedule shows entries 1 to 7
    int16_t triple19[3] = {};
    int32_t value20 = 0;
    int32_t value21 = 0;
    DailyFuZhanStageCfg stages[7];
    int32_t value29 = 0;
    int32_t value30 = 0;
    int32_t value31 = 0;
    int32_t triple32[3] = {};
};

class IDailyFuZhanCfg
{
public:
    virtual const DailyFuZhanCfgData* getDailyFuZhanCfg() const = 0;
    // The name stored under the id, or "未知服务器".
    virtual Tavik::String getServerName(int32_t serverId) const = 0;
    // The smallest id whose name equals name byte for byte; 0 when none does.
    virtual int32_t getServerId(const Tavik::String& name) const = 0;
    // True in every case; a missing file is logged and leaves the settings as they were.
    virtual bool create() = 0;

protected:
    ~IDailyFuZhanCfg() = default;
};
