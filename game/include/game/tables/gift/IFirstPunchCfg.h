// The first top-up reward ("GameConfig/csv/FirstPunch/FirstPunch.csv"): every row, in file order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

struct FirstPunchInfo
{
    int32_t id = 0;
    std::vector<std::pair<int32_t, int32_t>> pairList; // at most three
    std::pair<int32_t, int32_t> fixedPair{0, 0};
    std::vector<std::pair<int32_t, int32_t>> countList; // at most seven; second 1 for a lone number
    int32_t number = 0;
};

class IFirstPunchCfg
{
public:
    // errorFile (may be null) also receives a missing file.
    virtual bool load(std::FILE* errorFile) = 0;
    // The first record of the id in file order.
    virtual const FirstPunchInfo* getFirstPunch(int32_t id) const = 0;
    virtual const std::vector<FirstPunchInfo>* getFirstPunchList() const = 0;

protected:
    ~IFirstPunchCfg() = default;
};
