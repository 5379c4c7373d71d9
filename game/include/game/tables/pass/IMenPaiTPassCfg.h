// The sect pass challenge: row 0 of "GameConfig/csv/MenPaiTPass/MenPaiTPass.csv".
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

struct MenPaiTPassPlace
{
    int32_t id = 0;
    int32_t mapId = 0;
    int32_t x = 0;
    int32_t y = 0;
    Tavik::String text;
    uint8_t kind = 0; // 1: column 5, 2: a sect place of column 6
};

struct MenPaiTPassConfig
{
    int32_t firstNumber = 0;
    int32_t secondNumber = 0;
    std::tm timeA{};
    std::tm timeB{};
    std::tm timeC{};
    std::vector<MenPaiTPassPlace> places;
    std::map<int32_t, int32_t> sectByPlaceId;
    std::map<int32_t, std::vector<int32_t>> listsById;
    float pairA[2] = {};
    float pairB[2] = {};
    std::map<int32_t, int32_t> numberMap;
    std::vector<int32_t> triple;
    float pairC[2] = {};
    float pairD[2] = {};
    float pairE[2] = {};
    float floatTriple[3] = {};
    std::map<int32_t, std::map<int32_t, int32_t>> numberMaps; // index 1 to 3: columns 16 to 18
};

class IMenPaiTPassCfg
{
public:
    virtual const MenPaiTPassConfig* getConfig() const = 0;

protected:
    ~IMenPaiTPassCfg() = default;
};
