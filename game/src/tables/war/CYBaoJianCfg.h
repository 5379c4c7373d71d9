#pragma once

#include "game/tables/war/CYBaoJian.h"
#include "war/WarCfgClass.h"

#include <map>

class CCYBaoJianCfg final : public WarCfgBase<CCYBaoJianCfg, 86>
{
public:
    // The four loaders in order, each whatever the others found.
    void create() override;
    // The mission's experience on the current server: altAwardExp where its name is listed; 0 for no mission.
    virtual int32_t getMissionExp(uint8_t id) const;

    const BaoJianAwardCfg* getAwardCfg(int32_t id) const;
    std::map<int32_t, BaoJianAwardCfg> getAwardMap() const { return awardMap_; }
    BaoJianBaseCfg getBaseCfg() const { return baseCfg_; }
    const BaoJianLevelUpCfg* getLevelUpCfg(int32_t level) const;
    // The largest level above 0; 0 when there is none.
    int32_t getMaxLevel() const;
    const BaoJianMissionCfg* getMissionCfg(uint8_t id) const;
    std::vector<uint8_t> getCategoryMissions(uint8_t category) const;
    // The first mission in id order of that condition; 0 when none.
    uint8_t findMissionByCondition(int32_t kind) const;
    // Appends up to count shuffled missions of the category (never of kinds 7 and 13), then sorts the output.
    void pickMissions(std::vector<uint8_t>& out, uint8_t category, int32_t count) const;

    void loadAwardCfg();
    void loadBaseCfg();
    void loadLevelUpCfg();
    void loadMissionCfg();
    // Both (or all three) 0 unless the text cuts into exactly that many pieces.
    static void parseIntPair(Tavik::String text, Tavik::String separator, int32_t* first, int32_t* second);
    static void parseIntTriple(Tavik::String text, Tavik::String separator, int32_t* first, int32_t* second,
                               int32_t* third);
    static void parseMissionCondition(Tavik::String text, BaoJianMissionCfg* mission);

private:
    BaoJianBaseCfg baseCfg_;
    std::map<int32_t, BaoJianAwardCfg> awardMap_;
    std::map<int32_t, BaoJianLevelUpCfg> levelUpMap_;
    std::map<uint8_t, BaoJianMissionCfg> missionMap_;
    std::map<uint8_t, std::vector<uint8_t>> categoryMap_;
};

WAR_CFG_CLASS(86, CCYBaoJianCfg)
