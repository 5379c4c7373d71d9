// The chief-disciple rows ("GameConfig/csv/ChiefDisciple/ChiefDisciple.csv"): numbers, pairs and short lists of
// numbers with a text, from fixed columns 0 to 37.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct ChiefDisciplePair
{
    int32_t first = 0;
    int32_t second = 0;
};

struct ChiefDiscipleEntry
{
    int32_t values[4] = {};
    Tavik::String text;
};

struct ChiefDiscipleShortEntry
{
    int32_t values[3] = {};
    Tavik::String text;
};

struct ChiefDiscipleGroup
{
    ChiefDisciplePair firstPair;
    ChiefDisciplePair secondPair;
    int32_t value = 0;
};

struct ChiefDiscipleCfgRecord
{
    int32_t id = 0;
    int32_t value1 = 0;
    ChiefDisciplePair colonPairs[3];
    ChiefDiscipleEntry mainEntry;
    std::vector<ChiefDiscipleEntry> entryList;
    ChiefDisciplePair pairs[8];
    ChiefDiscipleGroup groups[3];
    std::vector<ChiefDiscipleShortEntry> shortEntryList;
};

class IChiefDiscipleCfg
{
public:
    // The record of the smallest id, or null for an empty table.
    virtual const ChiefDiscipleCfgRecord* getFirstRecord() const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IChiefDiscipleCfg() = default;
};
