// Shared by the entity fuzzers and benchmarks: the data pack's tables served from memory and the movement,
// battle and skill subsystems registered for players, NPCs and pets, as the start-up registers them.
#pragma once

#include "game/core/GlobalProvider.h"

#include "entity/EntitySystemCreator.h"

#include "../../../base/tests/MemoryResources.h"

#include "datapack/Pack.h"

inline void loadPackSession()
{
    static MemoryLocator locator;
    locator.files = datapack::makePack().files();
    GlobalProvider* g = global();
    g->initMapCfg();
    g->initConfigFileMgr();
    for (int kind : {1, 2, 3})
        for (CreatorId id : {CreatorId::EntityMoveSystemCreator, CreatorId::EntityBattleSceneSystemCreator,
                             CreatorId::SkillSystemCreator})
        {
            IEntitySystemCreator* c = makeCreator(id);
            if (!g->getEntityCreator()->registerCreator(kind, c))
                c->release();
        }
}
