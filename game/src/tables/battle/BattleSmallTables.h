// The quick-time-event table and the battle-death punishment table: integer keys to values, the last row of a
// key winning; neither is ever cleared.
#pragma once

#include "game/tables/battle/IBattleSmallTables.h"

#include <unordered_map>

class QTECfg final : public IQTECfg
{
public:
    int32_t getQTEValue(int32_t key) const override;
    // False (logged, map kept) when the file does not open.
    bool create(const char* path);

private:
    std::unordered_map<int32_t, int32_t> values_;
};

class BattleDeathPunishCfg final : public IBattleDeathPunishCfg
{
public:
    BattleDeathPunishRecord getPunish(int32_t key) const override;
    // False, without a line, when the file does not open.
    bool create();

private:
    std::unordered_map<int32_t, BattleDeathPunishRecord> punishments_;
};
