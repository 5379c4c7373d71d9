#pragma once

#include "game/tables/achievement/INewAchievementCfg.h"

class NewAchievementCfg final : public INewAchievementCfg
{
public:
    NewAchievementCfg();

    bool initCfg() override;
    const Groups* getGroupsByType(int32_t type) const override;
    const NewAchievementRecord* getAchievement(int32_t id) const override;
    const Records& getAchievements() const override { return achievements_; }
    bool initGroup(const NewAchievementRecord& record, NewAchievementGroup& group) const override;
    std::set<Tavik::String> getCategories() const override;
    std::map<int32_t, Tavik::String> getSubCategories(Tavik::String category) const override;
    std::vector<NewAchievementGroup> getGroups(Tavik::String category, Tavik::String subCategory) const override;
    Tavik::String getIconName(int32_t id) const override;
    int32_t getShowType(const NewAchievementGroup& group) const override;
    Tavik::String getProgressText(const NewAchievementRecord* record, uint32_t progress, bool finished,
                                  float* share) const override;
    int32_t getBitCount(uint32_t count) const override;
    bool getBitField(uint32_t word, uint32_t width, uint32_t index, uint32_t* value) const override;
    std::string makeFontText(std::string text, std::string color, std::string font) const override;
    Tavik::String getLevelImage(int32_t level, bool firstSet) const override;
    Tavik::String makeTitleBar(Tavik::String text, bool firstImage, Tavik::String font,
                               Tavik::String color) const override;
    const NewAchievementGroup* findGroup(int32_t id) const override;
    // The load the manager's sequences run.
    bool create() { return initCfg(); }

private:
    void initGroupTypeNames();
    void buildGroupIndex();

    Records achievements_;
    std::map<int32_t, Groups> groupsByType_;
    std::map<Tavik::String, int32_t> groupTypeByName_;
};
