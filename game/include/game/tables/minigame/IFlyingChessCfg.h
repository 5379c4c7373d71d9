// The flying-chess activity: a board of four laps of numbered cells
// ("GameConfig/csv/WarSystem/FlyingChess/FlyingChess.csv") and the common settings, six time values and the
// rule lines ("GameConfig/csv/WarSystem/FlyingChess/FlyingChessCommon.csv").
#pragma once

#include "tavik/String.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// Cell kinds of column 2.
enum FlyingChessCellKind : int32_t
{
    FLYINGCHESS_NONE = 0,
    FLYINGCHESS_REWARD = 1,       // "奖励格"
    FLYINGCHESS_MOVE = 2,         // "移动格"
    FLYINGCHESS_WHIRLPOOL = 3,    // "旋涡格"
    FLYINGCHESS_BATTLE = 4,       // "战斗格"
    FLYINGCHESS_END = 5,          // "终点格"
    FLYINGCHESS_REEF = 6,         // "暗礁格"
    FLYINGCHESS_TENTACLE = 7,     // "触须格"
    FLYINGCHESS_SAIL = 8,         // "风帆格"
    FLYINGCHESS_QUESTION = 9,     // "问号格"
    FLYINGCHESS_FISHING_NET = 10, // "鱼网格"
};

struct FlyingChessCell
{
    int32_t lap = 0;
    int16_t cellIndex = 0;
    int32_t kind = FLYINGCHESS_NONE;
    Tavik::String image;
    // Reward and end cells: the item whose icon shows; move cells: the cells to move (negative: back).
    int32_t value4 = 0;
    int32_t param5 = 0;
    std::vector<int32_t> list6;
    std::vector<int32_t> list7;
    std::vector<int32_t> list8;
    Tavik::String text9;
    int32_t param10 = 0;
};

struct FlyingChessCommonCfg
{
    std::array<int32_t, 6> timeSettings{};
    std::vector<Tavik::String> tipLines;
};

using FlyingChessLap = std::map<int32_t, FlyingChessCell>;

class IFlyingChessCfg
{
public:
    virtual const FlyingChessCell* getCell(int32_t cellIndex, int32_t lap) const = 0;
    virtual const FlyingChessLap* getLap(int32_t lap) const = 0;
    // The index of the end cell of the first lap: its largest index when that cell is an end cell, else 0.
    virtual int32_t getEndCellIndex() const = 0;
    // Where a piece that reaches cellIndex on lap 1 finally stops, after move cells and whirlpools (at most
    // five in one resolution). The second argument has no effect.
    virtual int32_t resolveLanding(int32_t cellIndex, int32_t unused) const = 0;
    virtual const FlyingChessCommonCfg* getCommonCfg() const = 0;

protected:
    ~IFlyingChessCfg() = default;
};
