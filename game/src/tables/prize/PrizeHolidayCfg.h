#pragma once

#include "game/tables/prize/IPrizeHolidayCfg.h"

class PrizeSpringFestivalLoginCfg final : public IPrizeSpringFestivalLoginCfg
{
public:
    const PrizeSpringFestivalLoginCfgRecord* getDayPrize(int32_t index) const override;
    int32_t getDayCount() const override { return static_cast<int32_t>(days_.size()); }
    bool initCfg() override;
    bool isLastDay(int32_t index) const override { return index == getDayCount() - 1; }
    // The manager's load step.
    bool create() { return initCfg(); }

    // "year-month-day hour:minute:second" as a local time; 0 unless every part is there.
    static int64_t parseDateTime(const Tavik::String& text);

private:
    std::vector<PrizeSpringFestivalLoginCfgRecord> days_;
};

class PrizeHolidayCfg final : public IPrizeHolidayCfg
{
public:
    bool create(const char* path) override;
    const PrizeHolidayCfgData* getHolidayPrize() const override { return &data_; }

private:
    PrizeHolidayCfgData data_;
};
