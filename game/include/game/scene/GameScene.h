// The client's picture of the map the player is on, apart from its 3D look: the entities present, the
// walkability grid with the grid and hierarchical route planners over it, and the current map id. Loaded by
// name whenever the player enters a map; the one place where paths are planned.
//
// The path worker plans on its own thread while the main thread may load a new scene: one scene lock is held
// by every scene load and by every search, so the two never use the grid's content or a planner at once.
#pragma once

#include "game/routeplan/CRoutePlanerT.h"
#include "game/routeplan/HpaRoutePlanerT.h"
#include "game/scene/SceneGird.h"

#include "tavik/CriticalSection.h"

#include <cstdint>
#include <vector>

class GameScene
{
public:
    GameScene() = default;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Appends the handle, first removing an earlier occurrence; always true.
    bool addEntity(uint32_t handle);
    // Erases the first occurrence; always true.
    bool removeEntity(uint32_t handle);
    const std::vector<uint32_t>& getEntityList() const { return entities_; }
    // Destroys every listed entity through the entity factory (with force), walking a copy of the list.
    void destroyAllEntities();

    // Loads the scene's grid map into the grid, binds the planners and hands the block mask to the game world.
    // False (nothing changed) when there is no grid map of that name.
    bool loadScene(const char* name);
    // The grid planner (entity movement: step limit 1000, mode 1, nearest allowed).
    bool findPath(int startX, int startY, int goalX, int goalY, std::vector<Lindra::Point>& result, uint32_t stepLimit,
                  int mode, bool allowNearest, bool& cut);
    // The hierarchical planner (the path worker's thread).
    bool findPathHpa(int startX, int startY, int goalX, int goalY, std::vector<Lindra::Point>& result,
                     uint32_t stepLimit, int mode, bool allowNearest, bool& cut);
    SceneGird& getGrid() { return grid_; }
    const SceneGird& getGrid() const { return grid_; }
    uint32_t& getMapId() { return mapId_; }
    // Hands one byte per cell (0x0F for a cell with bit 0x010, 0x020 or 0x040) to the game world.
    void sendBlockMask();
    // The block mask sendBlockMask hands over.
    std::vector<uint8_t> blockMask() const;
    void setEntitiesVisible(bool visible, bool spareMainPlayer);
    void refreshEntityVisibility(bool checkBattle, bool checkSettings);
    void setStallsShown(bool) {}

    // Frees the scene's content: every listed entity goes through the entity factory, the grid empties.
    void release();

    // Loads from a grid already filled (tests and benchmarks): binds both planners as loadScene does.
    void bindLoadedGrid(const char* sceneName);

private:
    Tavik::CCriticalSection sceneLock_;
    SceneGird grid_;
    CRoutePlanerT<SceneGird> planner_;
    HpaRoutePlanerT<SceneGird> hpaPlanner_;
    uint32_t mapId_ = 0;
    std::vector<uint32_t> entities_;
};
