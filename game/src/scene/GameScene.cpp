#include "game/scene/GameScene.h"

#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"
#include "game/mapio/CMapManager.h"

#include "plat/clock.h"

#include <algorithm>

bool GameScene::addEntity(uint32_t handle)
{
    removeEntity(handle);
    entities_.push_back(handle);
    return true;
}

bool GameScene::removeEntity(uint32_t handle)
{
    auto it = std::find(entities_.begin(), entities_.end(), handle);
    if (it != entities_.end())
        entities_.erase(it);
    return true;
}

void GameScene::destroyAllEntities()
{
    const std::vector<uint32_t> copy = entities_;
    for (uint32_t handle : copy)
        global()->getEntityFactory()->destroyEntity(handle, true);
}

bool GameScene::loadScene(const char* name)
{
    CMapManager* maps = global()->getMapManager();
    CMap* map = maps ? maps->loadMap(name) : nullptr;
    if (map == nullptr)
        return false;
    {
        Tavik::CGuard guard(sceneLock_);
        if (!grid_.init(map))
        {
            map->release();
            return false;
        }
        planner_.init(grid_);
        TAVIK_LOG(RoutePlan::clientLog(), 5, "loadScene hpaLoad :%d", static_cast<int>(plat::tickCount()));
        hpaPlanner_.load(grid_, name);
        TAVIK_LOG(RoutePlan::clientLog(), 5, "loadScene hpaLoadEnd :%d", static_cast<int>(plat::tickCount()));
    }
    map->release();
    sendBlockMask();
    return true;
}

void GameScene::release()
{
    destroyAllEntities();
    Tavik::CGuard guard(sceneLock_);
    grid_.assign(0, 0, {});
    planner_.init(grid_);
    hpaPlanner_.load(grid_, "");
    mapId_ = 0;
}

void GameScene::bindLoadedGrid(const char* sceneName)
{
    Tavik::CGuard guard(sceneLock_);
    planner_.init(grid_);
    hpaPlanner_.load(grid_, sceneName);
}

bool GameScene::findPath(int startX, int startY, int goalX, int goalY, std::vector<Lindra::Point>& result,
                         uint32_t stepLimit, int mode, bool allowNearest, bool& cut)
{
    Tavik::CGuard guard(sceneLock_);
    return planner_.findPath(startX, startY, goalX, goalY, result, stepLimit, mode, allowNearest, cut);
}

bool GameScene::findPathHpa(int startX, int startY, int goalX, int goalY, std::vector<Lindra::Point>& result,
                            uint32_t stepLimit, int mode, bool allowNearest, bool& cut)
{
    Tavik::CGuard guard(sceneLock_);
    return hpaPlanner_.findPath(startX, startY, goalX, goalY, result, stepLimit, mode, allowNearest, cut);
}

std::vector<uint8_t> GameScene::blockMask() const
{
    const int w = grid_.getWidth();
    const int h = grid_.getHeight();
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            uint32_t cell = 0;
            if (grid_.getCell(x, y, cell) && CellBits::test(cell, CellBits::kPictureMask))
                bytes[static_cast<size_t>(x) + static_cast<size_t>(y) * w] = 0x0F;
        }
    }
    return bytes;
}

void GameScene::sendBlockMask()
{
    global()->getGameWorld3d()->setSceneGridBytes(blockMask(), grid_.getWidth(), grid_.getHeight());
}

void GameScene::setEntitiesVisible(bool visible, bool spareMainPlayer)
{
    Entity* mainPlayer = global()->getMainPlayer();
    for (uint32_t handle : entities_)
    {
        Entity* e = getEntityByHandle(handle);
        if (e == nullptr || (spareMainPlayer && mainPlayer != nullptr && e == mainPlayer))
            continue;
        e->setVisible(visible);
    }
}

void GameScene::refreshEntityVisibility(bool checkBattle, bool checkSettings)
{
    if (global()->getMainPlayer() == nullptr)
        return;
    const uint32_t mainId = static_cast<uint32_t>(global()->getMainPlayerId());
    for (uint32_t handle : entities_)
    {
        Entity* e = getEntityByHandle(handle);
        if (e != nullptr && e->getId() != mainId)
            e->updateVisibility(checkBattle, checkSettings);
    }
}
