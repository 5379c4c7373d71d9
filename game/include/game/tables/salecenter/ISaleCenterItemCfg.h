// The sale centre's rules (activity 2), from ten files under "GameConfig/csv/SaleCenter/": item categories
// and listing rules, equipment appraisal, pet prices, Nuwa-stone patterns and high-price limits.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

struct SaleCenterItem
{
    Tavik::String category;
    Tavik::String subCategory;
    Tavik::String itemClass; // the key of the listing rules
    std::set<int32_t> itemIds;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t levelMode = 0; // 0 single levels, 1 bands of ten
};

struct SaleCenterItemProp
{
    Tavik::String itemClass;
    int32_t priceType = 3;   // 0 fixed, 1 floating, 2 full price, 3 none
    int32_t noticeValue = 0; // above 0: public notice
    int32_t value3 = 0;
    int32_t value4 = 0;
    int32_t value5 = 0;
    int32_t group6[3] = {};
    bool nameIndexed = false;
    float group8Factor = 0.0f;
    int32_t group8Values[2] = {};
    bool flag9 = false;
};

struct SaleCenterRatePoint
{
    float threshold = 0.0f;
    float rate = 0.0f;
};

struct SaleCenterPriceRule
{
    float coefficient = 0.0f;
    float constant = 0.0f;
    float multiplier = 0.0f;
};

struct SaleCenterGuDingProp
{
    int32_t slot = 0;
    int32_t attrId = 0;
    std::vector<SaleCenterRatePoint> steps;
};

struct SaleCenterRandomProp
{
    int32_t attrIds[3] = {};
    float price = 0.0f;
    float slotRates[8] = {};
    std::map<int32_t, float> teJiRates;
    std::map<int32_t, float> teXiaoRates;
};

struct SaleCenterPetPrice
{
    int32_t petId = 0;
    Tavik::String name;
    int32_t petValue2 = 0;
    int32_t petValue3 = 0;
    float weights[5] = {};
    std::map<int32_t, int32_t> pairs9;
    std::map<int32_t, int32_t> pairs10;
};

struct SaleCenterNvWaShiPrice
{
    int32_t basePrice = 0;
    int32_t weights[5] = {};
};

struct SaleCenterHighPriceLimit
{
    int32_t limitKey = 0;
    uint8_t limit1 = 0;
    uint8_t limit2 = 0;
    int32_t limit3 = 0;
    uint8_t limit4 = 0;
};

class ISaleCenterItemCfg
{
public:
    // The row that lists the item, or null.
    virtual const SaleCenterItem* getItemCfg(int32_t itemId) const = 0;

protected:
    ~ISaleCenterItemCfg() = default;
};
