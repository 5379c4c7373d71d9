#pragma once

#include "game/tables/activity/IPetCampCfg.h"

#include "tavik/Csv.h"

class PetCampCfg : public IPetCampCfg
{
public:
    PetCampCfg();

    const PetCampStrengthRecord* getStrength(int16_t camp, int32_t id) const override;
    const PetCampMissionRecord* getMission(int32_t id) const override;
    const PetCampMissionRangeRecord* getMissionRange(int32_t key) const override;
    int32_t getRandomMissionId() const override;
    const MissionRangeMap& getMissionRanges() const override { return missionRanges_; }
    const StrengthMap* getCampStrengths(int16_t camp) const override;
    int32_t getMaxStrengthLevel() const override { return 25; }
    const PetCampRenownLevelRecord* getRenownLevelByRenown(int16_t camp, int32_t renown) const override;
    std::vector<int32_t> pickMissionRanges(int32_t kind) const override;
    int32_t getMissionRangeFirstMission(int32_t key) const override;
    int32_t getFixedValue(int32_t key) const override;
    bool isMissionCountReached(int32_t ignored, int32_t missionId, int32_t count) const override;
    bool hasStrength(int16_t camp, int32_t id) const override { return getStrength(camp, id) != nullptr; }
    const PetCampStrengthCostRecord* getStrengthCost(int16_t level) const override;
    int32_t getRenownLevelValue(int16_t camp, int32_t renown) const override;
    int32_t getRenownLevelKey(int16_t camp, int32_t renown, bool next) const override;
    const PetCampRenownLevelRecord* getRenownLevel(int16_t camp, int32_t level) const override;
    std::vector<int32_t> getAllRenownLevelValues() const override;
    const PetCampFuLingRecord* getFuLing(int32_t id) const override;
    const PetCampAwardRecord* getAward(int32_t id) const override;
    bool isMissionInRanges(int32_t missionId) const override;
    // Reads the four files in order; a file that does not open is logged and stops the load there. True.
    virtual bool create();

private:
    using RenownLevels = std::map<int32_t, PetCampRenownLevelRecord>;

    void loadCampFile(const Tavik::Csv& csv);
    void loadMissionFile(const Tavik::Csv& csv);
    void loadFuLingFile(const Tavik::Csv& csv);
    void loadAwardFile(const Tavik::Csv& csv);
    // The level that renown reaches in the camp's levels, or null.
    static const PetCampRenownLevelRecord* reachedLevel(const RenownLevels& levels, int32_t renown);

    std::map<int16_t, StrengthMap> strengths_;
    std::map<int16_t, PetCampStrengthCostRecord> strengthCosts_;
    std::map<int16_t, RenownLevels> renownLevels_;
    std::map<int32_t, PetCampMissionRecord> missions_;
    MissionRangeMap missionRanges_;
    std::map<int32_t, PetCampFuLingRecord> fuLings_;
    std::map<int32_t, PetCampAwardRecord> awards_;
};
