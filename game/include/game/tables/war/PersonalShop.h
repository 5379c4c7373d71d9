// The personal shop (activity 73): "GameConfig/csv/WarSystem/PersonalShop/PersonalShop.csv" by position, goods
// in two pools by id, and the refresh settings of the first row.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

struct PersonalShopItemCfg
{
    int32_t id = 0;
    int32_t itemId = 0;
    Tavik::String column2Text;
    int32_t pool = 0;     // 1 or 2; any other value drops the row
    int32_t buyLimit = 0; // 0: no limit
    int32_t currencyKind = 0;
    int32_t price = 0;
    int32_t discount = 0; // in tenths
    int32_t weight = 0;   // in the weighted draws
};

struct PersonalShopSetting
{
    std::vector<std::pair<int32_t, int32_t>> timesOfDay; // (hour, minute)
    int32_t maxStoredFreeRefreshes = 0;
    int32_t maxPaidRefreshesPerDay = 0;
    int32_t paidRefreshCost = 0;
    int32_t column12First = 0;
    int32_t column12Second = 0;
    int32_t column13First = 0;
    int32_t column13Second = 0;
};

class IPersonalShopCfg : public IWarCfg
{
public:
    virtual ~IPersonalShopCfg() = default;
    virtual PersonalShopSetting getShopSetting() const = 0;
    // The goods of the id in the first pool, else in the second; null when neither has it.
    virtual const PersonalShopItemCfg* getShopItem(int32_t id) const = 0;
    virtual int32_t getFirstPoolCount() const = 0;
    virtual int32_t getSecondPoolCount() const = 0;
    // A goods id of the pool drawn by weight, never one of the excluded; 0 when nothing is drawn.
    virtual int32_t drawFirstPoolItem(std::set<int32_t> excluded) const = 0;
    virtual int32_t drawSecondPoolItem(std::set<int32_t> excluded) const = 0;
};
