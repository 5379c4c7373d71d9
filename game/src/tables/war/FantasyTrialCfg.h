#pragma once

#include "game/tables/war/FantasyTrial.h"
#include "war/WarCfgClass.h"

class FantasyTrialCfg final : public WarCfgBase<FantasyTrialCfg, 80, IFantasyTrialCfg>
{
public:
    void create() override
    {
        loadDebuffCfg();
        loadTrialCfg();
    }
    std::map<uint8_t, FantasyTrialDebuffCfg> getAllDebuffs() const override { return debuffsById_; }
    std::vector<FantasyTrialDebuffCfg> getDebuffsOfCategory(uint8_t category) const override;
    const FantasyTrialDebuffCfg* getDebuffCfg(uint8_t id) const override;
    int32_t drawEntryKey() const override;
    void getEntryValues(int32_t key, int32_t* first, int32_t* second) const override;
    int32_t drawListValue(int32_t key) const override;
    FantasyTrialSetting getTrialSetting() const override { return setting_; }

    bool loadDebuffCfg();
    bool loadTrialCfg(); // the last row's settings stay; the lists by key gather every row
    // Keywords and numbers of a trigger cell; an empty text leaves the trigger as it was.
    static void parseTrigger(Tavik::String text, FantasyTrialTrigger* trigger);

private:
    std::map<uint8_t, FantasyTrialDebuffCfg> debuffsById_;
    std::map<int32_t, std::vector<FantasyTrialDebuffCfg>> debuffsByCategory_;
    FantasyTrialSetting setting_;
};

WAR_CFG_CLASS(80, FantasyTrialCfg)
