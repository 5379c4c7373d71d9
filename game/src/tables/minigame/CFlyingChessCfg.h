#pragma once

#include "game/tables/minigame/IFlyingChessCfg.h"

class CFlyingChessCfg final : public IFlyingChessCfg
{
public:
    const FlyingChessCell* getCell(int32_t cellIndex, int32_t lap) const override;
    const FlyingChessLap* getLap(int32_t lap) const override;
    int32_t getEndCellIndex() const override;
    int32_t resolveLanding(int32_t cellIndex, int32_t unused) const override;
    const FlyingChessCommonCfg* getCommonCfg() const override { return &common_; }

    // The board, then (only when it loaded) the settings.
    bool create();
    // False without a line for a file that does not open or a row without lap or cell index; false with a line
    // for a board whose last row is no end cell, whose laps are not four or differ in length.
    bool loadBoard();
    bool loadCommon();
    static int32_t parseCellKind(const Tavik::String& text);

private:
    // depth: the number of cells this resolution has looked at, this one included.
    int32_t resolveChain(int32_t cellIndex, int depth) const;

    std::map<int32_t, FlyingChessLap> board_;
    FlyingChessCommonCfg common_;
};
