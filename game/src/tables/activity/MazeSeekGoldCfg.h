#pragma once

#include "game/tables/activity/IMazeSeekGoldCfg.h"

#include <map>

class MazeSeekGoldCfg final : public IMazeSeekGoldCfg
{
public:
    const MazeSeekGoldCfgRecord* getMazeSeekGoldCfg(int32_t id) const override;
    bool create(const char* path) override;

private:
    std::map<int32_t, MazeSeekGoldCfgRecord> records_;
};

class MazeSeekGoldMonsterCfg final : public IMazeSeekGoldMonsterCfg
{
public:
    const MazeSeekGoldMonsterCfgRecord* getMazeSeekGoldMonsterCfg(int32_t value) const override;
    bool create(const char* path) override;

private:
    std::map<int32_t, MazeSeekGoldMonsterCfgRecord> records_; // by data-row index
};
