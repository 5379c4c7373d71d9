// One unit of game logic attached to one entity (movement, battle scene, team, mail ...). A creator makes it
// when the entity is built; the entity hands it its creation block, calls its hooks in attachment order and
// releases it when the entity goes. Other code reaches it through the entity by its type id.
#pragma once

#include <cstdint>

class IEntitySystem
{
public:
    // The subsystem's type id, a constant of the class; an entity keeps at most one per type id.
    virtual int getType() = 0;
    // Undoes what the subsystem set up for its entity and frees the object.
    virtual void release() = 0;
    // The main player's initialisation from its creation block.
    virtual bool create(uint32_t entityId, const char* data, int length) = 0;
    // The same for any entity that is not the main player.
    virtual bool createObserver(uint32_t entityId, const char* data, int length) = 0;
    // After the creation record's properties are stored.
    virtual void onPropertiesSet() {}
    // When the entity is complete.
    virtual void onEntityCreated() {}
    // May the entity perform this action now.
    virtual bool canDoAction(int /*action*/, int /*argument*/) { return true; }

protected:
    // Subsystems free themselves through release.
    virtual ~IEntitySystem() = default;
};
