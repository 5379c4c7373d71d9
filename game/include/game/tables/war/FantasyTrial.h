// The fantasy trial (activity 80), under "GameConfig/csv/WarSystem/FantasyTrial/", both by position and both
// silent: the debuffs ("FantasyTrialDebuff.csv") and the trial's settings ("FantasyTrial.csv").
#pragma once

#include "game/effect/EffectCfgParse.h"
#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct FantasyTrialTrigger
{
    int32_t kind = 0; // the code of the kind keyword, 0 for none of them
    int32_t params[6] = {0, 0, 0, 0, 0, 0};
};

struct FantasyTrialDebuffCfg
{
    uint8_t id = 0; // the low 8 bits of the cell
    Tavik::String name;
    int32_t category = 99;
    FantasyTrialTrigger trigger;
    EffectCfgItem effect;
    Tavik::String description;
    Tavik::String icon;                       // holding ".png": a dynamic icon; otherwise an image name
    std::map<int32_t, int32_t> pointsByLevel; // levels 1 to 3
    std::vector<int32_t> column8Values;
    std::vector<int32_t> column9Values;
};

struct FantasyTrialEntry
{
    int32_t key = 0;
    int32_t first = 0;
    int32_t second = 0;
};

struct FantasyTrialSetting
{
    std::map<int32_t, FantasyTrialEntry> entries;
    int32_t column1Value = 0;
    int32_t column2Value = 0;
    int32_t column3Value = 0;
    int32_t column4Value = 0;
    int32_t column5Value = 0;
    std::map<int32_t, std::vector<int32_t>> listsByKey; // joined over every row
    std::map<int32_t, int32_t> pointsByLevel;           // the trial's base points, levels from 1
};

class IFantasyTrialCfg : public IWarCfg
{
public:
    virtual std::map<uint8_t, FantasyTrialDebuffCfg> getAllDebuffs() const = 0;
    virtual std::vector<FantasyTrialDebuffCfg> getDebuffsOfCategory(uint8_t category) const = 0;
    virtual const FantasyTrialDebuffCfg* getDebuffCfg(uint8_t id) const = 0;
    // A key of the setting's entries with equal chances; 0 when there is none.
    virtual int32_t drawEntryKey() const = 0;
    // Both 0 unless the entries hold the key.
    virtual void getEntryValues(int32_t key, int32_t* first, int32_t* second) const = 0;
    // A value of the key's list with equal chances; 0 when the key has none.
    virtual int32_t drawListValue(int32_t key) const = 0;
    virtual FantasyTrialSetting getTrialSetting() const = 0;

protected:
    ~IFantasyTrialCfg() = default;
};
