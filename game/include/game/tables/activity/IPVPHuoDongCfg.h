// The player-versus-player activity: its records ("GameConfig/csv/PVPHuoDong.csv"), the reward tiers by value
// range ("GameConfig/csv/PVPHuoDongJiangLi.csv") and one block of award settings
// ("GameConfig/csv/PVPHuoDongAward.csv").
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct PVPHuoDongCfgRecord
{
    int32_t activityId = 0;
    std::vector<std::array<int32_t, 3>> entries1;
    std::vector<int32_t> numbers2;
    std::array<int32_t, 2> pair3{}; // (0, 0) unless the cell is two numbers joined by ":"
    std::array<int32_t, 2> pair4{};
    std::array<int32_t, 2> pair5{};
    int32_t value6 = 0;
    std::vector<std::array<int32_t, 4>> entries7;
    int32_t value8 = 0;
    std::vector<std::array<int32_t, 2>> entries9;
};

// A reward tier: values[0] and values[1] are the lower and upper bound (inclusive) of the range it covers.
struct PVPHuoDongJiangLiRecord
{
    std::array<int32_t, 20> values{};
};

// Fifteen values in three groups of five (an integer and two pairs each).
struct PVPHuoDongAwardRecord
{
    std::array<int32_t, 15> values{};
};

class IPVPHuoDongCfg
{
public:
    // The first record of that activity id, or null.
    virtual const PVPHuoDongCfgRecord* getHuoDongCfg(int32_t activityId) const = 0;
    // The first tier (file order) whose range holds the value, or null.
    virtual const PVPHuoDongJiangLiRecord* getJiangLiCfg(int32_t value) const = 0;
    virtual const PVPHuoDongAwardRecord* getAwardCfg() const = 0;

protected:
    ~IPVPHuoDongCfg() = default;
};
