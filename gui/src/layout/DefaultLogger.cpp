#include "weft/DefaultLogger.h"

#include "vela/String.h"

#include "plat/clock.h"
#include "plat/file.h"
#include "plat/text.h"

#include <cstdio>

namespace Vela
{
// The engine's opening of a log file with other writers shut out.
std::FILE* openExclusive(const String& path, bool append);
} // namespace Vela

namespace Weft
{

namespace
{
const char* levelTag(LoggingLevel level)
{
    switch (level)
    {
    case Errors:
        return "(Error)\t";
    case Warnings:
        return "(Warn)\t";
    case Standard:
        return "(Std) \t";
    case Informative:
        return "(Info) \t";
    case Insane:
        return "(Insan)\t";
    default:
        return "(Unkwn)\t";
    }
}
} // namespace

DefaultLogger::DefaultLogger()
{
    logEvent("Weft::Logger singleton created. " + addressText(this));
}

DefaultLogger::~DefaultLogger()
{
    logEvent("Weft::Logger singleton destroyed. " + addressText(this));
    if (d_file)
        std::fclose(d_file);
}

void DefaultLogger::logEvent(const String& message, LoggingLevel level)
{
    plat::SYSTEMTIME now{};
    plat::getLocalTime(&now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02u/%02u/%04u %02u:%02u:%02u ", unsigned(now.wDay), unsigned(now.wMonth),
                  unsigned(now.wYear), unsigned(now.wHour), unsigned(now.wMinute), unsigned(now.wSecond));
    std::string line(stamp);
    line += levelTag(level);
    line += message.toUtf8();
    line += '\n';
    if (d_caching)
    {
        d_cache.emplace_back(std::move(line), level);
        return;
    }
    if (level <= d_level && d_file)
    {
        std::fputs(line.c_str(), d_file);
        std::fflush(d_file);
    }
}

void DefaultLogger::setLogFilename(const String& filename, bool append)
{
    if (d_file)
    {
        std::fclose(d_file);
        d_file = nullptr;
    }
    // The name is GBK for the file layer; the stem and extension split at the last full stop.
    const std::string name = plat::wideToGbk(filename.toU16());
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    std::string path = name;
    d_file = Vela::openExclusive(path, append);
    for (int i = 1; !d_file && i <= 100; ++i)
    {
        path = stem + std::to_string(i) + ext;
        d_file = Vela::openExclusive(path, append);
    }
    if (!d_file)
        return;
    d_path = plat::nativePath(path);
    for (const auto& entry : d_cache)
        if (entry.second <= d_level)
        {
            std::fputs(entry.first.c_str(), d_file);
            std::fflush(d_file);
        }
    d_cache.clear();
    d_caching = false;
}

} // namespace Weft
