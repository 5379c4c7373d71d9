// The world-cup guessing tables: the groups ("GameConfig/csv/WorldCupGroup.csv") and the support texts
// ("GameConfig/csv/WorldCupSupport.csv"), each an integer key and a text. The manager hands the classes out
// as themselves.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>

class WorldCupGuessCfg
{
public:
    virtual ~WorldCupGuessCfg() = default;
    virtual bool hasGroup(int32_t key) const;
    // The group's text, or "——" for a key the table does not hold.
    virtual Tavik::String getGroupName(int32_t key) const;

    // Adds the rows (the first row of a key wins); false when the file does not open.
    bool loadGroupCsvCfg();
    // The manager's load step.
    bool create() { return loadGroupCsvCfg(); }

private:
    std::map<int32_t, Tavik::String> groups_;
};

class CWorldCupSupportCfg
{
public:
    virtual ~CWorldCupSupportCfg() = default;
    // The key's text, or the empty text.
    virtual Tavik::String getSupportText(int32_t key) const;

    // Adds the rows (the last row of a key wins); false when the file does not open.
    bool loadSupportCsvCfg();
    // The manager's load step.
    bool create() { return loadSupportCsvCfg(); }

private:
    std::map<int32_t, Tavik::String> texts_;
};
