// The public-test seven-day lottery: row 0 of "GameConfig/csv/ActivePrize/PublicTest7Days.csv". The table
// has no interface of its own; the manager hands out the class.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct PublicTest7DaysRecord
{
    std::vector<int32_t> beginTime; // year, month, day, hour, minute
    std::vector<int32_t> endTime;
    std::vector<int32_t> itemIds; // eight wheel slots
    std::vector<int32_t> slotListA;
    std::vector<int32_t> slotListB;
    std::vector<int32_t> slotListC;
    std::vector<Tavik::String> slotEffects;
    std::vector<int32_t> drawThresholds;
    int32_t beastSlot = -1; // zero-based
};

class CPublicTest7DaysCfg final
{
public:
    // Replaces the record only when the whole row is accepted.
    virtual bool Init();
    virtual const PublicTest7DaysRecord& GetActivityCfg() const { return record_; }
    virtual const std::vector<int32_t>& GetItemIdList() const { return record_.itemIds; }

    // Appends atoi of every "#" piece of text.
    static void ParseCfgStr(std::vector<int32_t>& out, const Tavik::String& text);

private:
    PublicTest7DaysRecord record_;
};
