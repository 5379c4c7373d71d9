#include "game/battleshow/EntityLifeFSM.h"

#include "game/core/ClientEvents.h"
#include "game/core/GlobalProvider.h"
#include "game/entity/Entity.h"

void EntityLifeFSM::init(uint32_t entityId, uint8_t deadFlag)
{
    entityId_ = entityId;
    dead_ = deadFlag != 0;
    deadActionPlaying_ = false;
    hitFlyPlaying_ = false;
    revivePending_ = false;
}

void EntityLifeFSM::changeToDeath(int playAction, int)
{
    dead_ = true;
    revivePending_ = false;
    if (playAction != 0)
        deadActionPlaying_ = true;
}

void EntityLifeFSM::changeToLife()
{
    dead_ = false;
    deadActionPlaying_ = false;
    revivePending_ = false;
}

void EntityLifeFSM::finishActions()
{
    Entity* entity = getEntityByHandle(entityId_);
    if (deadActionPlaying_)
    {
        deadActionPlaying_ = false;
        const uint32_t args[2] = {entityId_, revivePending_ ? 1u : 0u};
        if (revivePending_)
            changeToLife();
        if (entity)
            entity->fireEntityEvent(CLIENT_EVENTID_ENTITY_PLAY_DEAD_ACTION_FINISH, args, sizeof args);
    }
    if (hitFlyPlaying_)
    {
        hitFlyPlaying_ = false;
        const uint32_t id = entityId_;
        if (entity)
            entity->fireEntityEvent(CLIENT_EVENTID_ENTITY_PLAY_HIT_FLY_FINISH, &id, sizeof id);
    }
}
