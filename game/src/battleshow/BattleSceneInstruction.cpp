#include "game/battleshow/BattleSceneInstruction.h"

#include <utility>

namespace
{
bool inGrid(int line, int col)
{
    return line >= 0 && line < 4 && col >= 0 && col < 6;
}
} // namespace

void BattleSceneInstruction::reset(bool)
{
    for (auto& line : cells_)
        for (uint32_t& c : line)
            c = 0;
    ++resets_;
}

void BattleSceneInstruction::swapCells(int line1, int col1, int line2, int col2)
{
    if (inGrid(line1, col1) && inGrid(line2, col2))
        std::swap(cells_[line1][col1], cells_[line2][col2]);
}

uint32_t BattleSceneInstruction::cellActor(int line, int col) const
{
    return inGrid(line, col) ? cells_[line][col] : 0;
}

void BattleSceneInstruction::setCellActor(int line, int col, uint32_t handle)
{
    if (inGrid(line, col))
        cells_[line][col] = handle;
}
