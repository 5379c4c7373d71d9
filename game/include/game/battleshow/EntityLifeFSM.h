// An entity's life state: alive or dead, and the death action that leads from one to the other. Until the
// battle presentation plays real actions, a death action lasts until the entity's next tick (finishActions),
// which ends it and reports event 67 {handle, relive flag} on the entity.
#pragma once

#include <cstdint>

class EntityLifeFSM
{
public:
    void init(uint32_t entityId, uint8_t deadFlag);
    // Enters the dead state; with playAction the death action starts (also when already dead).
    void changeToDeath(int playAction, int actionArg);
    void changeToLife();
    bool isDead() const { return dead_; }
    // The dead state's action is still playing.
    bool isDeadStateBusy() const { return deadActionPlaying_; }
    // The entity revives when its death action ends.
    void setRevivePending(bool on) { revivePending_ = on; }
    bool isRevivePending() const { return revivePending_; }
    bool isPlayingDeadAction() const { return deadActionPlaying_; }
    bool isPlayingHitFly() const { return hitFlyPlaying_; }
    void startHitFly() { hitFlyPlaying_ = true; }
    void stopDeadAction() { deadActionPlaying_ = false; }
    // Ends the actions in progress and reports their ends on the entity (events 67 and 70).
    void finishActions();

private:
    uint32_t entityId_ = 0;
    bool dead_ = false;
    bool deadActionPlaying_ = false;
    bool hitFlyPlaying_ = false;
    bool revivePending_ = false;
};
