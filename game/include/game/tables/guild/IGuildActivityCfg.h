// The guild robber ("GameConfig/csv/Uinon/BanPaiQiangDao*.csv"), school invasion
// ("GameConfig/csv/MenPaiRuQing/*.csv") and guild fireworks ("GameConfig/csv/Uinon/BangPaiYanHua*.csv") tables:
// each a block of settings and battle rows found by the range that holds a value.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <vector>

// A battle row: an inclusive range of the lookup value and lists of numbers by group id. A row whose range cell
// does not read holds no value.
struct BattleRangeCfgRecord
{
    int32_t lower = 0;
    int32_t upper = 0;
    std::map<int32_t, std::vector<int32_t>> groups;
};

// One entry of a weighted-list cell: the running total of its cell's weights up to this entry, and its values.
struct WeightedIntList
{
    int32_t cumulativeWeight = 0;
    std::vector<int32_t> values;
};

struct GuildIntPair
{
    int32_t first = 0;
    int32_t second = 0;
};

// A cell of the form real#number.
struct GuildRealPair
{
    float real = 0;
    int32_t number = 0;
};

struct UnionQiangDaoRefreshCfg
{
    int32_t value0 = 0;
    Tavik::String text1;
    std::vector<int32_t> list2;
    GuildIntPair pair3;
    GuildIntPair pair4;
    GuildRealPair real5;
    std::vector<WeightedIntList> weighted6;
    GuildRealPair real7;
    std::vector<WeightedIntList> weighted8;
    GuildRealPair real9;
    std::vector<WeightedIntList> weighted10;
    GuildRealPair real11;
    std::vector<WeightedIntList> weighted12;
    int32_t value13 = 0;
    int32_t value14 = 0;
    int32_t value15 = 0;
};

class IUnionQiangDaoCfg
{
public:
    virtual bool create() = 0;
    // The first battle row, in file order, whose range holds the value (signed); null when none does.
    virtual const BattleRangeCfgRecord* getBattleCfg(int32_t value) const = 0;
    virtual const UnionQiangDaoRefreshCfg* getRefreshCfg() const = 0;

protected:
    ~IUnionQiangDaoCfg() = default;
};

struct MenPaiRuQingSettingCfg
{
    int32_t value0 = 0;
    Tavik::String text1;
    std::vector<int32_t> list2;
    GuildIntPair pair3;
    GuildIntPair pair4;
    GuildIntPair pair5;
    std::vector<int32_t> list6;
    GuildRealPair real7;
    std::vector<WeightedIntList> weighted8;
    GuildIntPair pair9;
    GuildRealPair real10;
    std::vector<WeightedIntList> weighted11;
    GuildIntPair pair12;
    GuildRealPair real13;
    std::vector<WeightedIntList> weighted14;
    GuildIntPair pair15;
    GuildRealPair real16;
    std::vector<WeightedIntList> weighted17;
    GuildIntPair pair18;
    GuildRealPair real19;
    GuildIntPair pair20;
    int32_t value21 = 0;
};

class IMenPaiRuQingCfg
{
public:
    virtual bool create(const char* path) = 0;
    virtual const MenPaiRuQingSettingCfg* getSettingCfg() const = 0;
    virtual const BattleRangeCfgRecord* getBattleCfg(int32_t value) const = 0;

protected:
    ~IMenPaiRuQingCfg() = default;
};

struct BangPaiYanHuaSettings
{
    int32_t value0 = 0;
    GuildIntPair pair1{-1, -1}; // (-1, -1) unless the cell holds exactly two numbers
    GuildIntPair pair2{-1, -1};
    std::vector<std::vector<int32_t>> triples3; // three numbers each
    std::vector<GuildIntPair> pairs4;
    std::vector<GuildIntPair> pairs5;
    float float6 = 0;
    std::vector<GuildIntPair> pairs7;
    std::vector<GuildIntPair> pairs8;
    float float9 = 0;
    std::vector<BattleRangeCfgRecord> battles;
};

class IBangPaiYanHuaCfg
{
public:
    virtual bool create() = 0;
    virtual const BangPaiYanHuaSettings* getSettings() const = 0;
    virtual const BattleRangeCfgRecord* getBattleCfg(int32_t value) const = 0;

protected:
    ~IBangPaiYanHuaCfg() = default;
};
