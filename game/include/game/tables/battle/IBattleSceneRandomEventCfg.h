// The random events the server can trigger during a battle, by event id ("GameConfig/csv/BattleRandomEvent.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct BattleRandomEventRecord
{
    int32_t id = 0;
    Tavik::String name; // shown to the player
    Tavik::String text2;
    std::vector<int32_t> list3;
    int32_t param4 = 0;
    int32_t param5 = 0;
    uint8_t skillKind = 0;   // 1 career, 2 common, 3 weapon, 4 rage skills; 0 other
    uint8_t targetScope = 2; // 0 single, 1 area, 2 other
    int32_t param7 = 0;
    std::vector<int32_t> list9;
    std::vector<int32_t> list8;
    int32_t param10 = 0;
    int32_t param11 = 0;
    int32_t param12 = 0;
    int32_t param13 = 0;
    int32_t param14 = 0;
};

class IBattleSceneRandomEventCfg
{
public:
    virtual const BattleRandomEventRecord* getRandomEvent(int32_t id) const = 0;

protected:
    ~IBattleSceneRandomEventCfg() = default;
};
