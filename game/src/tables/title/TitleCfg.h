// The title table: one record per title id from "GameConfig/csv/Title/Title.csv", loaded once at start-up by
// the global provider through the process's one instance, after the configuration manager, whose entity
// property table resolves the names of the attached properties.
#pragma once

#include "game/tables/title/TitleRecords.h"

#include <map>

class TitleCfg
{
public:
    static TitleCfg& instance();
    // Adds the rows of the file; the first row of an id wins. A file that does not open is logged.
    void initCfg();
    const TitleRecord* getTitleCfg(int32_t titleId) const;

private:
    std::map<int32_t, TitleRecord> titles_;
};
