// What other code uses of an entity's movement subsystem (type id 1): the player's own moves, stopping and
// resuming, and whether the entity walks a path now.
#pragma once

#include "game/entity/IEntitySystem.h"

#include <cstdint>
#include <ctime>

class IEntityMoveSystem : public IEntitySystem
{
public:
    static constexpr int kType = 1;

    // The operations other code calls; a subsystem that cannot move keeps the neutral answers.
    virtual bool moveToPosition(int, int) { return false; }
    virtual bool moveToPosition(int, int, int) { return false; }
    // Sends sub-command 22 with the byte.
    virtual void sendMoveOption(int8_t) {}
    // direction 100: the entity's current direction.
    virtual void stopMove(bool, int8_t, bool) {}
    virtual int32_t getStandTime() const { return 0; }
    // True while the entity walks a path (its path list is not empty).
    virtual bool isMoving() const = 0;
    virtual bool checkActorIsInBlockTile() { return true; }
    virtual void resumeMove() {}
    virtual void idle() {}
    virtual void setCanMove(bool) {}
    virtual bool canMove() const { return true; }
};
