// The biology table and its ten loaders (monsters, templates, creators, battle AI, paths, interactions and
// the four AI speech tables).
#pragma once

#include "game/tables/biology/IBiologySystemCfg.h"

#include <cstdio>

class BiologyTableCfg final : public IBiologySystemCfg
{
public:
    bool create(std::FILE* report) override;
    const CreatorStore& getBiologyCreators() const override { return creators_; }
    const BiologyGroupList<BiologyTemplateRecord>& getBiologyTemplates() const override { return templates_; }
    const MonsterStore& getMonsters() const override { return monsters_; }
    const BiologyGroupList<BiologyPathRecord>& getBiologyPaths() const override { return paths_; }
    const BiologyPathRecord* getBiologyPath(int32_t mapId, int32_t pathId) const override;
    const BiologyGroupList<BiologySpareRecord>& getSpareGroupsD() const override { return spareD_; }
    const BiologyGroupList<BiologySpareRecord>& getSpareGroupsE() const override { return spareE_; }
    const BiologyTemplateRecord* getBiologyTemplate(int32_t mapId, int32_t templateId) const override;
    const BiologyTemplateRecord* findBiologyTemplate(int32_t mapId, int32_t biologyId) const override;
    const BiologyMonsterRecord* getMonster(int32_t monsterId) const override;
    const BiologyCreatorRecord* getBiologyCreator(int32_t mapId, int32_t creatorId) const override;
    int32_t getSpareValue(int32_t, int32_t) const override { return 0; }
    const BiologySpareRecord* getSpareEntryC(int32_t key, int32_t id) const override;
    BiologySpareRecord getSpareRecord(int32_t, int32_t, int32_t) const override { return {}; }
    const BiologyGroupList<BiologySpareRecord>& getSpareGroupsC() const override { return spareC_; }
    const BiologySpareRecord* getSpareEntryA(int32_t key, int32_t id) const override;
    const BiologySpareRecord* getSpareEntryB(int32_t key, int32_t id) const override;
    const BiologySpareRecord* getSpareEntryD(int32_t key, int32_t id) const override;
    const BiologySpareRecord* getSpareEntryE(int32_t key, int32_t id) const override;
    const std::unordered_map<int32_t, MonsterAIRecord>& getMonsterAIs() const override { return ais_; }
    const MonsterAIRecord* getMonsterAI(int32_t aiId) const override;
    const std::unordered_map<int32_t, AISpeekRecord>& getAISpeeks() const override { return speeks_; }
    const AISpeekRecord* getAISpeek(int32_t id) const override;
    int32_t drawPetId(int32_t monsterId) const override;
    const std::unordered_map<int32_t, TalkingRecord>& getTalkings() const override { return talkings_; }
    Tavik::String getContextText(int32_t id) const override;
    Tavik::String getPetTalkingText(int32_t id) const override;
    const std::unordered_map<int32_t, MonsterMutualRecord>& getMonsterMutuals() const override { return mutuals_; }
    const MonsterMutualRecord* getMonsterMutual(int32_t interactionId) const override;
    const BiologyGroupList<BiologySpareRecord>& getSpareGroupsA() const override { return spareA_; }
    const BiologyGroupList<BiologySpareRecord>& getSpareGroupsB() const override { return spareB_; }
    const BiologyGroupList<BiologySpareRecord>& getSpareGroupsDAlt() const override { return spareD_; }
    const BiologyGroupList<BiologySpareRecord>& getSpareGroupsEAlt() const override { return spareE_; }
    void spareAction() override {}

    // The loaders: each false when its file does not open (the store then stays as it was). The report file
    // (may be null) receives an "error:[" line for each problem the loader reports there.
    bool loadMonster(std::FILE* report);
    bool loadBiologyTemplates(std::FILE* report);
    bool loadBiologyCreator(std::FILE* report);
    bool loadAI(std::FILE* report);
    bool loadBiologyPaths(std::FILE* report);
    bool loadMonsterMutual(std::FILE* report);
    bool loadAISpeek(std::FILE* report);
    bool loadTalking(std::FILE* report);
    bool loadContext(std::FILE* report);
    bool loadPetTalking(std::FILE* report);

    // The cells of the interaction table.
    static void parseSpeech(MonsterSpeechLine& line, Tavik::String cell);
    static void parseSpeechList(std::vector<MonsterSpeechLine>& lines, Tavik::String cell);
    static void parseNpcFunction(Tavik::String cell, NpcFunctionRecord& out, int32_t rowId, std::FILE* report);
    // Mode 0 parses one action text into the record's group; mode 1 sets the probability of the group's actions.
    static bool parseAIAction(int mode, MonsterAIRecord& record, const Tavik::String& text, int32_t groupIndex,
                              int32_t value);

private:
    bool loadTextMap(const char* path, std::map<int32_t, Tavik::String>& store, std::FILE* report);

    CreatorStore creators_;
    BiologyGroupList<BiologySpareRecord> spareA_;
    BiologyGroupList<BiologySpareRecord> spareB_;
    BiologyGroupList<BiologySpareRecord> spareC_;
    BiologyGroupList<BiologyTemplateRecord> templates_;
    MonsterStore monsters_;
    std::unordered_map<int32_t, MonsterAIRecord> ais_;
    BiologyGroupList<BiologyPathRecord> paths_;
    BiologyGroupList<BiologySpareRecord> spareD_;
    BiologyGroupList<BiologySpareRecord> spareE_;
    std::unordered_map<int32_t, MonsterMutualRecord> mutuals_;
    std::unordered_map<int32_t, AISpeekRecord> speeks_;
    std::map<int32_t, Tavik::String> contexts_;
    std::unordered_map<int32_t, TalkingRecord> talkings_;
    std::map<int32_t, Tavik::String> petTalkings_;
};
