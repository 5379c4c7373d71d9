// The grid route planner: A* over the eight-connected cells of the scene grid, behind walking by mouse click.
// An unwalkable goal may move to a nearby walkable cell; a path that crosses a soft-blocked cell is cut in
// front of it. The result lists the cells from the goal (first) back to the start (last). One request at a
// time; all search state is reset after each.
#pragma once

#include "game/routeplan/GridSearch.h"

template <class Grid>
class CRoutePlanerT : public RoutePlan::GridSearch<Grid>
{
    using Base = RoutePlan::GridSearch<Grid>;

public:
    // Binds the grid and builds the wall-penalty map; called on every scene load.
    bool init(const Grid& grid)
    {
        this->bindGrid(&grid);
        return true;
    }

    // false outside the grid or without CellValid; modes 1 to 3: no hard block; other modes: false.
    bool isWalkable(int x, int y, int mode) const
    {
        if (mode < 1 || mode > 3)
            return false;
        return this->walkableMode1(x, y);
    }

    // result: receives the path, goal first; cut: set when the path was cut in front of a soft block (written
    // only when a path was found). stepLimit 0 means none.
    bool findPath(int startX, int startY, int goalX, int goalY, std::vector<Lindra::Point>& result, uint32_t stepLimit,
                  int mode, bool allowNearest, bool& cut)
    {
        const bool modeKnown = mode >= 1 && mode <= 3;
        return this->runRequest(
            startX, startY, goalX, goalY, mode, allowNearest, [&](int x, int y) { return isWalkable(x, y, mode); },
            [&](Lindra::Point start, Lindra::Point goal)
            {
                RoutePlan::TileNode* found =
                    this->searchCells(start, goal, stepLimit, true, RoutePlan::euclid(goal.x, goal.y, start.x, start.y),
                                      [&](int, int, int index) { return modeKnown && this->walkableMode1At(index); });
                if (found == nullptr)
                    return false;
                this->buildPath(found, start, this->path_);
                this->deliver(this->path_, result, cut);
                return true;
            });
    }
};
