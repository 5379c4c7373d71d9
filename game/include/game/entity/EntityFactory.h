// The only way entities come and go: a server creation record reserves the entity's handle in the entity
// handle table, the entity creator builds the entity with its subsystems, the entity fills itself, and it
// joins the game scene (and, for the main player, the global provider). Destruction follows the special rules
// for the main player and pets, and can be deferred by one second so that an entity the server removes and
// sends again at once is kept. Main thread only.
#pragma once

#include "tavik/TimeAxis.h"

#include <cstdint>
#include <unordered_map>

class Entity;

class EntityFactory : public Tavik::ITimerSink
{
public:
    EntityFactory() = default;
    ~EntityFactory() override = default;
    EntityFactory(const EntityFactory&) = delete;
    EntityFactory& operator=(const EntityFactory&) = delete;

    // record: byte 0 the kind, bytes 1 to 4 the handle, then the kind's fields. Null when the record is
    // refused; the handle table is then as it was before the call.
    Entity* createEntity(const char* record, int length, bool mainPlayer);
    // force: a pet of the main player goes too.
    void destroyEntity(uint32_t handle, bool force);
    // Releases a pet entity quietly (the pet manager's teardown).
    void releasePetEntity(uint32_t handle);
    // Destroys the entity in about one second; a new creation record for the handle cancels it.
    void scheduleDestroy(uint32_t handle);
    bool isDestroyScheduled(uint32_t handle) const { return scheduled_.count(handle) != 0; }
    void destroyScheduledNow(uint32_t handle);
    void destroyAllScheduled();
    // Starts the 100 ms timer that carries out the deferred destroys.
    void init();
    void onTimer(int timerId) override;

private:
    // handle -> tick of the request
    std::unordered_map<uint32_t, uint32_t> scheduled_;
};

// The process-wide entity handle table.
Entity* getEntityByHandle(uint32_t handle);
