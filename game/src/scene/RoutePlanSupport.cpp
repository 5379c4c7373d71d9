#include "game/routeplan/HpaRoutePlanerT.h"

#include "game/core/ClientLog.h"

namespace RoutePlan
{

Tavik::LogSource& clientLog()
{
    return ClientLog::instance();
}

Tavik::String nodeDataPath(const char* sceneName)
{
    const char* name = sceneName ? sceneName : "";
    const char* slash = std::strrchr(name, '/');
    Tavik::String path("HpaNodeData/data/");
    path += slash ? slash + 1 : name;
    path += ".data";
    return path;
}

} // namespace RoutePlan
