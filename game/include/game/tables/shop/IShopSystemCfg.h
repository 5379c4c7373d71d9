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

// The records of the smaller tables of the shop family.
struct ShopSilverExchange
{
    int32_t itemId = 0;
};
struct ShopRecycleCurrency
{
    int32_t itemId = 0;
};
struct ShopRecycleItem
{
    int32_t itemId = 0;
};
struct ShopLeaderAward
{
    int32_t key = 0;
};

class IShopSystemCfg
{
public:
    using Shops = std::unordered_map<int32_t, ShopInfo>;
    using ShopItems = std::unordered_map<int32_t, ShopItemInfo>;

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
    virtual const ShopSilverExchange* getSilverExchange(int32_t itemId) const = 0;
    virtual const ShopRecycleCurrency* getRecycleCurrency(int32_t itemId) const = 0;
    virtual const ShopRecycleItem* findRecycleItem(int32_t a, int32_t b) const = 0;
    virtual bool getLeaderAward(int32_t key, ShopLeaderAward* out) const = 0;
    virtual const std::map<int32_t, std::vector<int32_t>>& getRunBusinessIndex() const = 0;
    virtual const std::vector<int32_t>* getRunBusinessItems(int32_t key) const = 0;

protected:
    ~IShopSystemCfg() = default;
};
