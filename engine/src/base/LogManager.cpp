#include "vela/LogManager.h"

#include "ExclusiveFile.h"
#include "vela/Exception.h"
#include "vela/StringUtil.h"

#include "plat/clock.h"
#include "plat/file.h"
#include "plat/thread.h"

#include <cstring>

namespace Vela
{
namespace
{

constexpr int kMaxFileAttempts = 101;
constexpr char kLevelLetters[] = "DINWE";

LogManager* gLogManager = nullptr;

} // namespace

char Log::levelLetter(int level)
{
    return level >= 0 && level <= 4 ? kLevelLetters[level] : 'U';
}

int Log::letterLevel(char letter)
{
    const char* p = letter ? std::strchr(kLevelLetters, letter) : nullptr;
    return p ? int(p - kLevelLetters) : -1;
}

Log::Stream::~Stream()
{
    if (!target)
        return;
    String text = cache.str();
    if (!text.empty())
        target->logMessage(text, level, maskDebug);
}

Log::Log(const String& requested)
{
    String base, ext, path;
    StringUtil::splitFullFilename(requested, base, ext, path);
    // A name without extension gets no trailing dot (Windows drops it; here it would be another file).
    String dotExt = ext.empty() ? String() : "." + ext;
    for (int attempt = 0; attempt < kMaxFileAttempts && !file; ++attempt)
    {
        name = path + base + (attempt ? std::to_string(attempt) : String()) + dotExt;
        file = openExclusive(StringUtil::normalizePath(name), false);
    }
    if (!file)
        suppressFile = true;
}

Log::~Log()
{
    if (file)
        std::fclose(file);
}

void Log::setDebugOutputEnabled(bool enabled)
{
    plat::CriticalSectionGuard guard(lock);
    debuggerOutput = enabled;
}

void Log::logMessage(const String& message, LogMessageLevel level, bool maskDebug)
{
    if (level < threshold.load(std::memory_order_relaxed))
        return;
    plat::CriticalSectionGuard guard(lock);
    for (LogListener* listener : listeners)
        listener->messageLogged(message, level, maskDebug, name);
    if (debuggerOutput && !maskDebug)
    {
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (!suppressFile && file)
    {
        plat::SYSTEMTIME now;
        plat::getLocalTime(&now);
        std::fprintf(file, "%c%u %02u:%02u:%02u: ", levelLetter(level), unsigned(plat::getCurrentThreadId()),
                     unsigned(now.wHour), unsigned(now.wMinute), unsigned(now.wSecond));
        std::fwrite(message.data(), 1, message.size(), file);
        std::fputc('\n', file);
        std::fflush(file);
    }
}

void Log::addListener(LogListener* listener)
{
    plat::CriticalSectionGuard guard(lock);
    listeners.push_back(listener);
}

void Log::removeListener(LogListener* listener)
{
    plat::CriticalSectionGuard guard(lock);
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
    {
        if (*it == listener)
        {
            listeners.erase(it);
            break;
        }
    }
}

void Log::setThreshold(int level)
{
    plat::CriticalSectionGuard guard(lock);
    threshold.store(level, std::memory_order_relaxed);
}

void Log::getLines(std::list<String>& out, int minimumLevel, const String& pattern)
{
    // The name never changes; normalising it may log, which must not happen under this log's lock.
    String path = StringUtil::normalizePath(name);
    plat::CriticalSectionGuard guard(lock);
    if (suppressFile)
        return;
    if (file)
        std::fclose(file);
    file = nullptr;
    if (std::FILE* in = plat::fopen(path.c_str(), "r"))
    {
        String line;
        int c;
        auto take = [&]
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && letterLevel(line[0]) >= minimumLevel &&
                (pattern.empty() || StringUtil::match(line, pattern)))
                out.push_back(line);
            line.clear();
        };
        while ((c = std::fgetc(in)) != EOF)
        {
            if (c == '\n')
                take();
            else
                line.push_back(char(c));
        }
        take();
        std::fclose(in);
    }
    file = openExclusive(path, true);
    if (!file)
        suppressFile = true;
}

LogManager::LogManager()
{
    gLogManager = this;
}

LogManager::~LogManager()
{
    plat::CriticalSectionGuard guard(lock);
    for (auto& entry : logs)
        delete entry.second;
    logs.clear();
    for (Log* log : replaced)
        delete log;
    replaced.clear();
    defaultLog = nullptr;
    gLogManager = nullptr;
}

LogManager& LogManager::getSingleton()
{
    return *gLogManager;
}

LogManager* LogManager::getSingletonPtr()
{
    return gLogManager;
}

Log* LogManager::createLog(const String& name)
{
    plat::CriticalSectionGuard guard(lock);
    Log* log = new Log(name);
    defaultLog = log;
    Log*& slot = logs[name];
    // A log replaced under its name may still be held by a caller: keep it until the manager goes.
    if (slot)
        replaced.push_back(slot);
    slot = log;
    return log;
}

Log* LogManager::getLog(const String& name)
{
    plat::CriticalSectionGuard guard(lock);
    auto it = logs.find(name);
    if (it == logs.end())
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Log not found. ", "LogManager::getLog");
    return it->second;
}

Log* LogManager::getDefaultLog()
{
    plat::CriticalSectionGuard guard(lock);
    return defaultLog;
}

Log* LogManager::setDefaultLog(Log* log)
{
    plat::CriticalSectionGuard guard(lock);
    return std::exchange(defaultLog, log);
}

void LogManager::destroyLog(const String& name)
{
    plat::CriticalSectionGuard guard(lock);
    auto it = logs.find(name);
    if (it != logs.end())
    {
        if (defaultLog == it->second)
            defaultLog = nullptr;
        delete it->second;
        logs.erase(it);
    }
    if (!defaultLog && !logs.empty())
        defaultLog = logs.begin()->second;
}

void LogManager::destroyLog(Log* log)
{
    // By entry, not by the log's file name: that one differs from the key when a numbered file was opened or
    // the name held backslashes.
    plat::CriticalSectionGuard guard(lock);
    for (auto& entry : logs)
    {
        if (entry.second == log)
        {
            destroyLog(String(entry.first));
            return;
        }
    }
}

void LogManager::logMessage(const String& message, LogMessageLevel level, bool maskDebug)
{
    plat::CriticalSectionGuard guard(lock);
    if (defaultLog)
        defaultLog->logMessage(message, level, maskDebug);
}

void LogManager::logMessage(LogMessageLevel level, const String& message, bool maskDebug)
{
    logMessage(message, level, maskDebug);
}

void LogManager::logTagged(const String& tag, LogMessageLevel level, const String& text)
{
    logMessage("[" + tag + "] " + text, level, false);
}

void LogManager::setThreshold(int level)
{
    plat::CriticalSectionGuard guard(lock);
    if (defaultLog)
        defaultLog->setThreshold(level);
}

Log::Stream LogManager::stream(LogMessageLevel level, bool maskDebug)
{
    plat::CriticalSectionGuard guard(lock);
    if (!defaultLog)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Default log not found. ", "LogManager::stream");
    return Log::Stream(defaultLog, level, maskDebug);
}

} // namespace Vela
