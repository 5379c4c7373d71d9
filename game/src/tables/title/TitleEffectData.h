// The title-effect table: the side effects of a title by its effect id, from
// "GameConfig/csv/Title/TitleEffect.csv", loaded once at start-up through the process's one instance.
#pragma once

#include "game/tables/title/TitleRecords.h"

#include <map>

class TitleEffectData
{
public:
    static TitleEffectData& instance();
    // A later row of an id replaces the earlier; a file that does not open is logged.
    void createTitleEffectDataCfg();
    const TitleEffectRecord* getTitleEffect(int32_t effectId) const;

private:
    std::map<int32_t, TitleEffectRecord> effects_;
};
