#pragma once

#include "game/tables/talent/ITalentTables.h"

#include <unordered_map>

class CharTalentCfg final : public ICharTalentCfg
{
public:
    const CharTalentCfgRecord* getCharTalentCfg(int32_t id) const override;
    // false when the file does not open; a later row of an id replaces the earlier in every field.
    bool create(const char* path) override;

private:
    std::unordered_map<int32_t, CharTalentCfgRecord> records_;
};

class NewPlayerTalentCfg : public INewPlayerTalentCfg
{
public:
    virtual ~NewPlayerTalentCfg() = default;

    const NewPlayerTalentCfgRecord* getNewPlayerTalentCfg(uint16_t id) const override;
    const TalentMap& getTalentMap() const override { return records_; }
    // Reads "GameConfig/csv/PlayerTalent/NewPlayerTalent.csv"; false when it does not open.
    virtual bool create();

    const NewPlayerTalentParams& getParams() const { return params_; }

    // The parameter cells: a name of their column and one or two values.
    void parseBasicParam(const Tavik::String& text);
    void parseAdvancedParam(const Tavik::String& text);

private:
    TalentMap records_;
    NewPlayerTalentParams params_;
};

class TalentPointCfg final : public ITalentPointCfg
{
public:
    const TalentPointCfgRecord* getTalentPointCfg(int32_t id) const override;
    Map::const_iterator begin() const override { return records_.begin(); }
    Map::const_iterator end() const override { return records_.end(); }
    bool create(const char* path) override;

private:
    Map records_;
};
