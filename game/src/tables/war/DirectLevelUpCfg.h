#pragma once

#include "game/tables/war/DirectLevelUp.h"
#include "war/WarCfgClass.h"

class DirectLevelUpCfg final : public WarCfgBase<DirectLevelUpCfg, 84>, public IDirectLevelUpCfg
{
public:
    void create() override;
    DirectLevelUpSettings getSettings() const override { return settings_; }
    const DirectLevelUpInfo* getLevelInfo(int32_t targetLevel) const override;
    const SpecifiedItemInfo* getSpecifiedItem(int32_t id) const override;
    const SpecifiedPetInfo* getSpecifiedPet(int32_t id) const override;
    std::vector<int32_t> getModelItems(int32_t modelId, int32_t school, int32_t tierIndex) const override;
    std::map<int32_t, DirectLevelUpInfo> getAllLevelInfo() const override { return levelInfos_; }

    void loadDirectLevelCfg();
    void loadSpecifiedItemCfg();
    void loadSpecifiedPetCfg();
    void loadMenPaiSpecifiedItemCfg();

    // name#value with a known attribute name appends the attribute.
    static void parseAttribute(const Tavik::String& cell, std::vector<SpecifiedItemAttribute>& out);
    // The skill id of a skill name; 0 for any other text.
    static int32_t parseSkillName(const Tavik::String& cell);
    static std::vector<int32_t> parseEffectNames(const Tavik::String& cell);
    static std::vector<std::vector<int32_t>> parseTierLists(const Tavik::String& cell);
    // 1 for the schools 3, 8 and 10; 2 for 5, 7 and 9; 0 for any other.
    static int32_t schoolGroup(int32_t school);

private:
    DirectLevelUpSettings settings_;
    std::map<int32_t, DirectLevelUpInfo> levelInfos_;
    std::map<int32_t, SpecifiedItemInfo> specifiedItems_;
    std::map<int32_t, SpecifiedPetInfo> specifiedPets_;
    std::map<int32_t, ModelItemInfo> modelItems_;
};

WAR_CFG_CLASS(84, DirectLevelUpCfg)
