#include "tavik/LogManager.h"

#include "tavik/ILogger.h"
#include "tavik/LogFileWriter.h"
#include "tavik/LogSource.h"

#include <algorithm>

namespace Tavik
{

LogManager& LogManager::instance()
{
    // Never destroyed: sources and loggers unregister from it during exit processing.
    static LogManager* manager = new LogManager;
    return *manager;
}

LogManager::LogManager()
{
    sources_.reserve(8);
    globalLoggers_.reserve(8);
    perSourceLoggers_.reserve(8);
}

LogManager::~LogManager() = default;

void LogManager::updateThreshold(LogSourceRecord* source)
{
    int32_t threshold = globalLevel_;
    for (const auto& [logger, level] : source->ownLoggers)
        threshold = std::min(threshold, level);
    source->threshold.store(threshold, std::memory_order_relaxed);
}

void LogManager::recompute()
{
    int32_t global = 7;
    for (const auto& [logger, level] : globalLoggers_)
        global = std::min(global, level);
    if (global == globalLevel_)
        return;
    globalLevel_ = global;
    for (LogSourceRecord* source : sources_)
        updateThreshold(source);
}

void LogManager::addLogger(ILogger* logger, int32_t level, bool perSource)
{
    plat::CriticalSectionGuard guard(lock_);
    if (!perSource)
    {
        if (globalLoggers_.emplace(logger, level).second)
            recompute();
        return;
    }
    if (perSourceLoggers_.contains(logger))
        return;
    PerSourceEntry entry;
    entry.level = level;
    for (LogSourceRecord* source : sources_)
    {
        if (!logger->accepts(source->name.c_str()))
            continue;
        source->ownLoggers.emplace_back(logger, level);
        updateThreshold(source);
        entry.sources.push_back(source);
    }
    perSourceLoggers_.emplace(logger, std::move(entry));
}

void LogManager::removeLogger(ILogger* logger)
{
    plat::CriticalSectionGuard guard(lock_);
    if (globalLoggers_.erase(logger))
        recompute();
    auto found = perSourceLoggers_.find(logger);
    if (found == perSourceLoggers_.end())
        return;
    for (LogSourceRecord* source : found->second.sources)
    {
        auto& own = source->ownLoggers;
        auto pair = std::find_if(own.begin(), own.end(), [logger](const auto& p) { return p.first == logger; });
        if (pair != own.end())
            own.erase(pair);
        updateThreshold(source);
    }
    perSourceLoggers_.erase(found);
}

void LogManager::setLoggerLevel(ILogger* logger, int32_t level)
{
    plat::CriticalSectionGuard guard(lock_);
    if (auto global = globalLoggers_.find(logger); global != globalLoggers_.end())
    {
        global->second = level;
        recompute();
    }
    auto found = perSourceLoggers_.find(logger);
    if (found == perSourceLoggers_.end())
        return;
    found->second.level = level;
    for (LogSourceRecord* source : found->second.sources)
    {
        auto& own = source->ownLoggers;
        auto pair = std::find_if(own.begin(), own.end(), [logger](const auto& p) { return p.first == logger; });
        if (pair != own.end())
            pair->second = level;
        updateThreshold(source);
    }
}

void LogManager::setGlobalLevel(int32_t level)
{
    plat::CriticalSectionGuard guard(lock_);
    for (auto& [logger, loggerLevel] : globalLoggers_)
        loggerLevel = level;
    recompute();
}

int32_t LogManager::getGlobalLevel()
{
    plat::CriticalSectionGuard guard(lock_);
    return globalLevel_;
}

void LogManager::registerSource(LogSourceRecord* source)
{
    plat::CriticalSectionGuard guard(lock_);
    if (!sources_.insert(source).second)
        return;
    source->manager = this;
    updateThreshold(source);
    for (auto& [logger, entry] : perSourceLoggers_)
    {
        if (!logger->accepts(source->name.c_str()))
            continue;
        source->ownLoggers.emplace_back(logger, entry.level);
        entry.sources.push_back(source);
    }
    updateThreshold(source);
}

void LogManager::unregisterSource(LogSourceRecord* source)
{
    plat::CriticalSectionGuard guard(lock_);
    if (!sources_.erase(source))
        return;
    for (const auto& [logger, level] : source->ownLoggers)
    {
        auto found = perSourceLoggers_.find(logger);
        if (found == perSourceLoggers_.end())
            continue;
        auto& list = found->second.sources;
        list.erase(std::remove(list.begin(), list.end(), source), list.end());
    }
    source->ownLoggers.clear();
    source->manager = nullptr;
}

void LogManager::dispatch(int32_t level, LogSourceRecord* source, const char* line)
{
    plat::CriticalSectionGuard guard(lock_);
    for (const auto& [logger, loggerLevel] : globalLoggers_)
    {
        if (loggerLevel <= level)
            logger->write(level, line);
    }
    for (const auto& [logger, loggerLevel] : source->ownLoggers)
    {
        if (loggerLevel <= level)
            logger->write(level, line);
    }
}

// The default log writer exists before main and goes last at exit.
LogFileLogger& defaultLogWriter()
{
    static LogFileLogger writer;
    return writer;
}

namespace
{
[[maybe_unused]] const bool defaultLogWriterBuilt = (defaultLogWriter(), true);
} // namespace

} // namespace Tavik
