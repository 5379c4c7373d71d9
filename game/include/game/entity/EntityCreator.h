// The registry of entity-subsystem creators: one ordered list per entity kind 1 to 6. Building an entity of a
// kind creates every subsystem registered for it, in registration order; for an entity other than the main
// player only the creators that apply to observed entities are asked. Main thread only.
#pragma once

#include <vector>

class Entity;
class IEntitySystemCreator;

class EntityCreator
{
public:
    EntityCreator() = default;
    // Releases every creator of every kind.
    ~EntityCreator();
    EntityCreator(const EntityCreator&) = delete;
    EntityCreator& operator=(const EntityCreator&) = delete;

    // Appends the creator to the kind's list and takes it over; false, the caller keeping it, for a null
    // creator, a kind outside 1 to 6 or a name already listed for the kind.
    bool registerCreator(int kind, IEntitySystemCreator* creator);
    // A new entity of the kind with its subsystems, or null (a subsystem could not be made, or no memory).
    // A kind outside 1 to 6 gives an entity without subsystems.
    Entity* createEntity(int kind, bool mainPlayer);

    const std::vector<IEntitySystemCreator*>& creators(int kind) const
    {
        return lists_[kind >= 0 && kind <= 6 ? kind : 0];
    }

private:
    std::vector<IEntitySystemCreator*> lists_[7];
};
