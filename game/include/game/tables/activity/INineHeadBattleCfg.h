// The battles of the nine-headed activity ("GameConfig/csv/NineHead/NineHeadBattle.csv").
#pragma once

#include <cstdint>

struct NineHeadBattleRecord
{
    int32_t id = 0;
    int32_t linkId = 0;
    int32_t numbers[4] = {};
};

class INineHeadBattleCfg
{
public:
    virtual bool init() = 0;
    virtual bool reload() = 0;
    virtual const NineHeadBattleRecord* getBattle(int32_t id) const = 0;
    // The linkId of the battle with this id, else the lowest id linked to the value; 0 for none or value <= 0.
    virtual int32_t getLinkedBattle(int32_t value) const = 0;

protected:
    ~INineHeadBattleCfg() = default;
};
