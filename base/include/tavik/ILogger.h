// The receiver of finished log lines.
#pragma once

#include <cstdint>

namespace Tavik
{

class ILogger
{
public:
    // level: the line's level; text: one complete log line.
    virtual void write(int32_t level, const char* text) = 0;
    // True when the logger wants the lines of the source with this name (asked when attached per source).
    virtual bool accepts(const char* sourceName) = 0;

protected:
    // Loggers are never deleted through this interface.
    ~ILogger() = default;
};

} // namespace Tavik
