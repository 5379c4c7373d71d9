// The comrade tables ("GameConfig/csv/Pet/Comrade.csv", "ComradeGrowLevelCfg.csv", "ComradeExtraGrowCfg.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>

struct ComradeCfgRecord
{
    int32_t id = 0;
    Tavik::String name;
    int8_t kind = 0;
    int8_t school = 0;
    int8_t restriction = 0; // above 0: shown only while owned; 1: cannot be advanced
    int32_t callCost = 0;
    int32_t value6 = 0;
    int32_t callWeight = 0; // out of 10000; 0 or less: never chosen
    int32_t value8 = 0;
    Tavik::String description;
    Tavik::String noCallReason; // not empty: the comrade cannot be called
    Tavik::String scoreImage;
    int32_t value12 = 0;
};

// The value at level L is perLevel * L / 10000 + base.
struct ComradeGrowAttr
{
    int32_t perLevel = 0;
    int32_t base = 0;
};

struct ComradeGrowLevelCfgRecord
{
    int32_t growLevel = 0;
    int32_t growItemId = 0;
    int32_t growItemCount = 0;
    int32_t expNeeded = 0;
    int32_t advanceItemId = 0; // 0: no advancement step at this level
    int32_t advanceItemCount = 0;
    std::map<int32_t, ComradeGrowAttr> attrs; // by attribute key
};

struct ComradeExtraGrowCfgRecord
{
    int32_t id = 0;
    std::map<int32_t, ComradeGrowAttr> attrs;
};

class IComradeCfg
{
public:
    virtual bool create() = 0;
    virtual const ComradeCfgRecord* getComradeCfg(int32_t id) const = 0;
    virtual const std::map<int32_t, ComradeCfgRecord>& getComradeMap() const = 0;
    virtual const std::map<int32_t, ComradeGrowLevelCfgRecord>& getGrowLevelMap() const = 0;
    virtual const std::map<int32_t, ComradeExtraGrowCfgRecord>& getExtraGrowMap() const = 0;
    virtual const std::map<int32_t, Tavik::String>& getAttributeNameMap() const = 0;
    // A comrade id chosen by call weight (rand() % 10000), or 0.
    virtual int32_t randomComrade() const = 0;
    // The attribute key of growth column 0..7; -1 for any other.
    virtual int32_t getAttributeKey(int32_t column) const = 0;
    // The growth attributes at a grow level and level into out; false when the grow level is unknown.
    virtual bool calcGrowAttributes(int32_t id, int32_t growLevel, int32_t level,
                                    std::map<int32_t, float>* out) const = 0;
    virtual int32_t getAdvanceCount(int32_t growLevel, int32_t exp) const = 0;

protected:
    ~IComradeCfg() = default;
};
