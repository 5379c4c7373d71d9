// The GUI's log sink: an abstract singleton every part of the GUI reports through. The concrete logger decides
// where lines go; its level filters them.
#pragma once

#include "weft/Singleton.h"
#include "weft/String.h"

namespace Weft
{

enum LoggingLevel : int32_t
{
    Errors = 0,
    Warnings = 1,
    Standard = 2,
    Informative = 3,
    Insane = 4
};

class Logger : public Singleton<Logger>, public GuiAllocatedObject
{
public:
    Logger() = default;
    virtual ~Logger() = default;

    virtual void logEvent(const String& message, LoggingLevel level = Standard) = 0;
    virtual void setLogFilename(const String& filename, bool append = false) = 0;

    LoggingLevel getLoggingLevel() const { return d_level; }
    void setLoggingLevel(LoggingLevel level) { d_level = level; }

    // Logs through the logger when one exists; does nothing otherwise.
    static void log(const String& message, LoggingLevel level = Standard)
    {
        if (Logger* logger = getSingletonPtr())
            logger->logEvent(message, level);
    }

protected:
    LoggingLevel d_level = Standard;
};

// "(%p)" of an address, as the log lines of creations and destructions end.
String addressText(const void* address);

} // namespace Weft
