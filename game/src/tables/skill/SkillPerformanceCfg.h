#pragma once

#include "game/tables/skill/ISkillPerformanceCfg.h"

#include <unordered_map>

class SkillPerformanceCfg final : public ISkillPerformanceCfg
{
public:
    const SkillPerformanceCfgRecord* getSkillPerformance(int32_t id) const override;
    // False for a null path or a file that does not open.
    bool create(const char* path);
    // The entries of one attack-effect cell, appended; an entry of no or more than two fields is logged and
    // skipped.
    static bool parseAttackEffectString(const Tavik::String& text, std::vector<AttackEffectEntry>& out);

private:
    std::unordered_map<int32_t, SkillPerformanceCfgRecord> records_;
};

class ModelAttackEffectCfg final : public IModelAttackEffectCfg
{
public:
    const ModelAttackEffectCfgRecord* getModelAttackEffect(int32_t modelId,
                                                           const Tavik::String& actionName) const override;
    // True even when the file does not open (logged).
    bool create(const char* path);

private:
    std::map<int32_t, std::map<Tavik::String, ModelAttackEffectCfgRecord>> models_;
};
