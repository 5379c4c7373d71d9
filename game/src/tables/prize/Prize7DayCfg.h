// The fixed-slot prize tables (seven days, ten level steps: the row's column 0 names its slot) and the
// single-row prize tables (first purchase, phone link: one record from a file of at most one row).
#pragma once

#include "game/tables/prize/I7DayPrizeCfg.h"

#include <array>

class Prize7DayCfg final : public I7DayPrizeCfg
{
public:
    const Prize7DayCfgRecord* getDayPrize(uint32_t index) const override;
    // Overwrites the slots its rows name (days 1..7); false (logged) when the file does not open.
    bool create(const char* path) override;

private:
    std::array<Prize7DayCfgRecord, 7> days_;
};

class PrizeUpGradeCfg final : public IPrizeUpGradeCfg
{
public:
    const PrizeUpGradeCfgRecord* getStepPrize(uint32_t index) const override;
    // Overwrites the slots its rows name (steps 1..10); false (logged) when the file does not open.
    bool create(const char* path) override;

private:
    std::array<PrizeUpGradeCfgRecord, 10> steps_;
};

class PrizeFirstCostCfg final : public IPrizeFirstCostCfg
{
public:
    const PrizeFirstCostCfgRecord* getPrize() const override { return &record_; }
    // Reads the one row; false (logged) when the file does not open, false without a line for a file of more
    // than one row. A load replaces the award items.
    bool create(const char* path) override;

private:
    PrizeFirstCostCfgRecord record_;
};

class PhonePrizeCfg final : public IPhonePrizeCfg
{
public:
    // As PrizeFirstCostCfg::create.
    bool create(const char* path) override;
    const PhonePrizeCfgRecord* getPhonePrize() const override { return &record_; }

private:
    PhonePrizeCfgRecord record_;
};
