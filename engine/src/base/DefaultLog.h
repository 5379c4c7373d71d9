// Messages to the default log, dropped while no log manager exists (tools and tests run without one).
#pragma once

#include "vela/LogManager.h"

namespace Vela
{

inline void logDefault(const String& message, LogMessageLevel level = LML_NORMAL)
{
    if (LogManager* manager = LogManager::getSingletonPtr())
        manager->logMessage(message, level);
}

} // namespace Vela
