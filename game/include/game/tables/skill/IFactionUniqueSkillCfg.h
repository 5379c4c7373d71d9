// The factions' unique skills, five levels per id ("GameConfig/csv/FactionUniqueSkill/FactionUniqueSkill.csv").
#pragma once

#include "tavik/String.h"

#include <array>
#include <cstdint>

struct FactionUniqueSkillLevel
{
    int16_t first = 0;  // first "#" piece, low 16 bits
    int16_t third = 0;  // third piece, low 16 bits
    int32_t second = 0; // second piece
};

struct FactionUniqueSkillRecord
{
    int32_t id = 0;
    std::array<FactionUniqueSkillLevel, 5> levels{};
    std::array<int32_t, 5> values7{};
    std::array<int32_t, 5> values8{};
    std::array<int32_t, 5> skillIds{}; // the skill of each level, level 1 first
    Tavik::String icon1;
    Tavik::String icon2;
    std::array<Tavik::String, 5> texts;
};

class IFactionUniqueSkillCfg
{
public:
    virtual const FactionUniqueSkillRecord* getUniqueSkill(int32_t id) const = 0;

protected:
    ~IFactionUniqueSkillCfg() = default;
};
