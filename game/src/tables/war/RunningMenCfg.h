#pragma once

#include "game/tables/war/RunningMen.h"
#include "war/WarCfgClass.h"

#include <map>

class CRunningMenCfg final : public WarCfgBase<CRunningMenCfg, 43>
{
public:
    void create() override;

    // Both null once either file failed: one bad file switches the whole presentation off.
    const std::map<int32_t, RunningMenSkillRecord>* getSkillMap() const { return loaded_ ? &skills_ : nullptr; }
    const std::vector<AtmosphereNpcRecord>* getAtmosphereNpcs() const { return loaded_ ? &npcs_ : nullptr; }

    bool LoadRunningMenSkillCfg();
    bool LoadAtmosphereNpcCfg();
    static uint8_t parseItemType(const Tavik::String& text);
    static uint8_t parseTargetType(const Tavik::String& text);
    // False at the first entry without exactly one "#"; the entries before it stay.
    static bool parseShoutList(const Tavik::String& text, std::vector<AtmosphereShout>& list);

private:
    bool loaded_ = true;
    std::map<int32_t, RunningMenSkillRecord> skills_;
    std::vector<AtmosphereNpcRecord> npcs_;
};

WAR_CFG_CLASS(43, CRunningMenCfg)
