// The school skill table: per school and skill series, one record per level of the series.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct MenPaiSkillIdEntry
{
    int32_t value = 0;
    int32_t id = 0;
    int32_t level = 0; // the nextLevel of the record that holds the entry
};

struct MenPaiSkillCfgRecord
{
    int32_t menPai = 0;
    int32_t xi = 0;
    Tavik::String name;
    Tavik::String text;
    Tavik::String icon;
    int32_t level = 0;
    int32_t nextLevel = 0;
    int32_t maxLevel = 0;
    int32_t needLevel = 0;
    int32_t needSilver = 0;
    int32_t needValue = 0;
    std::vector<MenPaiSkillIdEntry> ids; // at most three
};

class IMenPaiSkill
{
public:
    // The one-file form; no load sequence uses it.
    virtual bool create(const char* path) = 0;
    // The two-file form ("GameConfig/csv/MenPaiSkill2.csv", then "GameConfig/csv/MenPaiSkill1.csv").
    virtual void init() = 0;
    virtual const MenPaiSkillCfgRecord* getSkillCfg(int32_t menPai, int32_t xi, int32_t level) const = 0;
    virtual bool hasSkillId(int32_t id) const = 0;
    // The distinct ids of a series' entries, ascending.
    virtual std::vector<int32_t> getSkillIds(int32_t menPai, int32_t xi) const = 0;

protected:
    ~IMenPaiSkill() = default;
};
