// Shared by the entity tests: the client's tables loaded once per test program from the data pack (the NPC
// records name creatures of its biology table, the maps its map table).
#pragma once

#include "GameTestSupport.h"

#include "game/core/GlobalProvider.h"

inline void loadClientTables()
{
    static PackResources pack;
    GlobalProvider* g = global();
    if (g->getConfigFileMgr() != nullptr)
        return;
    g->initMapCfg();
    g->initConfigFileMgr();
}
