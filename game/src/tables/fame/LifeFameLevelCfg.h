#pragma once

#include "game/tables/fame/ILifeFameLevelCfg.h"

#include <map>

class LifeFameLevelCfg final : public ILifeFameLevelCfg
{
public:
    bool init() override;
    const LifeFameLevelRecord* getLevelByFame(int32_t propertyId, int32_t fame) const override;
    const std::vector<LifeFameLevelRecord>* getLevels(int32_t propertyId) const override;
    const LifeFameLevelRecord* getTopLevel(int32_t propertyId) const override;
    const LifeFameLevelRecord* getLevel(int32_t propertyId, int32_t level) const override;
    int32_t getLevelByName(int32_t propertyId, Tavik::String name) const override;
    float getPartValue(int32_t prestigeLevel, int32_t part) const override;
    Tavik::String getRaisedPartsText(int32_t prestigeLevel) const override;

    bool createStone();

private:
    std::map<int32_t, std::vector<LifeFameLevelRecord>> ladders_;
    std::map<int32_t, std::map<int32_t, float>> partValues_;
};
