// The GUI log: one dated line per event, cached until a file is named, then written to that file (a second
// running client falls back to a numbered file).
#pragma once

#include "weft/Logger.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Weft
{

class DefaultLogger : public Logger
{
public:
    DefaultLogger();
    ~DefaultLogger() override;

    void logEvent(const String& message, LoggingLevel level = Standard) override;
    void setLogFilename(const String& filename, bool append = false) override;
    // The native path of the file actually opened; empty while caching.
    const std::string& getLogPath() const { return d_path; }

private:
    std::FILE* d_file = nullptr;
    std::string d_path;
    bool d_caching = true;
    GuiVector<std::pair<std::string, LoggingLevel>> d_cache;
};

} // namespace Weft
