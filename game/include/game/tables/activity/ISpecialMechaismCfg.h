// The special mechanisms of the werewolf activity ("GameConfig/csv/Werewolf/Werewolf.csv") and two settings of
// its first data row.
#pragma once

#include <cstdint>
#include <map>
#include <set>

struct SpecialMechaismCfgRecord
{
    int32_t id = 0;
    int32_t value1 = 0;
    int32_t pieceValue0 = 0; // 0 when column 2 has no such piece
    int32_t pieceValue1 = 0;
    std::set<int32_t> extraIds; // the pieces after the first two, each once
};

struct SpecialMechaismSettings
{
    int32_t settingA = 0; // column 4 of the first data row
    int32_t settingB = 0; // column 5 of the first data row
};

class ISpecialMechaismCfg
{
public:
    virtual SpecialMechaismSettings getSettings() const = 0;
    virtual std::map<int32_t, SpecialMechaismCfgRecord> getAllCfgs() const = 0;
    virtual bool create() = 0;

protected:
    ~ISpecialMechaismCfg() = default;
};
