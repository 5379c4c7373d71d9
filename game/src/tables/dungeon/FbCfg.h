#pragma once

#include "game/tables/dungeon/IFbCfg.h"

#include <set>

class FbCfg final : public IFbCfg
{
public:
    const FbRecord* getFb(int32_t id) const override;
    const std::map<int32_t, std::vector<FbRandomRecord>>& getRandomGroups() const override { return groups_; }
    bool hasParam2(int32_t value) const override { return param2Values_.count(value) != 0; }
    bool isInIdList(int32_t id) const override;
    virtual ~FbCfg() = default;

    // Both files, each tried whatever the other gave; true only when both loaded. Nothing is cleared first.
    bool load();
    // The manager's load step.
    bool create() { return load(); }
    bool loadFbCsv();
    bool loadFbRandomCsv();

private:
    std::map<int32_t, FbRecord> dungeons_;
    std::map<int32_t, std::vector<FbRandomRecord>> groups_;
    std::set<int32_t> param2Values_;
};
