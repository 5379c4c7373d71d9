#pragma once

#include "game/tables/talent/ITalentCfg.h"

#include <unordered_map>

// The records of one talent file by id; the later row of an id replaces the earlier in every field.
class TalentTable
{
public:
    const TalentCfgRecord* find(int32_t id) const;
    // false when the file does not open (logged as "<className>::create [path] <className> open error").
    bool load(const char* path, const char* className);

private:
    std::unordered_map<int32_t, TalentCfgRecord> records_;
};

class PlayerTalentCfg final : public IPlayerTalentCfg
{
public:
    const TalentCfgRecord* getPlayerTalentCfg(int32_t id) const override { return table_.find(id); }
    bool create(const char* path) override { return table_.load(path, "PlayerTalentCfg"); }

private:
    TalentTable table_;
};

class PetTalentCfg final : public IPetTalentCfg
{
public:
    const TalentCfgRecord* getPetTalentCfg(int32_t id) const override { return table_.find(id); }
    bool create(const char* path) override { return table_.load(path, "PetTalentCfg"); }

private:
    TalentTable table_;
};
