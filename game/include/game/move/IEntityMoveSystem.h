// What the client core needs of the movement subsystem (type id 1): whether the entity walks a path now.
#pragma once

#include "game/entity/IEntitySystem.h"

class IEntityMoveSystem : public IEntitySystem
{
public:
    static constexpr int kType = 1;

    // True while the entity walks a path (its path list is not empty).
    virtual bool isMoving() const = 0;
};
