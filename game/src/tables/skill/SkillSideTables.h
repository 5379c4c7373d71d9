// The five small tables written beside the skill table. Their loaders report no result.
#pragma once

#include "game/tables/skill/ISkillSideTables.h"

class SkillIconGrayCfg final : public ISkillIconGrayCfg
{
public:
    const SkillIconGrayRecord* getSkillIconGray(int32_t skillId) const override;
    const std::map<int32_t, SkillIconGrayRecord>& getAll() const override { return records_; }
    // "GameConfig/csv/SkillIconGray.csv": the last row of a skill wins; the map is not emptied first.
    void createCfg();

private:
    std::map<int32_t, SkillIconGrayRecord> records_;
};

class ModelNotMoveCfg final : public IModelNotMoveCfg
{
public:
    bool isNotMove(int32_t modelId) const override;
    bool hasModel(int32_t modelId) const override { return models_.count(modelId) != 0; }
    // "GameConfig/csv/ModelNotMove.csv": empties the map, the last row of a model wins.
    void createCfg();

private:
    std::map<int32_t, int32_t> models_;
};

class ModelNewPerformanceCfg final : public IModelNewPerformanceCfg
{
public:
    int32_t getNewPerformance(int32_t performanceId) const override;
    // "GameConfig/csv/ModelNewPerformance.csv": empties the map, the last row of a performance wins.
    void createCfg();

private:
    std::map<int32_t, int32_t> performances_;
};

class ModelSkillPerformanceCfg final : public IModelSkillPerformanceCfg
{
public:
    int32_t getPerformance(int32_t modelId, int32_t skillId) const override;
    // "GameConfig/csv/ModelSkillPerformance.csv": empties the list; every row is kept.
    void createCfg();

private:
    std::vector<ModelSkillPerformanceRecord> records_;
};

class SpcPetSkillTipsCfg final : public ISpcPetSkillTipsCfg
{
public:
    bool hasSkill(int32_t skillId) const override { return tips_.count(skillId) != 0; }
    int32_t getTips(int32_t skillId) const override;
    // "GameConfig/csv/SpePetSkillTips.csv": the first row of a skill wins; the map is not emptied first.
    void createCfg();

private:
    std::map<int32_t, int32_t> tips_;
};
