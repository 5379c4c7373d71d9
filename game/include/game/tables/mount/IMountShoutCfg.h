// The shout lines of mounts ("GameConfig/csv/Mount/MountShout.csv", columns found by header name).
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct MountShoutRecord
{
    int32_t id = 0;
    int32_t mountId = -1;
    Tavik::String sign;
};

class IMountShoutCfg
{
public:
    virtual bool init() = 0;
    // The last row of the id.
    virtual const MountShoutRecord* getMountShout(int32_t id) const = 0;
    // Every row of the mount in file order; null when it has none.
    virtual const std::vector<MountShoutRecord>* getMountShoutList(int32_t mountId) const = 0;

protected:
    ~IMountShoutCfg() = default;
};
