#pragma once

#include "game/tables/prize/IHolidayGiftCfg.h"

class HolidayGiftCfg final : public IHolidayGiftCfg
{
public:
    const std::map<int32_t, HolidayGiftRecord>& getAll() const override { return gifts_; }
    const HolidayGiftRecord* getActiveGift(int64_t time, int32_t index) const override;
    bool isHolidayActive(int64_t time) const override { return countActive(time) > 0; }
    int32_t countActive(int64_t time) const override;
    bool isIndulgeHoliday(int32_t key, int32_t value) const override;
    bool hasFlaggedActive(int64_t time) const override;
    int32_t getIdByDate(int32_t date) const override;
    const HolidayGiftRecord* getGift(int32_t id) const override;

    // The calendar, then (only when it loaded) the holiday lists; true when both loaded.
    bool load();
    // The manager's load step.
    bool create() { return load(); }
    // False, without a line, at the first malformed row; the rows before it stay.
    bool loadHolidayGift();
    bool loadIndulgeHoliday();

    static bool isActiveOn(const HolidayGiftRecord& record, int32_t date);

private:
    // An item of a holiday list: a single number is the range of itself.
    struct Range
    {
        int32_t first;
        int32_t last;
    };

    std::map<int32_t, HolidayGiftRecord> gifts_;
    // Kept as ranges: a period of a holiday list is never spelled out number by number, so that no cell can
    // make the table grow without bound.
    std::map<int32_t, std::vector<Range>> holidayLists_;
};
