#pragma once

#include "game/tables/war/PersonalShop.h"
#include "war/WarCfgClass.h"

#include <map>

class CPersonalShopCfg final : public WarCfgBase<CPersonalShopCfg, 73, IPersonalShopCfg>
{
public:
    void create() override { loaded_ = LoadPersonalShopCfg(); }
    PersonalShopSetting getShopSetting() const override { return setting_; }
    const PersonalShopItemCfg* getShopItem(int32_t id) const override;
    int32_t getFirstPoolCount() const override { return static_cast<int32_t>(firstPoolItems_.size()); }
    int32_t getSecondPoolCount() const override { return static_cast<int32_t>(secondPoolItems_.size()); }
    int32_t drawFirstPoolItem(std::set<int32_t> excluded) const override;
    int32_t drawSecondPoolItem(std::set<int32_t> excluded) const override;

    bool isLoaded() const { return loaded_; }
    bool LoadPersonalShopCfg();
    // a#b into both numbers; 0 and 0 for any other shape.
    static void parseTwoInts(Tavik::String text, int32_t* first, int32_t* second);

private:
    static int32_t draw(const std::map<int32_t, PersonalShopItemCfg>& pool, const std::set<int32_t>& excluded);

    bool loaded_ = true;
    PersonalShopSetting setting_;
    std::map<int32_t, PersonalShopItemCfg> firstPoolItems_;
    std::map<int32_t, PersonalShopItemCfg> secondPoolItems_;
};

WAR_CFG_CLASS(73, CPersonalShopCfg)
