// The creators of the entity subsystems, one row each (EntitySystemCreators.inc): a creator object answers
// its row's registration name and observed flag and makes its row's subsystem.
#pragma once

#include "game/entity/IEntitySystemCreator.h"

enum class CreatorId
{
#define ENTITY_SYSTEM_CREATOR(Creator, Name, System, Type, Observed, Tracked) Creator,
#define ENTITY_SYSTEM_PENDING(Creator, Name, System, Type, Observed, Tracked) Creator,
#include "entity/EntitySystemCreators.inc"
#undef ENTITY_SYSTEM_CREATOR
#undef ENTITY_SYSTEM_PENDING
};

struct CreatorRow
{
    const char* creatorClass;
    const char* name;
    const char* systemClass;
    int typeId;
    bool observed;
    bool tracked;
    IEntitySystem* (*make)(const CreatorRow& row);
};

const CreatorRow& creatorRow(CreatorId id);

// pooled: the creator itself comes from the tracked pool under its class name (the activity, lock and star
// atlas modules make theirs so) and its release gives it back there; otherwise it is a plain heap object.
IEntitySystemCreator* makeCreator(CreatorId id, bool pooled = false);
