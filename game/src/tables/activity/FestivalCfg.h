#pragma once

#include "game/tables/activity/IFestivalCfg.h"

class QiXiFlowersCfg final : public IQiXiFlowersCfg
{
public:
    // Appends one record per row; false when the file does not open.
    bool init() override;
    const QiXiFlowersCfgRecord* getQiXiFlowersCfg(uint32_t index) const override;

private:
    std::vector<QiXiFlowersCfgRecord> records_;
};

class MidAutumnFestivalCfg final : public IMidAutumnFestivalCfg
{
public:
    bool init() override;
    const MidAutumnFestivalCfgRecord* getMidAutumnFestivalCfg(uint32_t index) const override;

private:
    std::vector<MidAutumnFestivalCfgRecord> records_;
};

class NewYearMonsterCfg final : public INewYearMonsterCfg
{
public:
    NewYearMonsterCfgData getNewYearMonsterCfg() const override { return data_; }
    // Row 0 only; adds to the maps; false when the file does not open.
    bool create() override;

private:
    NewYearMonsterCfgData data_;
};
