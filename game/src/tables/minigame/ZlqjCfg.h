// The chess pieces of the Zlqj mini-game by piece type, one instance in the process, loaded once at start-up
// by the global provider.
#pragma once

#include "game/tables/minigame/ZlqjRecords.h"

#include <unordered_map>

class ZlqjCfg final
{
public:
    static ZlqjCfg& instance();

    // Adds the rows of "GameConfig/csv/ZlqjCfg.csv"; the first row of a type wins.
    virtual void initCfg();
    virtual const ZlqjChessRecord* getChessCfg(int32_t chessId) const;

private:
    std::unordered_map<int32_t, ZlqjChessRecord> pieces_;
};
