#include "game/scene/TileMutex.h"

namespace
{
constinit TileMutex g_tileMutex;
}

TileMutex& TileMutex::instance()
{
    return g_tileMutex;
}
