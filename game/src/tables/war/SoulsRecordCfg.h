#pragma once

#include "game/tables/war/SoulsRecord.h"
#include "war/WarCfgClass.h"

#include <array>
#include <map>

class CSoulsRecordCfg final : public WarCfgBase<CSoulsRecordCfg, 74>
{
public:
    // The cards, then the pearls and their skills; a missing card file stops the load.
    void create() override;

    const SoulsCardRecord* getCardById(int32_t id) const;
    // The cards of an album; null for an album outside 0 to 5.
    const std::map<int32_t, SoulsCardRecord>* getCardCfg(int32_t album) const;
    // -1 for item 0 and for an item no card lists.
    int32_t getCardIdByItem(int32_t itemId) const;
    const SoulsPearlRecord* getPearl(int32_t pearl, int32_t index) const;
    const SoulsPearlSkillRecord* getPearlSkill(int32_t pearl, int32_t faction) const;

    void createYunLingZhuCfg();
    void createYunLingZhuSkillCfg();
    // The property of a pearl attribute name of the fixed table; -1 for any other name.
    static int32_t getPearlPropertyId(const Tavik::String& name);

private:
    std::map<int32_t, SoulsCardRecord> cards_;
    std::array<std::map<int32_t, SoulsCardRecord>, 6> cardsByAlbum_;
    std::map<int32_t, int32_t> cardByItem_;
    std::array<std::vector<SoulsPearlRecord>, 3> pearls_;
    std::array<std::map<int32_t, SoulsPearlSkillRecord>, 3> pearlSkills_;
};

WAR_CFG_CLASS(74, CSoulsRecordCfg)
