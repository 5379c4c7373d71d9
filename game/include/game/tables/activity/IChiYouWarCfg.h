// The ChiYou war ("GameConfig/csv/ChiYouWar/ChiYouWarCfg.csv"): two stages side by side, each with timed rows
// read until a terminating row and settings from the first data row; the second stage also has a sequence.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

// Times hold hours, minutes and seconds; every other member is 0.
struct ChiYouWarStageRow
{
    int16_t id = 0;
    std::tm startTime{};
    std::tm endTime{};
    std::vector<int32_t> values;                     // the first number of every group
    std::vector<std::pair<int16_t, int16_t>> pairs; // the second and third numbers of every group
    int32_t stageValue = 0;                          // 0 or below ends the list
};

struct ChiYouWarStageSettings
{
    int16_t firstValue = 0;
    std::tm time1{};
    int32_t time1Value = 0; // the number after the clock time (h:m:s#n)
    std::tm time2{};
    int32_t lastStageValue = 0; // the stageValue of the last row kept
    int16_t secondValue = 0;
};

struct ChiYouWarCfgRecord
{
    std::vector<ChiYouWarStageRow> firstStageRows;
    ChiYouWarStageSettings firstStageSettings;
    std::map<int, int> firstStageMap;
    std::vector<ChiYouWarStageRow> secondStageRows;
    ChiYouWarStageSettings secondStageSettings;
    std::vector<int32_t> sequence; // positive values only
    std::map<int, int> secondStageMap;
};

class IChiYouWarCfg
{
public:
    virtual const ChiYouWarCfgRecord* getChiYouWarCfg() const = 0;
    // 1-based position of the first element of the sequence equal to value; -1 when none is.
    virtual int32_t getSequenceIndex(int32_t value) const = 0;
    // The value under key, or -1.
    virtual int32_t getFirstStageValue(int32_t key) const = 0;
    virtual int32_t getSecondStageValue(int32_t key) const = 0;
    // The element after the first occurrence of value; -1 when it is absent or last.
    virtual int32_t getNextInSequence(int32_t value) const = 0;
    // True in every case.
    virtual bool create() = 0;

protected:
    ~IChiYouWarCfg() = default;
};
