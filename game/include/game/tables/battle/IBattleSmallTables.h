// Two small battle tables: the quick-time-event values ("GameConfig/csv/Nuqi.csv") and the punishments for
// dying in battle ("GameConfig/csv/Item/BattleDeathPunish.csv").
#pragma once

#include <cstdint>

class IQTECfg
{
public:
    // The value of a key, 5 for a key the table does not hold.
    virtual int32_t getQTEValue(int32_t key) const = 0;

protected:
    ~IQTECfg() = default;
};

struct BattleDeathPunishRecord
{
    int32_t first = 0;
    int32_t second = 0;
};

class IBattleDeathPunishCfg
{
public:
    // The pair of a key, (0, 0) for a key the table does not hold.
    virtual BattleDeathPunishRecord getPunish(int32_t key) const = 0;

protected:
    ~IBattleDeathPunishCfg() = default;
};
