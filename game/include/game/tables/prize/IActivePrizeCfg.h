// The daily activity values by activity kind ("GameConfig/csv/PlayerGuild/ActiveDayPrize.csv"), the activity
// prizes drawn by weight ("GameConfig/csv/ActivePrize/ActivePrize.csv") and the handbook spirit points of items
// ("GameConfig/csv/Pet/PetTuJianLingQi.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>

// The 33 daily activities, named in the file by their Chinese names; 33 stands for an unknown name.
inline constexpr uint16_t ACTIVITY_KIND_COUNT = 33;

struct ActiveDayCfgRecord
{
    uint16_t kind = 0;
    uint16_t value1 = 0;
    uint16_t value2 = 0;
    uint16_t maxValue = 0; // the most activity value a day of this activity gives
};

class IActiveDayCfg
{
public:
    // Adds the kinds not yet present (the first row of a kind wins); false when the file does not open.
    virtual bool initCfg() = 0;
    virtual const ActiveDayCfgRecord* getActiveDay(int32_t kind) const = 0;
    // The kind of an activity name (0..32), 33 for any other text.
    virtual uint16_t getActivityKind(Tavik::String name) const = 0;

protected:
    ~IActiveDayCfg() = default;
};

struct ActivePrizeCfgRecord
{
    int32_t id = 0;
    int32_t value1 = 0;
    Tavik::String text2;
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t weight = 0; // the record's share of the draw
    Tavik::String text7;
    Tavik::String text8;
    bool flag9 = false;
};

class IActivePrizeCfg
{
public:
    virtual const ActivePrizeCfgRecord* getActivePrize(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;
    // An id drawn by weight; -1 when nothing can be drawn.
    virtual int32_t randomPrizeId() const = 0;

protected:
    ~IActivePrizeCfg() = default;
};

class ITuJianLingQiCfg
{
public:
    // The spirit points an item gives, 0 for an item not in the table.
    virtual int32_t getLingQi(int32_t itemId) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~ITuJianLingQiCfg() = default;
};
