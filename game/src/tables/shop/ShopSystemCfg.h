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
    const SilverExchangeInfo* getSilverExchange(int32_t itemId) const override;
    const EquipRecycleCurrency* getRecycleCurrency(int32_t itemId) const override;
    const EquipRecycleItem* findRecycleItem(int32_t key1, int32_t key2) const override;
    bool getLeaderAward(int32_t key, LeaderPointsAward* out) const override;
    const RunBusinessIndex& getRunBusinessIndex() const override { return runBusiness_; }
    std::vector<RunBusinessItem> getRunBusinessItems(int32_t key) const override;

private:
    bool loadShops(std::FILE* errorFile);
    bool loadShopItems(std::FILE* errorFile);
    bool loadSilverExchange();
    void loadRecycleCurrency();
    void loadRecycleItems();
    void loadLeaderAwards();
    bool loadRunBusiness();

    Shops shops_;
    ShopItems shopItems_;
    std::unordered_map<int32_t, SilverExchangeInfo> silverExchange_;
    RunBusinessIndex runBusiness_;
    std::unordered_map<int32_t, EquipRecycleCurrency> recycleCurrency_;
    std::vector<EquipRecycleItem> recycleItems_;
    std::map<int32_t, LeaderPointsAward> leaderAwards_;
    std::map<int32_t, std::vector<ShopInfo>> shopsOfItem_;
};
