#pragma once

#include "game/tables/skill/ICommonSkillCfg.h"

#include <unordered_map>

class CommonSkillCfg final : public ICommonSkillCfg
{
public:
    // Appends the rows to their skills; a second load appends every row again.
    bool create(const char* path) override;
    const std::vector<CommonSkillCfgRecord>& getCommonSkillCfgs() const override { return skills_; }

private:
    std::vector<CommonSkillCfgRecord> skills_;
    std::unordered_map<int32_t, size_t> index_; // skill id -> position in skills_
};

class menPaiDes final : public IMenPaiDes
{
public:
    // Appends the rows; a second load keeps every row twice.
    bool create(const char* path) override;
    MenPaiDesRecord getDes(int32_t key1, int32_t key2) const override;

private:
    std::vector<MenPaiDesRecord> records_;
};
