#pragma once

#include "game/tables/guild/IGuildActivityCfg.h"

class UnionQiangDaoCfg final : public IUnionQiangDaoCfg
{
public:
    // The battle file, then row 0 of the refresh file; false when either does not open. Appends to what is
    // there.
    bool create() override;
    const BattleRangeCfgRecord* getBattleCfg(int32_t value) const override;
    const UnionQiangDaoRefreshCfg* getRefreshCfg() const override { return &refreshCfg_; }

private:
    std::vector<BattleRangeCfgRecord> battles_;
    UnionQiangDaoRefreshCfg refreshCfg_;
};

class MenPaiRuQingCfg final : public IMenPaiRuQingCfg
{
public:
    // Row 0 of the settings file at path (false when it does not open or has no row), then the battle file,
    // whose absence is logged and does not change the result.
    bool create(const char* path) override;
    const MenPaiRuQingSettingCfg* getSettingCfg() const override { return &setting_; }
    const BattleRangeCfgRecord* getBattleCfg(int32_t value) const override;

private:
    MenPaiRuQingSettingCfg setting_;
    std::vector<BattleRangeCfgRecord> battles_;
};

class bangPaiYanHuaCfg final : public IBangPaiYanHuaCfg
{
public:
    // Row 0 of the settings file (false when it does not open or has no row), then the battle file.
    bool create() override;
    const BangPaiYanHuaSettings* getSettings() const override { return &settings_; }
    const BattleRangeCfgRecord* getBattleCfg(int32_t value) const override;

private:
    void loadBattles();

    BangPaiYanHuaSettings settings_;
};
