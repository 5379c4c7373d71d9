// The egg-hunt activity under "GameConfig/csv/WarSystem/BeatVasariActv/": its settings (row 0 of
// "BeatVasariActv.csv"), its egg NPCs and its battles.
#pragma once

#include <cstdint>
#include <vector>

struct BeatVasariActvRecord
{
    int32_t numbers0[4] = {};
    int32_t dayTime = 0; // seconds after midnight
    int32_t numbers5[2] = {};
    std::vector<int32_t> list1;
    int32_t number8 = 0;
    std::vector<int32_t> list2;
    int32_t number10 = 0;
    std::vector<int32_t> list3;
    int32_t pair1[2] = {};
    int32_t pair2[2] = {};
    int32_t numbers14[8] = {};
};

struct BeatVasariEggNpcRecord
{
    int32_t id = 0;
    int32_t numbers[2] = {};
};

struct BeatVasariBattleRecord
{
    int32_t id = 0;
    int32_t numbers[4] = {};
};

class IBeatVasariActvCfg
{
public:
    virtual bool init() = 0;
    virtual bool reload() = 0;
    virtual const BeatVasariActvRecord* getActvData() const = 0;
    virtual const BeatVasariEggNpcRecord* getEggNpc(int32_t id) const = 0;
    virtual const BeatVasariBattleRecord* getBattle(int32_t id) const = 0;

protected:
    ~IBeatVasariActvCfg() = default;
};
