// The snowman-making activity ("GameConfig/csv/Snowman/Snowman.csv"): one record of 27 columns per id, most of
// them compound cells of numbers.
#pragma once

#include <cstdint>
#include <vector>

struct MakeSnowManCfgRecord
{
    int32_t id = 0;
    int32_t column1 = 0;
    std::vector<int32_t> listA;
    std::vector<int32_t> listB;
    int32_t clock1[2] = {}; // hours and minutes of an h:m:s cell
    int32_t clock2[2] = {};
    int32_t value6 = 0;
    int32_t values7[4] = {};
    std::vector<int32_t> listC;
    int32_t pairs[9][2] = {}; // columns 9 to 17
    int32_t value18 = 0;
    float floatPair[2] = {};
    std::vector<int32_t> listD;
    int32_t values21[2] = {}; // columns 21 and 22
    int32_t values23[5] = {};
    std::vector<int32_t> listE;
    std::vector<int32_t> groupLists[4]; // the first four groups of column 25
    std::vector<int32_t> listF;
};

class IMakeSnowManCfg
{
public:
    virtual const MakeSnowManCfgRecord* getMakeSnowManCfg(int32_t id) const = 0;
    // The column-1 value of every record, in ascending id.
    virtual std::vector<int32_t> getColumn1List() const = 0;
    virtual bool create(const char* path) = 0;

protected:
    ~IMakeSnowManCfg() = default;
};
