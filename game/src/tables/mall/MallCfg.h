#pragma once

#include "game/tables/mall/IMallCfg.h"

class MallCfg final : public IMallCfg
{
public:
    // False only when Mall.csv does not open; the recommendation files are read either way after it.
    bool create() override;
    const Items& getCategory0Items() const override { return category0_; }
    const Items& getCategory1Items() const override { return category1_; }
    const Items& getCategory2Items() const override { return category2_; }
    const Items& getCategory4Items() const override { return category4_; }
    const Items& getCategory3Items() const override { return category3_; }
    const std::map<int32_t, std::vector<MallRecommendRecord>>& getRecommendGroups() const override
    {
        return recommendGroups_;
    }
    const Items& getCategory6Items() const override { return category6_; }
    const Items& getCategory7Items() const override { return category7_; }
    const Items& getCategory8Items() const override { return category8_; }
    const Items& getCategory9Items() const override { return category9_; }
    const Items& getAllItems() const override { return allItems_; }
    const MallItemRecord* getItem(int32_t id) const override;
    const MallRecommendRecord* getRecommendEntry(int32_t groupId, uint32_t index) const override;
    const MallRecommendDiscount* getRecommendDiscount() const override { return &recommendDiscount_; }

    void loadRecommendMall();
    void loadRecommendDiscount();

private:
    Items* categoryList(int32_t category);

    Items category0_, category1_, category2_, category4_, category3_;
    Items allItems_;
    std::map<int32_t, std::vector<MallRecommendRecord>> recommendGroups_;
    Items category6_, category7_, category8_, category9_;
    MallRecommendDiscount recommendDiscount_;
};
