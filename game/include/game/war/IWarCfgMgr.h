// The activity-table factory: one table per activity id 0 to 104, made and loaded in ascending id order.
#pragma once

#include "game/war/IWarCfg.h"

#include <cstdint>

class IWarCfgMgr
{
public:
    // (Re)makes every id's table and runs its create() at once; true.
    virtual bool loadAll() = 0;
    // Releases every table, then the factory itself.
    virtual void release() = 0;
    // The table of an id; null for an id of 105 or more, a negative id or an id without a table. Callers cast
    // it to the table's class or to its own interface.
    virtual IWarCfg* get(int32_t id) const = 0;
    IWarCfg* getCfg(int32_t id) const { return get(id); }

protected:
    ~IWarCfgMgr() = default;
};

// A new factory from the pool (its constructor loads every table); null when the pool has no memory.
IWarCfgMgr* createWarCfgMgr();
