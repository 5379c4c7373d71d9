// The wishes universe (activity 90), seven files under "GameConfig/csv/WarSystem/WishesUniverse/", all by
// position and all silent: the plays, the common settings, the mining, fishing and alchemy resources, the
// gathering positions and the run-business NPCs.
#pragma once

#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct WishesPlayRecord
{
    int32_t bit = 0; // the play's bit in the server's selection mask
    int32_t playId = 0;
    int32_t missionId = 0; // -1 when the cell is 0 or empty
    Tavik::String name;
    Tavik::String icon;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t durablePerRun = 0;
    int32_t unitsPerRun = 0;
    int32_t maxRuns = 0;
    Tavik::String desc;
    int32_t mode = 2; // not read from the file; the window sets its own copy
};

struct WishesCommonCfg
{
    int32_t unlockCost = 0;
    int32_t setting1 = 0;
    int32_t yuanBaoPerStep = 0;
    int32_t durablePerStep = 0;
    int32_t setting4 = 0;
    int32_t setting5 = 0;
    int32_t setting6 = 0;
    int32_t resendCount = 0;
    int32_t idleSeconds = 0;
    std::vector<int32_t> idPool;
};

struct WishesMiningRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t column2 = 0;
    int32_t column3 = 0;
    std::pair<int32_t, int32_t> pairA{0, 0};
    std::pair<int32_t, int32_t> pairB{0, 0};
    int32_t column5 = 0;
    int32_t column6 = 0;
    float rangeLow = 0.0f;
    float rangeHigh = 0.0f;
    std::vector<int32_t> intList;
    int32_t column9 = 0;
    int32_t gatherLevel = 0; // the mining level the resource requires
    int32_t column11 = 0;
    int32_t column12 = 0;
    int32_t column13 = 0;
    int32_t column14 = 0;
    float floatLow = 0.0f;
    float floatHigh = 0.0f;
    int32_t column16 = 0;
};

struct WishesFishingRecord
{
    int32_t id = 0;
    Tavik::String name;
    int32_t column2 = 0;
    int32_t column3 = 0;
    int32_t column4 = 0;
    int32_t column5 = 0;
    int32_t gatherLevel = 0; // the fishing level required
    int32_t column7 = 0;
    int32_t column8 = 0;
    int32_t column9 = 0;
    int32_t pairLow = 0;
    int32_t pairHigh = 0;
    int32_t column11 = 0;
};

struct WishesAlchemyRecord
{
    int32_t id = 0; // positive
    Tavik::String name;
    int32_t column2 = 0;
    int32_t column3 = 0;
    std::vector<int32_t> intListA;
    float rangeLow = 0.0f;
    float rangeHigh = 0.0f;
    std::vector<int32_t> intListB;
    int32_t column7 = 0;
    int32_t gatherLevel = 0; // the alchemy level required
    int32_t column9 = 0;
    int32_t column10 = 0;
    float floatLow = 0.0f;
    float floatHigh = 0.0f;
    int32_t column14 = 0;
};

struct CollectPos
{
    int32_t sceneId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t param = 0;
    bool used = false;
};

struct RunBusinessNpc
{
    int32_t npcId = 0;
    int32_t sceneId = 0;
    int32_t x = 0;
    int32_t y = 0;
};

class IWishesUniverseCfg : public IWarCfg
{
public:
    virtual std::map<int32_t, WishesPlayRecord> getPlayMap() const = 0;
    // A new map filled from the plays in key order, each under its play id unless already present.
    virtual std::map<int32_t, WishesPlayRecord> buildPlayMap() const = 0;
    virtual const WishesPlayRecord* findPlay(int32_t playId) const = 0;
    virtual const WishesCommonCfg* getCommonCfg() const = 0;
    virtual std::vector<RunBusinessNpc> getRunBusinessNpcs() const = 0;

protected:
    ~IWishesUniverseCfg() = default;
};
