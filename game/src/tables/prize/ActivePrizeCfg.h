#pragma once

#include "game/tables/prize/IActivePrizeCfg.h"

#include <map>

class ActiveDayCfg final : public IActiveDayCfg
{
public:
    bool initCfg() override;
    const ActiveDayCfgRecord* getActiveDay(int32_t kind) const override;
    uint16_t getActivityKind(Tavik::String name) const override;
    // The manager's load step.
    bool create() { return initCfg(); }

private:
    std::map<int32_t, ActiveDayCfgRecord> days_;
};

class ActivePrizeCfg final : public IActivePrizeCfg
{
public:
    const ActivePrizeCfgRecord* getActivePrize(int32_t id) const override;
    // Adds the rows (a later row of an id overwrites the record); false (logged) when the file does not open.
    bool create(const char* path) override;
    int32_t randomPrizeId() const override;

    uint32_t getTotalWeight() const { return totalWeight_; }

private:
    uint32_t totalWeight_ = 0;
    std::map<int32_t, ActivePrizeCfgRecord> prizes_;
};

class TuJianLingQiCfg final : public ITuJianLingQiCfg
{
public:
    int32_t getLingQi(int32_t itemId) const override;
    // Adds the rows (a later row of an item wins); false (logged) when the file does not open.
    bool create(const char* path) override;

private:
    std::map<int32_t, int32_t> points_;
};
