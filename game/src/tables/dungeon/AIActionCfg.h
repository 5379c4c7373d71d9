// The dungeon AI actions by action id ("GameConfig/csv/FB/FBControl.csv"), one instance in the process, loaded
// once at start-up by the global provider.
#pragma once

#include "game/tables/dungeon/AIActionCfgRecord.h"

#include <map>

namespace Tavik
{
class Csv;
}

class AIActionCfg
{
public:
    static AIActionCfg& instance();
    // Adds the rows of the file; the first row of an id wins.
    void initCfg();
    const AIActionCfgRecord* getAction(int32_t id) const;

private:
    std::map<int32_t, AIActionCfgRecord> actions_;
};

// One action row of either action file into a fresh record.
void readAIActionRow(const Tavik::Csv& csv, int32_t row, AIActionCfgRecord& r);
