// Removes dead NPCs from the client once their death or hit-fly action has finished: it watches every NPC the
// entity factory creates, queues the ones whose action ended, and every 10 ms destroys each queued entity that
// no longer plays an action. A by-value member of the entity factory; main thread only.
#pragma once

#include "tavik/EventServer.h"
#include "tavik/ObjectHandle.h"
#include "tavik/TimeAxis.h"

#include <cstdint>
#include <list>

class NPCDeathRemove : public Tavik::ITimerSink, public Tavik::ObjectHandleBase<NPCDeathRemove>
{
public:
    NPCDeathRemove() = default;
    ~NPCDeathRemove() override;
    NPCDeathRemove(const NPCDeathRemove&) = delete;
    NPCDeathRemove& operator=(const NPCDeathRemove&) = delete;

    // Timer 0 every 10 ms for the program's life.
    void start();
    // Subscribes the death and hit-fly ends (events 67 and 70) of the entity.
    void watch(uint32_t handle);
    // Queues the handle; no check, no duplicate test.
    void add(uint32_t handle) { pending_.push_back(handle); }
    const std::list<uint32_t>& pending() const { return pending_; }

    int onDeadActionFinish(Tavik::EventArgBlock* args);
    int onHitFlyFinish(Tavik::EventArgBlock* args);
    void onTimer(int timerId) override;

private:
    std::list<uint32_t> pending_;
};
