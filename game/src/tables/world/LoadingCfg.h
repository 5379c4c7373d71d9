#pragma once

#include "game/tables/world/ILoadingCfg.h"

#include <map>
#include <utility>

class LoadingCfg final : public ILoadingCfg
{
public:
    // Appends the rows to the groups of their bounds; false when the file does not open.
    bool load() override;
    // The load the manager's sequence runs.
    bool create() { return load(); }
    const LoadingCfgRecord* getLoadingRecord(int32_t number) const override;

    const std::vector<LoadingCfgGroup>& getGroups() const { return groups_; }

private:
    std::vector<LoadingCfgGroup> groups_; // in the order in which each pair of bounds first occurs
    std::map<std::pair<int32_t, int32_t>, size_t> index_;
};
