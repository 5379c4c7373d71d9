#pragma once

#include "game/tables/mount/IMountShoutCfg.h"

#include <map>

class MountShoutCfg final : public IMountShoutCfg
{
public:
    bool init() override;
    const MountShoutRecord* getMountShout(int32_t id) const override;
    const std::vector<MountShoutRecord>* getMountShoutList(int32_t mountId) const override;
    virtual ~MountShoutCfg() = default;
    // The load the manager's sequences run.
    bool create() { return init(); }

private:
    std::map<int32_t, MountShoutRecord> shoutById_;
    std::map<int32_t, std::vector<MountShoutRecord>> shoutsByMountId_;
};
