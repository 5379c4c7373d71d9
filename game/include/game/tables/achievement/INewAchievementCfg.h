// The achievements ("GameConfig/csv/Achievement/NewAchievement.csv"): records by id, their parsed
// conditions indexed by condition type, and the progress display and rich-text pieces of the achievement
// windows.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct NewAchievementRecord
{
    int32_t id = 0;
    int32_t counterId = 0;
    int32_t groupType = 0; // the type of the parsed condition; 0 when it does not parse
    Tavik::String condition;
    Tavik::String name;
    Tavik::String subCategory;
    Tavik::String category;
    int32_t points = 0;
    Tavik::String description;
    Tavik::String showText; // show word#target#sub-goal labels
    int32_t param1 = 0;
    int32_t param2 = 0;
    Tavik::String iconName;
    int32_t param3 = 0;
    int32_t param4 = 0;
    int32_t rangeFirst = 0;
    int32_t rangeLast = 0;
};

// One parsed condition.
struct NewAchievementGroup
{
    int32_t id = 0;
    int32_t counterId = 0;
    int32_t type = 0; // 0: no valid condition
    std::vector<float> params;
};

class INewAchievementCfg
{
public:
    using Records = std::map<int32_t, NewAchievementRecord>; // walked in ascending id
    using Groups = std::map<int32_t, NewAchievementGroup>;   // by achievement id

    virtual bool initCfg() = 0;
    virtual const Groups* getGroupsByType(int32_t type) const = 0;
    virtual const NewAchievementRecord* getAchievement(int32_t id) const = 0;
    virtual const Records& getAchievements() const = 0;
    // Parses the record's condition into group (given with its fields 0); true when it has a type.
    virtual bool initGroup(const NewAchievementRecord& record, NewAchievementGroup& group) const = 0;
    virtual std::set<Tavik::String> getCategories() const = 0;
    // Each sub-category of the category under the id of its first record.
    virtual std::map<int32_t, Tavik::String> getSubCategories(Tavik::String category) const = 0;
    // One group per record of the category and sub-category, type 0 for a condition that does not parse.
    virtual std::vector<NewAchievementGroup> getGroups(Tavik::String category, Tavik::String subCategory) const = 0;
    virtual Tavik::String getIconName(int32_t id) const = 0;
    // 0 to 5.
    virtual int32_t getShowType(const NewAchievementGroup& group) const = 0;
    // The sub-goal cells of a packed progress word; writes the completed share when it builds them.
    virtual Tavik::String getProgressText(const NewAchievementRecord* record, uint32_t progress, bool finished,
                                          float* share) const = 0;
    virtual int32_t getBitCount(uint32_t count) const = 0;
    virtual bool getBitField(uint32_t word, uint32_t width, uint32_t index, uint32_t* value) const = 0;
    virtual std::string makeFontText(std::string text, std::string color, std::string font) const = 0;
    virtual Tavik::String getLevelImage(int32_t level, bool firstSet) const = 0;
    virtual Tavik::String makeTitleBar(Tavik::String text, bool firstImage, Tavik::String font,
                                       Tavik::String color) const = 0;
    virtual const NewAchievementGroup* findGroup(int32_t id) const = 0;

protected:
    ~INewAchievementCfg() = default;
};
