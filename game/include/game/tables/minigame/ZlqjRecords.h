// A chess piece of the Zlqj mini-game ("GameConfig/csv/ZlqjCfg.csv").
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <vector>

struct ZlqjChessRecord
{
    int32_t chessId = 0;
    int32_t modelId = 0;      // the model of a piece of any side but 2; 0: no model
    int32_t modelIdSide2 = 0; // the model of a piece of side 2
    Tavik::String headName;
    std::vector<Tavik::String> attackEffects; // played in order when the piece attacks
    std::vector<Tavik::String> hitEffects;    // played in order on the piece that is hit
};
