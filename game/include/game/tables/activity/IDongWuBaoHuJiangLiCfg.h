// The animal-protection activity: its rewards ("GameConfig/csv/XiaoDongWuJiangLi.csv"), battles
// ("GameConfig/csv/XiaoDongWuZhanDou.csv") and refresh settings ("GameConfig/csv/XiaoDongWuJiangLiRefresh.csv").
#pragma once

#include <cstdint>
#include <vector>

struct DongWuBaoHuPair
{
    int32_t first = 0;
    int32_t second = 0;
};

struct DongWuBaoHuRewardRecord
{
    int32_t id = 0;
    DongWuBaoHuPair pair1; // (0, 0) unless the cell holds exactly two numbers
    DongWuBaoHuPair pair2;
    DongWuBaoHuPair pair3;
    DongWuBaoHuPair pair4;
    int32_t value5 = 0;
    int32_t value6 = 0;
};

struct DongWuBaoHuBattleEntry
{
    int32_t key = 0;
    std::vector<int32_t> values;
};

struct DongWuBaoHuBattleRecord
{
    int32_t id = 0;
    std::vector<DongWuBaoHuBattleEntry> entries;
};

struct DongWuBaoHuRefreshCfg
{
    int32_t value0 = 0;
    std::vector<int32_t> list1;
    DongWuBaoHuPair time2; // h:m
    DongWuBaoHuPair time3;
    int32_t value4 = 0;
    std::vector<int32_t> list5;
    std::vector<DongWuBaoHuBattleEntry> groups6;
    float float7 = 0;
    int32_t value8 = 0;
};

class IDongWuBaoHuJiangLiCfg
{
public:
    virtual bool create() = 0;
    virtual const DongWuBaoHuRewardRecord* getRewardCfg(int32_t id) const = 0;
    virtual const DongWuBaoHuBattleRecord* getBattleCfg(int32_t id) const = 0;
    virtual const DongWuBaoHuRefreshCfg* getRefreshCfg() const = 0;

protected:
    ~IDongWuBaoHuJiangLiCfg() = default;
};
