#pragma once

#include "game/tables/war/Homework.h"
#include "war/WarCfgClass.h"

class HomeworkCfg final : public WarCfgBase<HomeworkCfg, 47, IHomeworkCfg>
{
public:
    void create() override;
    const HomeworkRecord* getHomework(int32_t category, int32_t id) const override;
    int32_t getCategory12Count() const override;
    void getActivityTime(int32_t& openTime, int32_t& closeTime) const override;
    int32_t getCategory1Count() const override;
    const std::vector<HomeworkRecord>* getHomeworksByType(int32_t unused, int32_t type) const override;
    const std::map<int32_t, std::vector<HomeworkRecord>>* getCategoryMap() const override { return &byCategory_; }
    const HomeworkTargetEntry* getHomeworkByTarget(int32_t targetId) const override;

    // The code of a type name, compared byte for byte; -1 for any other text.
    static int32_t parseHomeworkType(const Tavik::String& name);

private:
    size_t categorySize(int32_t category) const;

    std::map<int32_t, std::vector<HomeworkRecord>> byCategory_;
    std::map<int32_t, std::vector<HomeworkRecord>> byType_;
    std::map<int32_t, HomeworkTargetEntry> byTarget_;
    int32_t openTime_ = 0;
    int32_t closeTime_ = 0;
};

WAR_CFG_CLASS(47, HomeworkCfg)
