// The maze gold-seeking activity: its settings by id ("GameConfig/csv/MazeSeekGold/MazeSeekGold.csv") and its
// refresh rows found by range ("GameConfig/csv/MazeSeekGold/MazeSeekGoldRefresh.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

// A cell of the form a#b#c#d#text.
struct MazeSeekGoldEntry
{
    int32_t values[4] = {};
    Tavik::String text;
};

struct MazeSeekGoldCfgRecord
{
    int32_t id = 0;
    int32_t value1 = 0;
    int32_t clockPairs[3][2] = {}; // hours and minutes of three h:m:s cells
    MazeSeekGoldEntry entryA;
    std::vector<MazeSeekGoldEntry> entries; // columns 6 and 7, those that read
    MazeSeekGoldEntry entryB;
    int32_t pairs[2][2] = {};
    int32_t values11[3] = {}; // columns 11 to 13
    std::vector<int32_t> list1;
    int32_t values15[2] = {}; // columns 15 and 16
    int32_t values17[4] = {};
    std::vector<int32_t> list2;
    std::vector<int32_t> list3;
    std::vector<int32_t> list4;
};

class IMazeSeekGoldCfg
{
public:
    virtual const MazeSeekGoldCfgRecord* getMazeSeekGoldCfg(int32_t id) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IMazeSeekGoldCfg() = default;
};

struct MazeSeekGoldMonsterCfgRecord
{
    int32_t rangeMin = 0;
    int32_t rangeMax = 0;
    int32_t value = 0;
    float factors[2] = {};
    std::vector<int32_t> firstOfPairs; // the pairs of column 3, first and second numbers side by side
    std::vector<int32_t> secondOfPairs;
    std::vector<float> firstFloats; // columns 4 to 7, parallel
    std::vector<float> secondFloats;
    std::vector<int32_t> list1;
    std::vector<int32_t> list2;
};

class IMazeSeekGoldMonsterCfg
{
public:
    // The first row, in file order, whose range holds the value; null when none does.
    virtual const MazeSeekGoldMonsterCfgRecord* getMazeSeekGoldMonsterCfg(int32_t value) const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IMazeSeekGoldMonsterCfg() = default;
};
