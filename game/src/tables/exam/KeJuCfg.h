// The imperial-exam tables: the exam times, the targets by key, the reward parameters and three statue
// positions, from four files under "GameConfig/csv/KeJu/". One instance in the process, loaded once at start-up
// by the global provider; its members are read directly. Only the targets have a reader in the client.
#pragma once

#include "game/tables/exam/KeJuRecords.h"

#include <array>
#include <map>

class KeJuCfg
{
public:
    static KeJuCfg& instance();

    // The four loaders in order; one that fails does not stop the others.
    void createCfg();
    void loadTimeCfg();
    void loadMonsterCfg();
    void loadJiangLiCfg();
    void loadStatuePosCfg();

    const KeJuTimeWindow& getTimeWindow1() const { return timeWindows[0]; }
    const KeJuTimeWindow& getTimeWindow2() const { return timeWindows[1]; }
    const KeJuTimeWindow& getTimeWindow3() const { return timeWindows[2]; }

    int32_t timeParam = 0; // kept
    std::array<KeJuTimeWindow, 3> timeWindows{};
    int32_t timePointHour = 0;
    int32_t timePointMinute = 0;
    std::map<int32_t, KeJuMonsterRecord> monsters;
    // Reward group g is column 3g (pair), 3g+1 (four factors) and 3g+2 (four factors).
    std::array<std::array<int32_t, 2>, 3> rewardPairs{};
    std::array<std::array<float, 4>, 3> rewardFactorsA{};
    std::array<std::array<float, 4>, 3> rewardFactorsB{};
    int32_t rewardParam9 = 0;
    int32_t rewardParam10 = 0;
    std::array<int32_t, 3> rewardTriple{};
    int32_t rewardParam12 = 0;
    int32_t rewardParam13 = 0;
    std::array<KeJuStatuePos, 3> statuePositions{};
};
