#pragma once

#include "game/tables/mount/IMountCfg.h"

#include "tavik/Csv.h"

#include <unordered_map>

class MountCfg final : public IMountCfg
{
public:
    const MountCfgRecord* getMountCfg(int32_t id) const override;
    void getMountIds(std::vector<int32_t>& out) const override;
    // Mount.csv at path (false when it does not open), then the common records and rules; a missing common
    // file is logged and does not fail the load.
    bool create(const char* path) override;
    const MountCommonCfgRecord* getMountCommonCfg(int32_t id) const override;
    int32_t getCombineResult(std::vector<int32_t> ids) const override;
    const MountCfgRecord* findMountCfg(int32_t id) const override;

private:
    void loadCommon(Tavik::Csv& csv);

    std::unordered_map<int32_t, MountCfgRecord> mounts_;
    std::map<int32_t, MountCommonCfgRecord> commons_;
    std::vector<MountCombineEntry> combines_;
};
