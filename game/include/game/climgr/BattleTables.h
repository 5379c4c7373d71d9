// The small battle tables the battle scene reads: scene rows, formations and lineup positions. Until their
// table files are read by the client, every scene id has a plain row (kind 0), no formation is known and every
// cell stands under the screen centre facing direction 1, as a missing lineup row does.
#pragma once

#include <cstdint>

struct BattleSceneRow
{
    int32_t id = 0;
    int32_t kind = 0;
};

struct FormationRow
{
    uint8_t lineupId = 0;
};

struct LineupPos
{
    float x = 0.0f;
    float y = 0.0f;
    int32_t direction = 0;
};

namespace BattleSceneCfg
{
// The row of a scene id; null for an id of 0 or less.
const BattleSceneRow* getScene(int32_t id);
} // namespace BattleSceneCfg

namespace FormationCfg
{
const FormationRow* getFormation(int32_t id);
} // namespace FormationCfg

namespace LineupMgr
{
LineupPos getPosition(int lineupId, int line, int column);
} // namespace LineupMgr
