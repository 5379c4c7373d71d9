// A battle's instruction player: one record per grid cell and a queue of batches that play back a round.
// Until the round flow plays instructions, the player keeps its cell records and counts what it is told.
#pragma once

#include <cstdint>

class BattleSceneInstruction
{
public:
    void setKind(int kind) { kind_ = kind; }
    int getKind() const { return kind_; }
    // Ends what plays and clears the records.
    void reset(bool flag);
    void swapCells(int line1, int col1, int line2, int col2);
    uint32_t cellActor(int line, int col) const;
    void setCellActor(int line, int col, uint32_t handle);
    void onActionFinished() { ++actionsFinished_; }
    int getActionsFinished() const { return actionsFinished_; }
    int getResets() const { return resets_; }

private:
    int kind_ = 0;
    uint32_t cells_[4][6] = {};
    int actionsFinished_ = 0;
    int resets_ = 0;
};
