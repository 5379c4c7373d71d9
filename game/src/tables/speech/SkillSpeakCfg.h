// The speech tables and the HP division and model change tables: small keyed tables that share one load.
#pragma once

#include "game/tables/speech/ISpeechTables.h"

#include <unordered_map>

class SkillSpeakCfg final : public ISkillSpeakCfg
{
public:
    const SkillSpeakCfgRecord* getSkillSpeak(int32_t id) const override;
    // Rows of id 0 are left out.
    bool create(const char* path) override;

private:
    std::unordered_map<int32_t, SkillSpeakCfgRecord> records_;
};

class MonsterSpeakCfg final : public IMonsterSpeakCfg
{
public:
    const MonsterSpeakCfgRecord* getMonsterSpeak(int32_t id) const override;
    bool create(const char* path) override;

private:
    std::unordered_map<int32_t, MonsterSpeakCfgRecord> records_;
};

class PetSpeakIndexCfg final : public IPetSpeakIndexCfg
{
public:
    const PetSpeakIndexCfgRecord* getPetSpeakIndex(int32_t id) const override;
    bool create(const char* path) override;

private:
    std::unordered_map<int32_t, PetSpeakIndexCfgRecord> records_;
};

class MonsterDivideHpCfg final : public IMonsterDivideHpCfg
{
public:
    const MonsterDivideHpCfgRecord* getMonsterDivideHp(int32_t id) const override;
    bool create(const char* path) override;

private:
    std::unordered_map<int32_t, MonsterDivideHpCfgRecord> records_;
};

class MonsterChangeModelsCfg final : public IMonsterChangeModelsCfg
{
public:
    const MonsterChangeModelsCfgRecord* getMonsterChangeModels(int32_t id) const override;
    bool create(const char* path) override;

private:
    std::unordered_map<int32_t, MonsterChangeModelsCfgRecord> records_;
};
