// The state banquet (activity 34): "GameConfig/csv/WarSystem/GuoYan/GuoYan.csv", columns found by header
// name. Dates keep the year and month as written.
#pragma once

#include "game/tables/war/GridPoint.h"
#include "game/war/IWarCfg.h"

#include "tavik/String.h"

#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

struct GuoYanData
{
    int32_t id = -1;
    std::tm startDate{}; // at 00:00:00
    std::tm endDate{};   // at 23:59:59
    std::tm startTime{}; // hour and minute
    int32_t startNotice = 0;
    std::tm endTime{};
    int32_t endNotice = 0;
    int32_t waitMap = 0;
    int32_t activityMap = 0;
    int32_t maxPlayers = 0;
    int32_t rewardStart = 0;
    int32_t rewardInterval = 0;
    int32_t expA = 0;
    int32_t expB = 0;
    int32_t silverA = 0;
    int32_t silverB = 0;
    int32_t shoutNpc = 0;
    int32_t shoutStart = 0;
    int32_t shoutInterval = 0;
    int32_t objectCountA = 0;
    int32_t objectCountB = 0;
    std::vector<GridPoint> objectPositions;
    std::vector<std::pair<Tavik::String, int32_t>> shouts;
    std::vector<int32_t> ministerNpcs;
    int32_t ministerShoutInterval = 0;
    std::vector<std::pair<int32_t, Tavik::String>> ministerShouts;
};

class IGuoYanCfg : public IWarCfg
{
protected:
    ~IGuoYanCfg() = default;
};
