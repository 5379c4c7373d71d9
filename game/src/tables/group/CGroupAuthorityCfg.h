#pragma once

#include "game/tables/group/IGroupAuthorityCfg.h"

#include <map>

class CGroupAuthorityCfg final : public IGroupAuthorityCfg
{
public:
    bool init() override { return reload(); }
    bool reload() override;
    bool hasRight(int32_t position, int32_t rights) const override { return (getRights(position) & rights) != 0; }
    int32_t getRights(int32_t position) const override;
    // The load the manager's sequences run.
    bool create() { return init(); }

private:
    std::map<int32_t, int32_t> rights_;
};
