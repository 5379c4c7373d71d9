// The creator of one entity subsystem. The global provider's start-up registers one creator object per
// (subsystem, entity kind) with the entity creator, which owns it from then on.
#pragma once

#include "tavik/String.h"

class IEntitySystem;

class IEntitySystemCreator
{
public:
    // Frees the creator the way its maker allocated it.
    virtual void release() = 0;
    // A new, not yet initialised subsystem; null when the allocation fails.
    virtual IEntitySystem* create() = 0;
    // The registration name, which identifies the creator within a kind.
    virtual void getName(Tavik::String& out) = 0;
    // False: the subsystem is made for the main player only.
    virtual bool isForAllEntities() { return true; }

protected:
    virtual ~IEntitySystemCreator() = default;
};
