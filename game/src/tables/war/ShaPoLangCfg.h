#pragma once

#include "game/tables/war/ShaPoLang.h"
#include "war/WarCfgClass.h"

class ShaPoLangCfg final : public WarCfgBase<ShaPoLangCfg, 37, IShaPoLangCfg>
{
public:
    void create() override;
    const ShaPoLangLevelCfg* getLevelCfg(int32_t level) const override;
    const ShaPoLangBattleNpc* getBattleNpc() const override { return &battleNpc_; }
    bool isEnergyLimitBattle(int32_t battleId) const override { return energyLimitBattles_.count(battleId) != 0; }
    const std::set<int32_t>* getEnergyLimitBattles() const override { return &energyLimitBattles_; }

private:
    std::vector<ShaPoLangLevelCfg> levelCfgs_;
    ShaPoLangBattleNpc battleNpc_;
    std::set<int32_t> energyLimitBattles_;
};

WAR_CFG_CLASS(37, ShaPoLangCfg)
