#pragma once

#include "game/tables/xiulian/IXiuLianCfg.h"

#include <unordered_map>

class XiuLianCfg final : public IXiuLianCfg
{
public:
    bool create(const char* path) override;
    const XiuLianCfgRecord* getXiuLian(int32_t level) const override;

private:
    std::unordered_map<int32_t, XiuLianCfgRecord> levels_;
};

class LifeSkillExpCfg final : public ILifeSkillExpCfg
{
public:
    const LifeSkillExpCfgRecord* getLifeSkillExp(int32_t level) const override;
    // Reads nothing: no file feeds the table.
    virtual bool create(const char*) { return true; }

private:
    std::unordered_map<int32_t, LifeSkillExpCfgRecord> levels_;
};
