// The ShaPoLang activity (activity 37): "GameConfig/csv/WarSystem/ShaPoLang/ShaPoLang.csv", columns found by
// header name, one level band per row, and the battle NPC from the first row.
#pragma once

#include "game/war/IWarCfg.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct ShaPoLangLevelCfg
{
    int32_t minLevel = 0; // the band, inclusive; 0-0 until a well-formed band is read
    int32_t maxLevel = 0;
    int32_t expFactors[3] = {0, 0, 0};    // A, B and C of A*level + B + C*energy
    int32_t silverFactors[3] = {0, 0, 0}; // the same for silver
    float energyLimit = 0.0f;
    float stoneEnergy = 0.0f; // energy per stone handed in
    int32_t stoneProgress = 0;
    std::map<int32_t, int32_t> npcStoneItems;           // monster id -> the stone item it accepts
    std::vector<std::pair<float, int32_t>> energyDrops; // (energy value, drop id), cell order
    std::map<int32_t, float> battleEnergyLimits;        // battle id -> energy cap of its extra drop
    int32_t handInRewards[4] = {0, 0, 0, 0};
};

struct ShaPoLangBattleNpc
{
    int32_t npcId = 0;
    int32_t mapId = 0;
    int32_t rotation[3] = {0, 0, 0}; // (0, angle, 0) from the direction name
    int32_t posX = 0;
    int32_t posY = 0;
};

class IShaPoLangCfg : public IWarCfg
{
public:
    // The first row whose band holds the level; null when none does.
    virtual const ShaPoLangLevelCfg* getLevelCfg(int32_t level) const = 0;
    virtual const ShaPoLangBattleNpc* getBattleNpc() const = 0;
    virtual bool isEnergyLimitBattle(int32_t battleId) const = 0;
    // The battle ids of every row's energy caps.
    virtual const std::set<int32_t>* getEnergyLimitBattles() const = 0;

protected:
    ~IShaPoLangCfg() = default;
};
