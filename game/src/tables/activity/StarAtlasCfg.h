#pragma once

#include "game/tables/activity/IStarAtlasCfg.h"

#include <map>

class StarAtlasCfg final : public IStarAtlasCfg
{
public:
    // Appends one star per row; false when the file does not open or a stage condition is empty or short (the
    // stars before it stay).
    bool create() override;
    const std::vector<StarAtlasCfgRecord>& getStars() const override { return stars_; }
    const StarAtlasCfgRecord* getStar(int32_t id) const override;
    const StarAtlasStage* getStage(int32_t id, int32_t stage) const override;

    // keyword#ids#min[,max][#total] into the stage's condition; false for an empty cell or a known keyword
    // with fewer than three fields. An unknown keyword leaves the condition as it is.
    bool parseStageCondition(const Tavik::String& text, StarAtlasStage& stage) const;

private:
    void initConditionKeywords();

    std::map<Tavik::String, int32_t> conditionKeywords_; // filled during a load only
    std::vector<StarAtlasCfgRecord> stars_;
};
