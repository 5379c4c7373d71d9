#pragma once

#include "game/tables/salecenter/ISaleCenterItemCfg.h"
#include "war/WarCfgClass.h"

#include <list>
#include <memory>

class CSaleCenterItemCfg final : public WarCfgBase<CSaleCenterItemCfg, 2>, public ISaleCenterItemCfg
{
public:
    // Runs the ten loaders in order; a missing file leaves its part empty.
    void create() override;
    const SaleCenterItem* getItemCfg(int32_t itemId) const override;

    // Categories and listing rules.
    const SaleCenterItem* getItemCfgByItemClass(const Tavik::String& itemClass) const;
    std::vector<Tavik::String> getSubCategories(const Tavik::String& category) const;
    std::vector<Tavik::String> getItemClasses(const Tavik::String& subCategory) const;
    // Built on first use.
    std::vector<Tavik::String> getNoticeSubCategories();
    const SaleCenterItemProp* getItemPropCfg(const Tavik::String& itemClass) const;
    int32_t getPriceType(int32_t itemId) const;
    // True within the five ids from the first id of an equipment-drawing row.
    bool isLeadingDrawingId(int32_t itemId) const;
    const std::map<int32_t, int32_t>& getItemIdIndex() const { return itemIdIndex_; }

    // Equipment appraisal.
    int32_t getEquipMinPrice(int32_t level) const;
    int32_t getJiPinEquipValue(int32_t level) const;
    float getRandomAttrRate(float ratio) const;
    const SaleCenterPriceRule* getTeJiPriceRule(int32_t id) const;
    const SaleCenterPriceRule* getTeXiaoPriceRule(int32_t id) const;
    float getGuDingPropRate(int8_t slot, int32_t attrId, float ratio) const;
    float getRandomPropPrice(int32_t a, int32_t b, int32_t c) const;
    const SaleCenterRandomProp* getRandomPropCfg(int32_t a, int32_t b, int32_t c) const;

    // Pets.
    const std::map<int32_t, SaleCenterPetPrice>& getPetPriceMap() const { return petPrices_; }
    float getPetQuality(int32_t petId, float x0, float x1, float x2, float x3, float x4) const;

    // The rows of the two files no lookup reads.
    const std::map<Tavik::String, SaleCenterNvWaShiPrice>& getNvWaShiPatterns() const { return nvWaShi_; }
    const std::map<int32_t, SaleCenterHighPriceLimit>& getHighPriceLimits() const { return highPriceLimits_; }

    void loadItemCfg();
    void loadItemPropCfg();
    void loadEquipMinPriceCfg();
    void loadItemPriceRuleCfg();
    void loadGuDingPropCfg();
    void loadRandomPropCfg();
    void loadPetPriceCfg();
    void loadNvWaShiCfg();
    void loadJiPinEquipCfg();
    void loadHighPriceSaleLimitCfg();

private:
    std::map<int32_t, SaleCenterHighPriceLimit> highPriceLimits_;
    std::map<int32_t, int32_t> jiPinValues_;
    std::map<int32_t, std::unique_ptr<SaleCenterItem>> items_; // by row number from 1
    std::map<int32_t, int32_t> itemIdIndex_;                   // item id -> row number
    std::set<int32_t> drawingFirstIds_;
    std::map<Tavik::String, SaleCenterItemProp> itemProps_;
    std::vector<Tavik::String> noticeSubCategories_;
    std::vector<Tavik::String> noticeItemClasses_;
    std::map<Tavik::String, std::vector<Tavik::String>> subCategories_;
    std::map<Tavik::String, std::vector<Tavik::String>> itemClasses_;
    std::map<int32_t, int32_t> minPrices_;
    std::vector<SaleCenterRatePoint> randomAttrRates_;
    std::map<int32_t, SaleCenterPriceRule> teJiRules_;
    std::map<int32_t, SaleCenterPriceRule> teXiaoRules_;
    std::map<int32_t, SaleCenterPetPrice> petPrices_;
    std::vector<SaleCenterGuDingProp> guDingProps_;
    std::vector<SaleCenterRandomProp> randomProps_;
    std::map<Tavik::String, SaleCenterNvWaShiPrice> nvWaShi_;
    std::map<Tavik::String, Tavik::String> letters_;
    int32_t petTableValue_ = 0;
};

WAR_CFG_CLASS(2, CSaleCenterItemCfg)
