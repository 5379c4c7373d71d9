#pragma once

#include "game/tables/war/NewServerTarget.h"
#include "war/WarCfgClass.h"

#include <map>

class CNewServerTargetCfg final : public WarCfgBase<CNewServerTargetCfg, 98, INewServerTargetCfg>
{
public:
    void create() override { loadData(); }
    bool loadData() override;
    const NewServerTargetInfo* getTargetInfo(int32_t id) const override;
    const std::vector<int32_t>* getAllTargetIds() const override { return &allIds_; }
    const std::vector<int32_t>* getTargetIdsByGroup(int32_t groupId) const override;
    const std::vector<int32_t>* getTargetIdsByDay(int32_t day) const override;

private:
    std::map<int32_t, NewServerTargetInfo> targets_;
    std::map<int32_t, std::vector<int32_t>> byGroup_;
    std::map<int32_t, std::vector<int32_t>> byDay_;
    std::vector<int32_t> allIds_;
};

WAR_CFG_CLASS(98, CNewServerTargetCfg)
