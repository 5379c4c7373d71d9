// The mount table ("GameConfig/csv/Mount/Mount.csv") and the common mount records with their combination
// rules ("GameConfig/csv/Mount/MountCommon.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

struct MountCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t value2 = 0;
    float value3 = 0;
    Tavik::String modelTexts[5];
    Tavik::String text31;
    int32_t linkedId = 0;
    bool flag33 = false;
    int32_t value34 = 0;
    Tavik::String text35;
    Tavik::String text36;
    int32_t value37 = 0;
    std::set<int32_t> altKeys; // keys for which the alternative texts apply
    Tavik::String slotTextsA[5];
    Tavik::String slotTextsB[5];
    Tavik::String slotTextsC[5];
    Tavik::String altTextsA[5]; // entries 2 to 4 stay empty
    Tavik::String altTextsB[5];
    Tavik::String altTextsC[5];
};

struct MountAttrRange
{
    int32_t min = 0;
    int32_t max = 0;
};

struct MountCommonCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t category = 0;
    std::map<int32_t, MountAttrRange> attrRanges; // by property id
    int32_t value5 = 0;
    int16_t grade = 0;
};

struct MountCombineEntry
{
    int16_t category1 = 0;
    int16_t category2 = 0;
    int16_t category3 = 0;
    int16_t resultTier = 0;
};

class IMountCfg
{
public:
    virtual const MountCfgRecord* getMountCfg(int32_t id) const = 0;
    // Appends every mount id once; out is not cleared.
    virtual void getMountIds(std::vector<int32_t>& out) const = 0;
    virtual bool create(const char* path) = 0;
    virtual const MountCommonCfgRecord* getMountCommonCfg(int32_t id) const = 0;
    // The result tier of three mounts (1 to 15), 0 when none.
    virtual int32_t getCombineResult(std::vector<int32_t> ids) const = 0;
    virtual const MountCfgRecord* findMountCfg(int32_t id) const = 0;

protected:
    ~IMountCfg() = default;
};
