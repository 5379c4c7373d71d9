// The common skills with their level rows ("GameConfig/csv/CommonSkill.csv") and the school skill descriptions
// found by two keys ("GameConfig/csv/MenPaiSkillDes.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct CommonSkillLevelRecord
{
    int32_t id = 0;
    int32_t level = 0;
    Tavik::String description;
    int32_t needExp = 0; // 0: the top level is reached
    int32_t needSilver = 0;
};

// One skill: its rows in file order and the largest level among them.
struct CommonSkillCfgRecord
{
    int32_t id = 0;
    int32_t maxLevel = 0;
    std::vector<CommonSkillLevelRecord> levels;
};

class ICommonSkillCfg
{
public:
    virtual bool create(const char* path) = 0;
    // The skills in the order in which each id first occurs in the file.
    virtual const std::vector<CommonSkillCfgRecord>& getCommonSkillCfgs() const = 0;

protected:
    ~ICommonSkillCfg() = default;
};

struct MenPaiDesRecord
{
    int32_t key1 = 0;
    int32_t key2 = 0;
    Tavik::String text1;
    Tavik::String text2;
};

class IMenPaiDes
{
public:
    virtual bool create(const char* path) = 0;
    // A copy of the first row with both keys; a record with empty texts (and keys 0) when there is none.
    virtual MenPaiDesRecord getDes(int32_t key1, int32_t key2) const = 0;

protected:
    ~IMenPaiDes() = default;
};
