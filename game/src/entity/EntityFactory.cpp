#include "game/entity/EntityFactory.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"

#include "tavik/HandleMgr.h"

#include "plat/clock.h"

#include <cstring>
#include <vector>

namespace
{

constexpr int kKindNpc = 2;
constexpr int kKindPet = 3;
constexpr uint32_t kDestroyDelayMs = 1000;

Tavik::HandleMgr<Entity*, uint32_t>& handleTable()
{
    static Tavik::HandleMgr<Entity*, uint32_t> table;
    return table;
}

} // namespace

Entity* getEntityByHandle(uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    Entity** cell = handleTable().get(handle);
    return cell ? *cell : nullptr;
}

Entity* EntityFactory::createEntity(const char* record, int length, bool mainPlayer)
{
    // The kind and the handle must be there before anything is reserved.
    if (record == nullptr || length < 5)
        return nullptr;
    uint32_t handle;
    std::memcpy(&handle, record + 1, sizeof handle);
    scheduled_.erase(handle); // the entity is coming back

    Tavik::HandleMgr<Entity*, uint32_t>& table = handleTable();
    Entity** cell = table.AcquireFromIndex(handle);
    if (cell == nullptr)
    {
        Entity* existing = getEntityByHandle(handle);
        if (existing == nullptr || existing->getPropInt(2, 0) != kKindNpc)
            return nullptr;
        destroyEntity(handle, false);
        cell = table.AcquireFromIndex(handle);
        if (cell == nullptr)
            return nullptr;
    }
    const int kind = static_cast<signed char>(record[0]);
    Entity* entity = global()->getEntityCreator()->createEntity(kind, mainPlayer);
    if (entity == nullptr)
    {
        table.Release(handle);
        return nullptr;
    }
    *cell = entity;
    if (!entity->create(record, length, mainPlayer))
    {
        table.Release(handle);
        entity->release();
        return nullptr;
    }
    // The entity's own id is the handle it was created under, so that it is found again by it.
    if (entity->getId() != handle)
        entity->getPropertySet()->setInt(0, static_cast<int32_t>(handle));
    // Watching dead NPCs for removal comes with the NPC remover.
    global()->getGameScene()->addEntity(handle);
    if (mainPlayer)
        global()->setMainPlayer(entity);
    return entity;
}

void EntityFactory::destroyEntity(uint32_t handle, bool force)
{
    Entity* entity = getEntityByHandle(handle);
    if (entity == nullptr)
        return;
    const bool isMainPlayer = entity == global()->getMainPlayer();
    if (isMainPlayer)
    {
        int32_t id = static_cast<int32_t>(entity->getId());
        Tavik::EventArgBlock args{&id, sizeof id};
        global()->getEventServer()->fireEvent(CLIENT_EVENTID_GLOBAL_MAINPLAYER_DESTROY, &args);
    }
    else if (entity->getPropInt(2, 0) == kKindPet)
    {
        if (!force && entity->getPropInt(163, 0) == global()->getMainPlayerId())
            return;
        // The pet manager, which would tear its pet object down and come back through releasePetEntity, is not
        // built yet: the pet goes the ordinary way.
    }
    global()->getGameScene()->removeEntity(handle);
    entity->release();
    handleTable().Release(handle);
    if (isMainPlayer)
        global()->setMainPlayer(nullptr);
}

void EntityFactory::releasePetEntity(uint32_t handle)
{
    Entity* entity = getEntityByHandle(handle);
    if (entity == nullptr || entity->getPropInt(2, 0) != kKindPet)
        return;
    entity->release();
    handleTable().Release(handle);
}

void EntityFactory::scheduleDestroy(uint32_t handle)
{
    scheduled_[handle] = plat::tickCount();
}

void EntityFactory::destroyScheduledNow(uint32_t handle)
{
    if (scheduled_.erase(handle) != 0)
        destroyEntity(handle, false);
}

void EntityFactory::destroyAllScheduled()
{
    std::unordered_map<uint32_t, uint32_t> copy;
    copy.swap(scheduled_);
    for (const auto& [handle, tick] : copy)
        destroyEntity(handle, false);
}

void EntityFactory::init()
{
    if (Tavik::ITimeAxis* axis = global()->getTimeAxis())
        axis->setTimer(0, this, 100, "EntityFactory CheckTime", 0x7FFFFFFF);
}

void EntityFactory::onTimer(int timerId)
{
    if (timerId != 0)
        return;
    const uint32_t now = plat::tickCount();
    std::vector<uint32_t> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();)
    {
        // A stored tick later than now means the tick counter wrapped.
        if (it->second > now || now - it->second > kDestroyDelayMs)
        {
            due.push_back(it->first);
            it = scheduled_.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (uint32_t handle : due)
        destroyEntity(handle, false);
}
