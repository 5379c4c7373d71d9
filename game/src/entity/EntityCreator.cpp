#include "game/entity/EntityCreator.h"

#include "game/entity/Entity.h"
#include "game/entity/IEntitySystemCreator.h"

#include "tavik/TrackedAlloc.h"

EntityCreator::~EntityCreator()
{
    for (int kind = 1; kind <= 6; ++kind)
    {
        for (IEntitySystemCreator* c : lists_[kind])
            c->release();
        lists_[kind].clear();
    }
}

bool EntityCreator::registerCreator(int kind, IEntitySystemCreator* creator)
{
    if (creator == nullptr || kind < 1 || kind > 6)
        return false;
    Tavik::String name;
    creator->getName(name);
    for (IEntitySystemCreator* c : lists_[kind])
    {
        Tavik::String other;
        c->getName(other);
        if (other == name)
            return false;
    }
    lists_[kind].push_back(creator);
    return true;
}

Entity* EntityCreator::createEntity(int kind, bool mainPlayer)
{
    Entity* entity = Tavik::poolNew<Entity>(Tavik::getMemPool(), "Entity", __FILE__, __LINE__);
    if (entity == nullptr)
        return nullptr;
    if (kind < 1 || kind > 6)
        return entity;
    for (IEntitySystemCreator* c : lists_[kind])
    {
        if (!mainPlayer && !c->isForAllEntities())
            continue;
        IEntitySystem* system = c->create();
        if (system == nullptr)
        {
            entity->release();
            return nullptr;
        }
        entity->addSubSystem(system);
    }
    return entity;
}
