// A monster refresh table that holds no data: its load reads nothing and its lookups find nothing.
#pragma once

#include <cstdint>

// The records the lookups would point to; no file or caller fixes their fields.
struct MonsterRefreshOneRecord
{
    int32_t id = 0;
};

class IMonsterRefreshOneCfg
{
public:
    virtual const MonsterRefreshOneRecord* getRefreshCfg(int32_t id) const = 0;
    virtual const MonsterRefreshOneRecord* getRefreshGroup(int32_t id) const = 0;

protected:
    ~IMonsterRefreshOneCfg() = default;
};
