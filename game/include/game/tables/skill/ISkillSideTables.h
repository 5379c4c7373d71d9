// The small tables beside the skill table: grey icons, models that stay in place and their replacement
// performances, performances fixed per model and skill, and the special pet skills that carry a tip.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

struct SkillIconGrayRecord
{
    int32_t skillId = 0;
    Tavik::String grayIconName;
};

class ISkillIconGrayCfg
{
public:
    virtual const SkillIconGrayRecord* getSkillIconGray(int32_t skillId) const = 0;
    // Every entry, by ascending skill id.
    virtual const std::map<int32_t, SkillIconGrayRecord>& getAll() const = 0;

protected:
    ~ISkillIconGrayCfg() = default;
};

class IModelNotMoveCfg
{
public:
    // True when the model is listed with the number 0.
    virtual bool isNotMove(int32_t modelId) const = 0;
    // True when the model is listed at all.
    virtual bool hasModel(int32_t modelId) const = 0;

protected:
    ~IModelNotMoveCfg() = default;
};

class IModelNewPerformanceCfg
{
public:
    // The replacement of a performance, or 0.
    virtual int32_t getNewPerformance(int32_t performanceId) const = 0;

protected:
    ~IModelNewPerformanceCfg() = default;
};

struct ModelSkillPerformanceRecord
{
    int32_t modelId = 0;
    int32_t skillId = 0;
    int32_t performanceId = 0;
};

class IModelSkillPerformanceCfg
{
public:
    // The performance of the first row of this model and skill, or 0.
    virtual int32_t getPerformance(int32_t modelId, int32_t skillId) const = 0;

protected:
    ~IModelSkillPerformanceCfg() = default;
};

class ISpcPetSkillTipsCfg
{
public:
    virtual bool hasSkill(int32_t skillId) const = 0;
    // The skill's tip number, or 0.
    virtual int32_t getTips(int32_t skillId) const = 0;

protected:
    ~ISpcPetSkillTipsCfg() = default;
};
