// The NPC shops ("GameConfig/csv/Shop/ShopID.csv", read by header) and their offers ("ShopItem.csv"), with the
// smaller tables read in the same load: the silver-coin exchange, the recycling tables, the leader-points
// awards and the run-business items.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

struct ShopInfo
{
    int32_t id = 0;
    Tavik::String name;
    int32_t npcId = 0; // 0 unless "NPC及位置" holds exactly four parts
    int32_t npcMapId = 0;
    int32_t npcX = 0;
    int32_t npcY = 0;
    int32_t shopType = 0;
    Tavik::String titleImage;
    int32_t repair = 0;
    Tavik::String helpTip;
    std::vector<int32_t> shopItemIds; // never 0
};

// Purchase limit periods.
enum ShopLimitKind : int32_t
{
    SHOP_LIMIT_NONE = 0,
    SHOP_LIMIT_DAY = 1,
    SHOP_LIMIT_WEEK = 2,
    SHOP_LIMIT_MONTH = 3,
    SHOP_LIMIT_EVER = 4,
};

// One offer: itemCount pieces of itemId, priced per currency kind (there is no kind 9).
struct ShopItemInfo
{
    int32_t id = 0;
    int32_t itemId = 0;
    int32_t itemCount = 0;
    int32_t priceKind = 0; // currency of the second price pair
    int32_t price1 = 0;
    int32_t price5 = 0;
    int32_t price3 = 0;
    int32_t price2 = 0;
    int32_t price4 = 0;
    int32_t price6 = 0;
    int32_t price7 = 0;
    int32_t price8 = 0;
    int32_t price10 = 0;
    int32_t limitKind = SHOP_LIMIT_NONE;
    int32_t limitCount = 0;
    int32_t price11 = 0;
    int32_t price12 = 0;
    int32_t price13 = 0;
    int32_t price = 0; // amount of the second price pair
    int32_t auxNumber = 0;
    Tavik::String auxText;
    int32_t auxValue1 = 0;
    int32_t auxValue2 = 0;
};

// The silver-coin exchange ("GameConfig/csv/YinBiYouxibiDuihuan.csv"): the items that take part, by id.
struct SilverExchangeInfo
{
    int32_t id = 0;
    Tavik::String name;
    int32_t intValue = 0;
    float floatValue1 = 0.0f;
    float floatValue2 = 0.0f;
};

// Recycling ("GameConfig/csv/Shop/EquipHuiShouHuaBi.csv" and "EquipHuiShouItem.csv").
struct EquipRecycleGroup
{
    int32_t key = 0;
    std::vector<int32_t> values;
};
struct EquipRecycleCurrency
{
    int32_t id = 0;
    Tavik::String name;
    std::vector<EquipRecycleGroup> groups;
};
struct EquipRecycleItem
{
    int32_t key1 = 0;
    int32_t key2 = 0;
    int32_t rewardItemId = 0;
};

// Leader-points awards ("GameConfig/csv/Shop/LeaderJiFenAward.csv").
struct LeaderPointsAward
{
    int32_t id = 0;
    int32_t value1 = 0;
    int32_t value2 = 0; // above 0 in every stored record
    int32_t value3 = 0;
};

// Run-business rows ("GameConfig/csv/Shop/RunBusinessItems.csv"), grouped by key.
struct RunBusinessItem
{
    int32_t key = 0;
    int32_t value1 = 0;
    int32_t value3 = 0;
    int32_t value5 = 0;
    int32_t value7 = 0;
    int32_t value8 = 0;
    int32_t value9 = 0;
    float pair10First = 0.0f;
    float pair10Second = 0.0f;
    float pair11First = 0.0f;
    float pair11Second = 0.0f;
};

class IShopSystemCfg
{
public:
    using Shops = std::unordered_map<int32_t, ShopInfo>;
    using ShopItems = std::unordered_map<int32_t, ShopItemInfo>;
    using RunBusinessIndex = std::unordered_map<int32_t, std::vector<RunBusinessItem>>;

    // Reads the family's files; errorFile (may be null) also receives the problems found.
    virtual bool load(std::FILE* errorFile) = 0;
    // The shops that list the offer, one copy per listing, in file order.
    virtual std::vector<ShopInfo> getShopsOfShopItem(int32_t shopItemId) const = 0;
    virtual const ShopInfo* getShop(int32_t id) const = 0;
    // Null when the id is absent or when second is not 0; third is not looked at.
    virtual const ShopItemInfo* getShopItem(int32_t id, int32_t second, int32_t third) const = 0;
    virtual const Shops& getShops() const = 0;
    // The shop's offers in its order, leaving out ids without an offer.
    virtual std::vector<ShopItemInfo> getShopItems(int32_t shopId) const = 0;
    virtual const ShopItems& getAllShopItems() const = 0;
    virtual const SilverExchangeInfo* getSilverExchange(int32_t itemId) const = 0;
    virtual const EquipRecycleCurrency* getRecycleCurrency(int32_t itemId) const = 0;
    // The first entry in file order with both keys.
    virtual const EquipRecycleItem* findRecycleItem(int32_t key1, int32_t key2) const = 0;
    // Copies the key's record into out; false (out untouched) when the key is absent.
    virtual bool getLeaderAward(int32_t key, LeaderPointsAward* out) const = 0;
    virtual const RunBusinessIndex& getRunBusinessIndex() const = 0;
    // The rows of the key in file order; empty for an absent key.
    virtual std::vector<RunBusinessItem> getRunBusinessItems(int32_t key) const = 0;

protected:
    ~IShopSystemCfg() = default;
};
