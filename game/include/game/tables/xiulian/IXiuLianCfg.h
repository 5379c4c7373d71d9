// The cultivation maxima by level ("GameConfig/csv/XiuLianExp.csv") and the life-skill experience by level,
// which no file feeds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct XiuLianCfgRecord
{
    std::array<int32_t, 10> maxima{}; // of the cultivation kinds 0..9

    // 0 for a kind outside 0..9.
    int32_t getMax(int32_t kind) const { return kind >= 0 && kind < 10 ? maxima[static_cast<size_t>(kind)] : 0; }
};

class IXiuLianCfg
{
public:
    // Adds the rows (a later row of a level wins); false (logged) for a null path or a file that does not open.
    virtual bool create(const char* path) = 0;
    virtual const XiuLianCfgRecord* getXiuLian(int32_t level) const = 0;

protected:
    ~IXiuLianCfg() = default;
};

struct LifeSkillExpCfgRecord
{
    int32_t level = 0;
    std::array<int32_t, 4> exp{}; // of the life-skill kinds 0..3
};

class ILifeSkillExpCfg
{
public:
    // Null for every level: nothing fills the table.
    virtual const LifeSkillExpCfgRecord* getLifeSkillExp(int32_t level) const = 0;

protected:
    ~ILifeSkillExpCfg() = default;
};
