// The table of one activity, made by the activity-table factory under the activity's id.
#pragma once

#include <cstdint>

class IWarCfg
{
public:
    // The activity id (0 to 104) of the table; each table class answers its own constant.
    virtual int32_t getId() const = 0;
    // Reads the table's files. Nobody reads an outcome: a missing file leaves an empty table.
    virtual void create() = 0;
    // Destroys the table and gives its memory back to the pool it came from.
    virtual void release() = 0;

protected:
    ~IWarCfg() = default;
};
