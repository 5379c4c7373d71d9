#pragma once

#include "game/tables/shop/IShopSystemCfg.h"

class ShopSystemCfg final : public IShopSystemCfg
{
public:
    bool load(std::FILE* errorFile) override;
    // The load the manager's sequences run.
    bool create(std::FILE* errorFile) { return load(errorFile); }
    std::vector<ShopInfo> getShopsOfShopItem(int32_t shopItemId) const override;
    const ShopInfo* getShop(int32_t id) const override;
    const ShopItemInfo* getShopItem(int32_t id, int32_t second, int32_t third) const override;
    const Shops& getShops() const override { return shops_; }
    std::vector<ShopItemInfo> getShopItems(int32_t shopId) const override;
    const ShopItems& getAllShopItems() const override { return shopItems_; }
    const ShopSilverExchange* getSilverExchange(int32_t itemId) const override;
    const ShopRecycleCurrency* getRecycleCurrency(int32_t itemId) const override;
    const ShopRecycleItem* findRecycleItem(int32_t a, int32_t b) const override;
    bool getLeaderAward(int32_t key, ShopLeaderAward* out) const override;
    const std::map<int32_t, std::vector<int32_t>>& getRunBusinessIndex() const override { return runBusiness_; }
    const std::vector<int32_t>* getRunBusinessItems(int32_t key) const override;

private:
    bool loadShops(std::FILE* errorFile);
    bool loadShopItems(std::FILE* errorFile);

    Shops shops_;
    ShopItems shopItems_;
    std::unordered_map<int32_t, ShopSilverExchange> silverExchange_;
    std::map<int32_t, std::vector<int32_t>> runBusiness_;
    std::unordered_map<int32_t, ShopRecycleCurrency> recycleCurrency_;
    std::vector<ShopRecycleItem> recycleItems_;
    std::map<int32_t, ShopLeaderAward> leaderAwards_;
    std::map<int32_t, std::vector<ShopInfo>> shopsOfItem_;
};
