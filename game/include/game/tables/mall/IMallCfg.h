// The mall catalogue ("GameConfig/csv/Mall/Mall.csv") with the recommendation page (RecommonMall.csv) and its
// settings (RecommonDis.csv).
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

struct MallItemRecord
{
    int32_t id = 0;
    int32_t itemId = 0;
    Tavik::String type; // "时装": the mall window offers a try-on
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t price = 0;
    int32_t discount = 0; // percent of the price
    int32_t category = 0;
    int32_t limitCount = 0; // 0: no limit
    int32_t minValue = 0;
    std::tm saleStart{}; // day, month - 1, year - 1900; every other member 0
    std::tm saleEnd{};
    int32_t permanentLimit = 0;
};

struct MallRecommendRecord
{
    int32_t groupId = 0;
    int32_t value1 = 0;
    int32_t itemId = 0;
    int32_t value3 = 0;
    Tavik::String text4;
    int32_t value5 = 0;
    int32_t value6 = 0; // the entry's price in the bundle total
    Tavik::String text7;
    int32_t variant = 0;
};

struct MallRecommendDiscount
{
    int32_t periodId = 0;
    int32_t maxCount = 0;
    int32_t minCount = 0;
    int32_t maxDiscount = 0;
    int32_t startDate[3] = {}; // year, month, day
    int32_t endDate[3] = {};
    int32_t discountTimes = 0;
    Tavik::String timeText;
};

class IMallCfg
{
public:
    using Items = std::vector<MallItemRecord>;

    virtual bool create() = 0;
    virtual const Items& getCategory0Items() const = 0;
    virtual const Items& getCategory1Items() const = 0;
    virtual const Items& getCategory2Items() const = 0;
    virtual const Items& getCategory4Items() const = 0;
    virtual const Items& getCategory3Items() const = 0;
    virtual const std::map<int32_t, std::vector<MallRecommendRecord>>& getRecommendGroups() const = 0;
    virtual const Items& getCategory6Items() const = 0;
    virtual const Items& getCategory7Items() const = 0;
    virtual const Items& getCategory8Items() const = 0;
    virtual const Items& getCategory9Items() const = 0;
    virtual const Items& getAllItems() const = 0;
    // The first offer of the id in file order, or null.
    virtual const MallItemRecord* getItem(int32_t id) const = 0;
    // Entry number index (from 1) of a group, or null.
    virtual const MallRecommendRecord* getRecommendEntry(int32_t groupId, uint32_t index) const = 0;
    virtual const MallRecommendDiscount* getRecommendDiscount() const = 0;

protected:
    ~IMallCfg() = default;
};
